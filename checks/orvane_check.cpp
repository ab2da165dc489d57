// Reliability checks on the real game, headless and in process:
//   monkey --seed N --frames F   random taps, drags, keys, texts and pinches
//                                over every room, the invariants after each turn
//   soak --seed N --turns T      T End Turns of one seeded game, the invariants
//                                after each, and no memory growth beyond the save's
//   kill --seed N --kills K --turns T
//                                K runs of T End Turns killed with SIGKILL at a
//                                random frame of their own turns, every other one
//                                at a frame where a commit lands (one in twenty
//                                during the start); the store left must be one
//                                the uninterrupted run committed, and must load,
//                                the backup too once two commits have landed,
//                                and nine in ten kills must land while the turns
//                                are ending
// Exit status 0 when every check held, 1 when one broke, 2 for bad arguments.
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "balance.h"
#include "check_session.h"
#include "data/game.h"
#include "data/invariants.h"
#include "data/startup.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/script.h"
#include "map/map_script.h"
#include "../tests/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

fs::path DataDir() {
  return fs::path(ORVANE_ASSET_DIR) / "data";
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using checks::EndTurn;
using checks::Session;

// The checks play Korea, the tutorial's country.
constexpr const char* kCountry = "Korea";

eng::InputEvent Ev(eng::InputEvent::Type type, double x, double y, eng::Key key = eng::Key::Return,
                   std::string text = {}) {
  return eng::InputEvent{type, x, y, key, std::move(text)};
}

long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

int Fail(const std::string& what) {
  std::fprintf(stderr, "orvane_check: %s\n", what.c_str());
  return 1;
}

// ---------------------------------------------------------------- soak

int Soak(std::uint64_t seed, int turns) {
  const scratch::Dir folder("soak");
  if (!folder.made()) return Fail("cannot make a scratch folder");
  const fs::path& dir = folder.path();
  int status = 0;
  {
    Session s(seed, dir);
    if (!s.start(kCountry)) return Fail("the game did not start: " + s.out.str());
    long rssBase = 0;
    std::uintmax_t storeBase = 0;
    int played = 0;
    for (int t = 1; t <= turns; ++t) {
      std::string why;
      if (!EndTurn(s, why)) {
        status = Fail("turn " + std::to_string(t) + ": " + why);
        break;
      }
      played = t;
      if (std::string f = BrokenInvariant(s.g()); !f.empty()) {
        status = Fail("turn " + std::to_string(t) + ": " + f);
        break;
      }
      if (s.g().GameOverKey == 1) {
        std::printf("soak: the game ended at turn %d\n", t);
        break;
      }
      // Memory after the first turns have filled every cache is the base.
      if (t == std::min(10, turns)) {
        rssBase = ResidentKiB();
        storeBase = fs::file_size(dir / "Orvane.ini");
      }
    }
    std::error_code ec;
    const auto store = fs::file_size(dir / "Orvane.ini", ec);
    const long grown = ResidentKiB() - rssBase;
    // What grows with the store by design: its open copy and text, the
    // lines of the last full save kept for the next to lay again, and the
    // two copies of the country rows the writer keeps (now and before).
    const long allowed = 8 * 1024 + 8 * static_cast<long>((store - storeBase) / 1024);
    std::printf(
        "soak: %d turns, turn number %g, memory grew %ld KiB after the first turns, store %ju bytes\n",
        played, s.g().TurnNumberV, grown, static_cast<std::uintmax_t>(store));
    // The address sanitizer keeps freed memory in quarantine, so growth is
    // measured in plain builds only; leaks are its own to find.
    if (status == 0 && !Sanitized() && rssBase > 0 && grown > allowed)
      status = Fail("memory grew " + std::to_string(grown) + " KiB, more than " + std::to_string(allowed));
  }
  return status;
}

// ---------------------------------------------------------------- monkey

int Monkey(std::uint64_t seed, long long frames) {
  const scratch::Dir folder("monkey");
  if (!folder.made()) return Fail("cannot make a scratch folder");
  int status = 0;
  {
    Session s(seed, folder.path());
    std::mt19937_64 rnd(seed * 7919 + 1);
    auto pick = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rnd); };
    auto chance = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rnd); };
    eng::Engine& e = s.engine();
    const char* rooms[] = {"TechTreeRoom", "room0", "AdventureRoom", "room0", "BattleR", "room0"};
    // Room changes paced by the run's length, so a short run sees every room
    // too: at a fifth of the run, then every tenth.
    const long long roomEvery = std::max(1LL, frames / 10);
    long long nextRoom = 2 * roomEvery;
    std::size_t roomTurn = 0;
    const char* texts[] = {"Sejong",
                           "",
                           "a;b=c[d]",
                           "\"quoted\"",
                           "\xC3\xA9t\xC3\xA9",
                           "\xFF\xFE bad",
                           "tab\there",
                           "0123456789012345678901234567890123456789"};
    double turn = s.g().TurnNumberV;
    long long frame = 0, turns = 0, taps = 0, skipped = 0;
    auto step = [&] {
      e.runFrame();
      ++frame;
    };
    try {
      if (!s.start(kCountry)) return Fail("the game did not start: " + s.out.str());
      while (frame < frames) {
        const int a = chance(100);
        if (a < 30) {
          // A live instance's centre (its position when it has no sprite),
          // when that is on screen; else skipped.
          // A kind first, so a board's few buttons are as likely as the
          // map's two hundred markers.
          std::vector<std::string> kinds;
          for (eng::Handle h : e.all())
            if (const eng::Instance* i = e.get(h);
                i && std::find(kinds.begin(), kinds.end(), i->kind()) == kinds.end())
              kinds.push_back(i->kind());
          const auto all = kinds.empty() ? std::vector<eng::Handle>{} : e.all(kinds[rnd() % kinds.size()]);
          const eng::Instance* inst = all.empty() ? nullptr : e.get(all[rnd() % all.size()]);
          if (inst) {
            double l = inst->x, t = inst->y, r = inst->x, b = inst->y;
            inst->boundingBox(l, t, r, b);
            const double sx = e.roomToScreenX((l + r) / 2), sy = e.roomToScreenY((t + b) / 2);
            if (sx >= 0 && sx < eng::kScreenW && sy >= 0 && sy < eng::kScreenH) {
              e.queueInput(Ev(eng::InputEvent::Type::Press, sx, sy));
              step();
              e.queueInput(Ev(eng::InputEvent::Type::Release, sx, sy));
              ++taps;
            } else {
              ++skipped;
            }
          }
          step();
        } else if (a < 50) {
          const double x = pick(0, eng::kScreenW), y = pick(0, eng::kScreenH);
          e.queueInput(Ev(eng::InputEvent::Type::Press, x, y));
          step();
          e.queueInput(Ev(eng::InputEvent::Type::Release, x, y));
          step();
        } else if (a < 60) {
          double x = pick(0, eng::kScreenW), y = pick(0, eng::kScreenH);
          const double x2 = pick(-50, eng::kScreenW + 50), y2 = pick(-50, eng::kScreenH + 50);
          const int n = 1 + chance(12);
          e.queueInput(Ev(eng::InputEvent::Type::Press, x, y));
          step();
          for (int i = 1; i <= n; ++i) {
            e.queueInput(Ev(eng::InputEvent::Type::Move, x + (x2 - x) * i / n, y + (y2 - y) * i / n));
            step();
          }
          e.queueInput(Ev(eng::InputEvent::Type::Release, x2, y2));
          step();
        } else if (a < 70) {
          const auto k = static_cast<eng::Key>(chance(static_cast<int>(eng::Key::Escape) + 1));
          e.queueInput(Ev(eng::InputEvent::Type::KeyDown, 0, 0, k));
          for (int i = chance(4); i >= 0; --i) step();
          e.queueInput(Ev(eng::InputEvent::Type::KeyUp, 0, 0, k));
          step();
        } else if (a < 75) {
          e.queueInput(Ev(eng::InputEvent::Type::Text, 0, 0, eng::Key::Return, texts[chance(8)]));
          step();
        } else if (a < 80) {
          const double apart = chance(2) ? 1.0 : -1.0;
          for (int i = chance(5); i >= 0; --i) {
            e.queueInput(Ev(eng::InputEvent::Type::Wheel, 0, apart));
            step();
          }
          step();
          step();
        } else if (a < 85) {
          // End Turn, when it is there and on screen (a board may cover it).
          if (e.count("EndTurnO") > 0) s.runner->runText("tap-instance EndTurnO\n", "monkey");
          step();
        } else {
          for (int i = chance(10); i >= 0; --i) step();
        }
        // Every room in turn, the map between the others; never from under
        // a board open on the map, which the player leaves only by its buttons.
        const bool boardOpen = e.roomName() == "room0" && s.g().MenuKey != 0;
        if (frame >= nextRoom && !e.roomChangePending() && !boardOpen) {
          e.gotoRoom(rooms[roomTurn++ % std::size(rooms)]);
          nextRoom = frame + roomEvery;
          step();
        }
        if (s.g().TurnNumberV != turn) {
          turn = s.g().TurnNumberV;
          ++turns;
          if (std::string f = BrokenInvariant(s.g()); !f.empty()) {
            status = Fail("seed " + std::to_string(seed) + ", frame " + std::to_string(frame) + ": " + f);
            break;
          }
        }
      }
      if (status == 0)
        if (std::string f = BrokenInvariant(s.g()); !f.empty())
          status = Fail("seed " + std::to_string(seed) + " at the end: " + f);
    } catch (const std::exception& ex) {
      status = Fail("seed " + std::to_string(seed) + ", frame " + std::to_string(frame) + ": " + ex.what());
    }
    std::printf(
        "monkey: seed %ju, %lld frames, %lld turns, %lld instance taps (%lld off-screen skipped), room %s\n",
        static_cast<std::uintmax_t>(seed), frame, turns, taps, skipped, e.roomName().c_str());
  }
  return status;
}

