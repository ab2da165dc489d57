// Entry point: the window game, or a headless run with an optional script.
#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "data/game.h"
#include "engine/script.h"
#include "engine/sdl_backend.h"
#include "map/map_script.h"

namespace fs = std::filesystem;

namespace {

struct Args {
  // Without --headless the game opens a window, and main then refuses --script and --screenshot.
  bool headless = false;
  // Tells a seed given on the command line, even 1, from the default, so that a window game
  // without --seed can take its seed from the clock.
  bool hasSeed = false;
  std::uint64_t seed = 1;
  fs::path saveDir, dataDir, script, screenshot;
  // The default -1 makes the headless loop run no frames at all; a window run hands it to
  // engine.run as it is.
  long long frames = -1;
};

void Usage() {
  std::fprintf(stderr,
               "usage: orvane [--headless] [--seed N] [--save-dir DIR] [--data-dir DIR]\n"
               "              [--frames N] [--script FILE] [--screenshot FILE]\n");
}

// Reads the options from left to right into A, so a repeated option keeps its last value. On false
// the exact complaint is already printed, and main adds the usage text and exits with 2.
bool ParseArgs(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "orvane: %s needs a value\n", arg.c_str());
        return false;
      }
      out = argv[++i];
      return true;
    };
    // stoll throws when there are no digits or the number overflows, and both cases fall through
    // to the message below. It also stops quietly at the first odd character, so the count of used
    // characters is compared: "12x" uses 2 of 3 and is refused.
    auto whole = [&](const std::string& s, long long& out) {
      try {
        std::size_t used = 0;
        out = std::stoll(s, &used);
        if (used == s.size() && out >= 0) return true;
      } catch (const std::exception&) {
      }
      std::fprintf(stderr, "orvane: %s takes a whole number >= 0, not \"%s\"\n", arg.c_str(), s.c_str());
      return false;
    };
    std::string v;
    if (arg == "--headless") {
      a.headless = true;
    } else if (arg == "--seed") {
      long long n = 0;
      if (!value(v) || !whole(v, n)) return false;
      // The cast keeps the value, since negative numbers were refused above.
      a.seed = static_cast<std::uint64_t>(n);
      a.hasSeed = true;
    } else if (arg == "--frames") {
      if (!value(v) || !whole(v, a.frames)) return false;
    } else if (arg == "--save-dir") {
      if (!value(v)) return false;
      a.saveDir = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      a.dataDir = v;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      a.script = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      a.screenshot = v;
    } else {
      std::fprintf(stderr, "orvane: unknown option \"%s\"\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// A folder the game must read: exists, is a folder, can be listed.
bool ReadableFolder(const fs::path& dir, const char* what) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::fprintf(stderr, "orvane: the %s folder \"%s\" does not exist or is not a folder\n", what,
                 dir.string().c_str());
    return false;
  }
  // Being a folder does not mean it may be listed; opening an iterator tests that. The error_code
  // form reports a failure through EC instead of throwing.
  fs::directory_iterator it(dir, ec);
  if (ec) {
    std::fprintf(stderr, "orvane: the %s folder \"%s\" cannot be read: %s\n", what,
                 dir.string().c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Warns (and carries on) when saves cannot be written there.
void CheckWritable(const fs::path& dir) {
  std::error_code ec;
  // An error here needs no check of its own: without the folder the probe file below cannot be
  // written either.
  fs::create_directories(dir, ec);
  const fs::path probe = dir / ".orvane-write-test";
  bool ok = false;
  {
    // The flush pushes the byte out while the result can still be tested. The inner block closes
    // the stream before the probe is removed.
    std::ofstream out(probe, std::ios::binary);
    ok = static_cast<bool>(out << "x") && static_cast<bool>(out.flush());
  }
  fs::remove(probe, ec);
  if (!ok)
    std::fprintf(stderr,
                 "orvane: the save folder \"%s\" cannot be written; the game runs but nothing "
                 "will be saved\n",
                 dir.string().c_str());
}

// Where the art, fonts and data are: next to the executable in an installed
// tree (its folder's ../share/orvane, wherever the tree was moved), or the
// source tree's assets when the executable is the one in its build folder.
fs::path FindAssetDir() {
  fs::path base;
  if (char* b = SDL_GetBasePath()) {
    base = b;
    SDL_free(b);
  }
  std::error_code ec;
  // When the build folder does not exist, equivalent sets EC and returns false, so an installed
  // copy goes on to the line below. An empty base means SDL could not tell the path.
  if (base.empty() || fs::equivalent(base, ORVANE_BUILD_BIN_DIR, ec)) return ORVANE_ASSET_DIR;
  return (base / ORVANE_INSTALLED_ASSETS).lexically_normal();
}

// A new empty folder for a headless run's saves.
fs::path MakeTempSaveDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "orvane-save-XXXXXX").string();
  // mkdtemp replaces the X's in place, so after success the pattern holds the real folder name. An
  // empty path tells the caller that it failed.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!ParseArgs(argc, argv, args)) {
    Usage();
    return 2;
  }
  if (!args.headless && (!args.script.empty() || !args.screenshot.empty())) {
    std::fprintf(stderr, "orvane: --script and --screenshot need --headless\n");
    return 2;
  }

  const fs::path assetDir = FindAssetDir();
  // A --data-dir replaces only the data; art and fonts still come from the asset folder.
  const fs::path dataDir = args.dataDir.empty() ? assetDir / "data" : args.dataDir;
  if (!ReadableFolder(assetDir, "asset") || !ReadableFolder(dataDir, "data")) return 2;

  GameOptions opt;
  opt.headless = args.headless;
  opt.dataDir = dataDir;
  opt.assetDir = assetDir;

  // Set only for a folder made by this run, so the clean-up at the end never deletes one given
  // with --save-dir.
  fs::path tempSave;
  if (args.headless) {
    // A fixed default seed gives headless runs the same start each time.
    opt.seed = args.hasSeed ? args.seed : 1;
    if (!args.saveDir.empty()) {
      opt.saveDir = args.saveDir;
    } else {
      tempSave = MakeTempSaveDir();
      if (tempSave.empty()) {
        std::fprintf(stderr, "orvane: cannot make a temporary save folder\n");
        return 2;
      }
      opt.saveDir = tempSave;
    }
  } else {
    opt.seed = args.hasSeed ? args.seed
                            : static_cast<std::uint64_t>(
                                  std::chrono::system_clock::now().time_since_epoch().count());
    if (!args.saveDir.empty()) {
      opt.saveDir = args.saveDir;
    } else if (char* pref = SDL_GetPrefPath(kGameName, kGameName)) {
      opt.saveDir = pref;
      SDL_free(pref);
    } else {
      std::fprintf(stderr, "orvane: no save folder (%s); using the current folder\n", SDL_GetError());
      opt.saveDir = ".";
    }
  }
  // Runs before the game is built, so the save folder has been created by then if that is
  // possible.
  CheckWritable(opt.saveDir);

  int status = 0;
  {
    // The block ends the game's life before the temporary save folder is removed, so nothing the
    // game does while closing meets a deleted folder.
    Game game(opt);
    eng::Engine& engine = game.engine();
    if (!engine.assets().error().empty()) {
      std::fprintf(stderr, "orvane: %s\n", engine.assets().error().c_str());
      status = 2;
    } else if (args.headless) {
      std::string err;
      // A headless run carries on without a renderer, whereas the window branch gives up with
      // status 1.
      auto backend = eng::MakeOffscreenBackend(engine.assets(), 1, err);
      if (backend) {
        engine.setBackend(std::move(backend));
      } else {
        std::fprintf(stderr, "orvane: no offscreen renderer (%s); running without pictures\n",
                     err.c_str());
      }
      try {
        engine.start();
        for (long long i = 0; i < args.frames; ++i) engine.runFrame();
        if (!args.script.empty()) {
          eng::ScriptRunner runner(engine, std::cout, std::cerr);
          AddMapScriptCommands(game, runner);
          status = runner.runFile(args.script);
        }
        // A script that ended with status 2 gets no picture; with another status, even a nonzero
        // one, the picture is still taken.
        if (status != 2 && !args.screenshot.empty() && !engine.screenshot(args.screenshot, err)) {
          std::fprintf(stderr, "orvane: %s\n", err.c_str());
          status = 2;
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "orvane: %s\n", e.what());
        status = 2;
      }
    } else {
      std::string err;
      auto backend = eng::MakeWindowBackend(engine.assets(), kGameName, err);
      if (!backend) {
        std::fprintf(stderr, "orvane: cannot open a window: %s\n", err.c_str());
        status = 1;
      } else {
        engine.setBackend(std::move(backend));
        engine.setAudio(eng::MakeMixerAudio(&engine.assets()));
        engine.setAds(eng::MakeSimulatedAds());
        try {
          status = engine.run(args.frames);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "orvane: %s\n", e.what());
          status = 2;
        }
      }
    }
  }
  std::cout.flush();
  if (!tempSave.empty()) {
    std::error_code ec;
    // A failed removal is ignored and leaves the exit status as the run set it.
    fs::remove_all(tempSave, ec);
  }
  return status;
}
