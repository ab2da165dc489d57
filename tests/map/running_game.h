#pragma once
// A game running in process, started through the title room with taps and
// a country chosen, for tests that look at what the player sees: the view,
// the recorded draw commands of the last frame and the committed store.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/draw.h"
#include "engine/script.h"
#include "engine/sdl_backend.h"
#include "map/map_script.h"
#include "map_fixture.h"

// No bound unless the test folder's target sets one.
#ifndef ORVANE_TEST_FRAME_BOUND
#define ORVANE_TEST_FRAME_BOUND 0
#endif

namespace mapt {

// From the first frame through the splash screens to the title room.
inline std::string TitleScript() {
  return R"(
frames 5
tap 170 302
frames 12
tap 170 302
until room == TitleRoom 400
frames 3
)";
}

// From the title room: START, COUNTRY chosen on the map and confirmed. A
// NAME, when given, is typed as the ruler's name before CONFIRM.
inline std::string ChooseCountryScript(const std::string& country, const std::string& name = "") {
  std::string text = R"(tap-instance StartO
until room == room0 60
frames 3
tap-country )" + country + R"(
frames 1
tap-instance YesBoardOCountrySelection
frames 1
)";
  if (!name.empty()) text += "tap-instance NameInputO\ntext \"" + name + "\"\nframes 1\n";
  return text + "tap-instance CONFIRMButtonO\n";
}

// A new game of COUNTRY from the first frame to its first frames on the map.
inline std::string StartScript(const std::string& country) {
  return TitleScript() + ChooseCountryScript(country) + R"(frames 3
expect global.MenuKey == 0
expect global.GameStartKey == 1
)";
}

// One running game, on its own save folder or on one it shares.
struct GameSession {
  explicit GameSession(const std::string& tag = "save") : own(std::in_place, tag), dir(own->path()) {}
  // A game on the save folder of another, as when the game is started
  // again over what an earlier run saved.
  explicit GameSession(const ScratchDir& shared) : dir(shared.path()) {}

  // Makes the game and its script runner, standing before the first frame.
  // BEFORE_START may fit the engine out first (a picture backend, say).
  void open(unsigned seed = 11, const std::function<void(Game&)>& beforeStart = {}) {
    GameOptions o;
    o.headless = true;
    o.seed = seed;
    o.saveDir = dir;
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    game = std::make_unique<Game>(o);
    // Every game played here proves that each write the map watches is
    // counted (see CountryTable::changes()).
    game->global().OrvaneGameInforG.setCheckChanges(true);
    if (beforeStart) beforeStart(*game);
    game->engine().start();
    runner = std::make_unique<eng::ScriptRunner>(game->engine(), out, out);
    AddMapScriptCommands(*game, *runner);
  }

  // As open(), drawing into an offscreen picture at scale 1, so that tests
  // can read what was painted. False (with ERR) when no offscreen renderer
  // can be made here; the game is open either way.
  bool openPainted(unsigned seed, std::string& err) {
    bool painted = false;
    open(seed, [&](Game& game) {
      if (auto backend = eng::MakeOffscreenBackend(game.engine().assets(), 1, err)) {
        game.engine().setBackend(std::move(backend));
        painted = true;
      }
    });
    return painted;
  }

  // Starts the game and plays up to the first frames of the chosen country.
  ::testing::AssertionResult start(const std::string& country, unsigned seed = 11) {
    open(seed);
    return run(StartScript(country));
  }

  Global& g() { return game->global(); }
  eng::Engine& engine() { return game->engine(); }
  eng::View& view() { return game->engine().view(); }
  // The frames a test may run through frame(), frames() and until() in one
  // session (0: no bound). Past it frame() throws, so a test whose loop waits
  // for a phase that never ends fails, naming the bound, instead of hanging.
  // A test folder sets it for all its tests with ORVANE_TEST_FRAME_BOUND.
  long frameBound = ORVANE_TEST_FRAME_BOUND;
  long framesRun = 0;
  void frame() {
    if (frameBound > 0 && ++framesRun > frameBound)
      throw std::runtime_error("the test ran " + std::to_string(frameBound) +
                               " frames of its own, its bound: a loop of it did not end");
    game->engine().runFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  ::testing::AssertionResult run(const std::string& text) {
    if (runner->runText(text) != 0) return ::testing::AssertionFailure() << out.str();
    return ::testing::AssertionSuccess();
  }
  // Runs frames until PRED holds, at most MAX.
  bool until(const std::function<bool()>& pred, int max) {
    for (int i = 0; i < max; ++i) {
      if (pred()) return true;
      frame();
    }
    return pred();
  }

  // The last frame's draw commands.
  const std::vector<eng::DrawCommand>& drawn() { return game->engine().draw().commands(); }
  int countDrawn(const std::function<bool(const eng::DrawCommand&)>& pred) {
    int n = 0;
    for (const eng::DrawCommand& c : drawn())
      if (pred(c)) ++n;
    return n;
  }
  int guiText(const std::string& text) {
    return countDrawn([&](const eng::DrawCommand& c) {
      return c.space == eng::Space::Gui && c.op == eng::DrawOp::Text && c.text == text;
    });
  }
  int sprite(eng::Space space, const std::string& name) {
    return countDrawn([&](const eng::DrawCommand& c) {
      return c.space == space && c.op == eng::DrawOp::Sprite && c.sprite == name;
    });
  }

  std::optional<ScratchDir> own;  // the session's own save folder, unless shared
  std::filesystem::path dir;      // outlives the game that writes into it
  std::ostringstream out;
  std::unique_ptr<Game> game;
  std::unique_ptr<eng::ScriptRunner> runner;
};

// A test fixture with one game of France running.
class RunningGame : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.start("France")); }
  Global& g() { return s.g(); }
  GameSession s;
};

}  // namespace mapt