// ---------------------------------------------------------------- kill

// How far a run of the kill check has come. The killed runs keep it in memory
// shared with the check, which reads it once the run is dead: exactly where
// the kill landed.
struct Progress {
  enum Phase : int { kStarting = 0, kEndingTurns = 1, kDone = 2 };
  std::atomic<int> phase{kStarting};
  std::atomic<long long> frames{0};  // frames run since the first End Turn
  std::atomic<int> commits{0};       // running stores committed so far
  // The frame at which the run stops itself (SIGSTOP) to wait for a kill
  // that comes late, as it may on a loaded machine; -1 for none.
  std::atomic<long long> waitAt{-1};
};

// Plays TURNS End Turns, keeping PROGRESS; with SEEN, every running store
// committed is kept in it, and with COMMITFRAMES the frame of the turns at
// which each landed. STARTED: seconds from the call to the first End Turn.
int PlayTurns(std::uint64_t seed, const fs::path& dir, int turns, Progress& progress,
              std::set<std::string>* seen, double* started = nullptr,
              std::vector<long long>* commitFrames = nullptr) {
  const auto t0 = std::chrono::steady_clock::now();
  Session s(seed, dir);
  s.engine().ini().setCommitHook([seen, commitFrames, &progress](std::string_view name, std::string_view content) {
    if (name != "Orvane.ini") return;
    progress.commits.fetch_add(1);
    if (seen) seen->insert(std::string(content));
    if (commitFrames && progress.phase.load() == Progress::kEndingTurns)
      commitFrames->push_back(progress.frames.load());
  });
  if (!s.start(kCountry)) return Fail("the game did not start: " + s.out.str());
  if (started) *started = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  progress.phase.store(Progress::kEndingTurns);
  const auto eachFrame = [&progress] {
    if (progress.frames.fetch_add(1) + 1 == progress.waitAt.load()) ::raise(SIGSTOP);
  };
  for (int t = 0; t < turns; ++t) {
    std::string why;
    if (!EndTurn(s, why, eachFrame)) return Fail(why);
  }
  progress.phase.store(Progress::kDone);
  return 0;
}

// The store left in DIR loads: start-up over it and the saved game read back.
std::string LoadsCleanly(const fs::path& dir) {
  Global g;
  eng::IniStore ini(dir);
  eng::Random rng(1);
  StartupResult r = BuildSharedState(g, ini, rng, DataDir());
  if (r.fatal) return r.message;
  LoadSc(g, ini);
  ini.discard();
  return BrokenInvariant(g);
}

// Each kill is aimed at a frame of the run's own turns, drawn from the frames
// the uninterrupted run took, so it lands where it is aimed however loaded
// the machine is; a moment within that frame's time, so kills fall inside
// the frames' writes too. Every other kill is aimed at a frame in which the
// uninterrupted run committed, so that many land inside a commit (those
// leave its temporary file). A run whose kill comes so late that it reaches
// the last frame of its turns stops there and waits for it. One in twenty is
// aimed at a moment of the start. Once a run has committed twice, the backup
// must be there and be a store the game committed.
int Kill(std::uint64_t seed, int kills, int turns) {
  double startSeconds = 0, runSeconds = 0;
  long long turnFrames = 0;
  std::set<std::string> seen;
  std::vector<long long> commitFrames;
  std::string finalStore;
  {
    const scratch::Dir ref("kill-ref");
    if (!ref.made()) return Fail("cannot make a scratch folder");
    Progress reference;
    const auto t0 = std::chrono::steady_clock::now();
    if (int st = PlayTurns(seed, ref.path(), turns, reference, &seen, &startSeconds, &commitFrames); st != 0)
      return st;
    runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    turnFrames = reference.frames.load();
    finalStore = Slurp(ref / "Orvane.ini");
  }
  const double frameSeconds = (runSeconds - startSeconds) / static_cast<double>(std::max(1LL, turnFrames));
  // A run that comes no nearer its aim than this is stuck.
  const auto patience = std::chrono::duration<double>(60 + 20 * runSeconds);

  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return Fail("cannot map memory to share with the runs");
  std::mt19937_64 rnd(seed);
  int status = 0, killed = 0, finished = 0, before = 0, inTurns = 0, inStart = 0, waited = 0;
  int inCommit = 0, backupWhole = 0;
  for (int k = 0; k < kills && status == 0; ++k) {
    const scratch::Dir folder("kill");
    if (!folder.made()) {
      status = Fail("cannot make a scratch folder");
      break;
    }
    const fs::path& dir = folder.path();
    Progress* progress = new (shared) Progress;
    const bool atStart = k % 20 == 19;
    const bool atCommit = !atStart && k % 2 == 1 && !commitFrames.empty();
    const long long aimFrame =
        atStart    ? 0
        : atCommit ? std::max(0LL, std::min(turnFrames - 2, commitFrames[std::uniform_int_distribution<std::size_t>(
                                                                 0, commitFrames.size() - 1)(rnd)] - 1))
                   : std::uniform_int_distribution<long long>(0, std::max(0LL, turnFrames - 2))(rnd);
    const double within = std::uniform_real_distribution<double>(0, atStart ? startSeconds : frameSeconds)(rnd);
    if (!atStart) progress->waitAt.store(turnFrames);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
      status = Fail("cannot fork");
      break;
    }
    if (child == 0) {
      int st = 3;
      try {
        st = PlayTurns(seed, dir, turns, *progress, nullptr);
      } catch (const std::exception& ex) {
        std::fprintf(stderr, "orvane_check: the run threw: %s\n", ex.what());
      }
      _exit(st);
    }
    // Wait for the aimed frame, sleeping about half the time it should take.
    int ws = 0;
    bool gone = false, stuck = false;
    const auto waitFrom = std::chrono::steady_clock::now();
    if (!atStart) {
      for (long long at; (at = progress->frames.load()) < aimFrame || progress->phase.load() == Progress::kStarting;) {
        if (::waitpid(child, &ws, WNOHANG) == child) {
          gone = true;
          break;
        }
        if (std::chrono::steady_clock::now() - waitFrom > patience) {
          stuck = true;
          break;
        }
        const double ahead = progress->phase.load() == Progress::kStarting
                                 ? startSeconds / 2
                                 : static_cast<double>(std::max(0LL, aimFrame - at)) * frameSeconds / 2;
        std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(ahead, 50e-6, 0.05)));
      }
    }
    if (!gone) {
      std::this_thread::sleep_for(std::chrono::duration<double>(within));
      ::kill(child, SIGKILL);
      ::waitpid(child, &ws, 0);
    }
    const int phase = progress->phase.load();
    if (WIFSIGNALED(ws)) {
      inTurns += phase == Progress::kEndingTurns;
      inStart += phase == Progress::kStarting;
      waited += !atStart && progress->frames.load() == progress->waitAt.load();
    }
    const fs::path store = dir / "Orvane.ini";
    std::string fault;
    inCommit += WIFSIGNALED(ws) && fs::exists(dir / "Orvane.ini.tmp");
    if (stuck) {
      fault = "the run did not reach frame " + std::to_string(aimFrame) + " of its turns";
    } else if (WIFEXITED(ws)) {
      ++finished;
      if (WEXITSTATUS(ws) != 0)
        fault = "the run failed by itself";
      else if (Slurp(store) != finalStore)
        fault = "the same seed and turns gave other save bytes";
    } else {
      ++killed;
    }
    if (fault.empty() && fs::exists(store)) {
      if (!seen.count(Slurp(store)))
        fault = "the store is none the game committed (torn?)";
      else if (progress->commits.load() >= 2 && !fs::exists(dir / "Orvane.ini.bak"))
        fault = "the backup is gone after " + std::to_string(progress->commits.load()) + " commits";
      else if (fs::exists(dir / "Orvane.ini.bak") && !seen.count(Slurp(dir / "Orvane.ini.bak")))
        fault = "the backup is none the game committed";
      else if (std::string f = LoadsCleanly(dir); !f.empty())
        fault = "the store does not load: " + f;
      else
        backupWhole += fs::exists(dir / "Orvane.ini.bak");
    } else if (fault.empty()) {
      ++before;  // killed before the first save
    }
    if (!fault.empty())
      status = Fail("kill " + std::to_string(k) + " aimed at " +
                    (atStart ? std::to_string(within) + " s into the start"
                             : "frame " + std::to_string(aimFrame) + " of the turns") +
                    ": " + fault);
    progress->~Progress();
  }
  munmap(shared, sizeof(Progress));
  std::printf(
      "kill: %d runs of %d turns (%.2f s each, %lld frames of turns): %d killed, %d of them while the turns "
      "were ending (%d waiting at their last frame) and %d during the start (%d before any save), "
      "%d finished; %zu distinct stores committed; %d kills inside a commit's write (its temporary file "
      "left); the backup whole and one the game committed after %d kills\n",
      kills, turns, runSeconds, turnFrames, killed, inTurns, waited, inStart, before, finished, seen.size(),
      inCommit, backupWhole);
  // A kill that misses the turns tests nothing; nine in ten must land there.
  if (status == 0 && inTurns * 10 < kills * 9)
    status = Fail("only " + std::to_string(inTurns) + " of " + std::to_string(kills) +
                  " kills landed while the turns were ending");
  return status;
}

bool Number(const char* s, long long& out) {
  char* end = nullptr;
  out = std::strtoll(s, &end, 10);
  return end != s && *end == 0 && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: orvane_check monkey|soak|kill|balance [--seed N] [--frames N] [--turns N] [--kills N]\n");
    return 2;
  }
  const std::string mode = argv[1];
  if (mode == "balance") return BalanceCheck(argc, argv);
  long long seed = 1, frames = 20000, turns = 300, kills = 20;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string opt = argv[i];
    long long* to = opt == "--seed"     ? &seed
                    : opt == "--frames" ? &frames
                    : opt == "--turns"  ? &turns
                    : opt == "--kills"  ? &kills
                                        : nullptr;
    if (!to || !Number(argv[i + 1], *to)) {
      std::fprintf(stderr, "orvane_check: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  if ((argc - 2) % 2 != 0) {
    std::fprintf(stderr, "orvane_check: %s needs a value\n", argv[argc - 1]);
    return 2;
  }
  const auto s = static_cast<std::uint64_t>(seed);
  if (mode == "monkey") return Monkey(s, frames);
  if (mode == "soak") return Soak(s, static_cast<int>(turns));
  if (mode == "kill") return Kill(s, static_cast<int>(kills), static_cast<int>(turns));
  std::fprintf(stderr, "orvane_check: unknown check \"%s\"\n", mode.c_str());
  return 2;
}
