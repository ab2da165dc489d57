// The computer half-turn as a player meets it, headless and unpaced: from
// the End Turn tap to the frame that writes the hand-back's save, every frame
// of the map room drawn (markers, HUD, world, territory passes, the economy
// pass, the save), the computers' attacks on the player on and answered
// through the runner as a player would (each attack's countdown and its
// animation). Arg N: the half-turns from turn N of the seeded game of France
// (turn 1 a new game; turns 100 and 300 from saves that the benchmark makes
// once by playing the game there, kept in a folder of its own). Each
// repetition starts a game afresh outside the timed loop and times three
// half-turns one after the other. Counters: "frames" and "allocs" per
// half-turn, "max_frame_ms" the heaviest single frame's CPU time in the
// half-turn each repetition plays after its timed ones (reading a thread's
// CPU clock is a system call, well under a microsecond, but two a frame add
// a tenth of a millisecond to every hundred frames timed),
// "save_frame_wall_ms" the median wall time of the frame that takes
// the hand-back's save to disk, "process_cpu_ms" the CPU time of a half-turn
// on all the process's threads, "game_cpu_ms" the game's thread's share
// (the benchmark's own CPU column counts that thread alone too) and
// "writer_cpu_ms" the rest, the save's writer thread. Run with
//   ./build/orvane_bench --benchmark_filter=HalfTurn
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "alloc_count.h"
#include "bench_game.h"
#include "data/game.h"
#include "engine/ini_store.h"
#include "engine/sdl_backend.h"
#include "engine/sdl_painter.h"

namespace fs = std::filesystem;

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }

fs::path MadeDir(const char* tag) {
  std::string pattern = (fs::temp_directory_path() / (std::string("orvane-bench-") + tag + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder for the benchmark");
  return pattern;
}

// Plays and times half-turns of one game through its script runner.
struct Player {
  BenchSession& s;
  std::vector<double> saveFrameWallMs;  // of each half-turn's frame that takes the save to disk
  void run(const char* text) {
    if (s.run(text) != 0) throw std::runtime_error(s.out.str());
  }
  // End Turn, then frame by frame (each through the runner, so that a held
  // countdown is answered) until the turn is the player's again, and the
  // frame after, which takes the hand-back's save to the disk; the frames it
  // took, and the heaviest one's CPU time in HEAVIEST if given (each frame
  // read from the thread's CPU clock). The save's landing is waited for
  // at the end (no CPU of this thread), so that each half-turn starts with
  // the disk settled and no frames spin while it writes.
  int halfTurn(double* heaviest = nullptr) {
    Game& game = *s.game;
    eng::Engine& e = game.engine();
    const std::int64_t from = e.frame();
    run("tap-instance EndTurnO\n");
    bool last = false;
    for (int f = 0; f < 20000 && !last; ++f) {
      last = game.global().Turn.MyTurnKey == 1;
      const double t0 = heaviest ? ThreadCpuMs() : 0;
      const auto w0 = std::chrono::steady_clock::now();
      s.runner->frames(1);
      if (heaviest) *heaviest = std::max(*heaviest, ThreadCpuMs() - t0);
      if (last) saveFrameWallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count());
    }
    if (!last) throw std::runtime_error("the turn did not come back");
    e.ini().flush();
    return static_cast<int>(e.frame() - from);
  }
};

// The saves at turns 100 and 300 of the seeded game, made once (the first
// time one is asked for) by playing it there as the benchmark plays, and
// removed when the benchmark ends.
class TurnSaves {
 public:
  ~TurnSaves() {
    if (!root_.empty()) fs::remove_all(root_);
  }
  const fs::path& at(int turn) {
    if (root_.empty()) make();
    const auto i = saves_.find(turn);
    if (i == saves_.end()) throw std::runtime_error("no save made for turn " + std::to_string(turn));
    return i->second;
  }

 private:
  void make() {
    root_ = MadeDir("turn-saves");
    BenchSession s("turn-saves");
    if (s.status != 0) throw std::runtime_error(s.out.str());
    Player p{s, {}};
    p.run("countdowns answer\n");
    for (int turn : {100, 300}) {
      while (s.game->global().TurnNumberV < turn && s.game->global().GameOverKey == 0) p.halfTurn();
      if (s.game->global().TurnNumberV != turn) throw std::runtime_error("the game ended before its turn");
      const fs::path dir = root_ / std::to_string(turn);
      fs::create_directories(dir);
      for (const auto& f : fs::directory_iterator(s.game->options().saveDir))
        if (f.is_regular_file()) fs::copy_file(f.path(), dir / f.path().filename());
      saves_[turn] = dir;
    }
  }
  fs::path root_;
  std::map<int, fs::path> saves_;
};

TurnSaves& Saves() {
  static TurnSaves saves;  // the benchmark binary's one set, made on first use
  return saves;
}

// The game of arg TURN, ready at its player's turn: a new game, or the save
// copied into the session's own folder and continued from the title room.
std::unique_ptr<BenchSession> GameAtTurn(int turn) {
  if (turn <= 1) return std::make_unique<BenchSession>("turn");
  const fs::path& save = Saves().at(turn);
  auto s = std::make_unique<BenchSession>("turn-continued", 3, save);
  return s;
}

// One timed half-turn, kept out of line so that a profiler can count the
// timed ones alone (valgrind --tool=callgrind --toggle-collect='*TimedHalfTurn*').
[[gnu::noinline]] int TimedHalfTurn(Player& p) { return p.halfTurn(); }

void BM_ComputerHalfTurn(benchmark::State& state) {
  const int turn = static_cast<int>(state.range(0));
  std::unique_ptr<BenchSession> s;
  try {
    s = GameAtTurn(turn);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  if (s->status != 0) {
    state.SkipWithError(s->out.str().c_str());
    return;
  }
  Player p{*s, {}};
  p.run("countdowns answer\n");
  long long frames = 0;
  double heaviest = 0;
  const long long before = AllocationCount();
  const double process0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), game0 = ThreadCpuMs();
  for (auto _ : state) frames += TimedHalfTurn(p);
  const double n = static_cast<double>(state.iterations());
  const double process = (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - process0) / n, game = (ThreadCpuMs() - game0) / n;
  state.counters["process_cpu_ms"] = process;
  state.counters["game_cpu_ms"] = game;
  state.counters["writer_cpu_ms"] = process - game;
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["allocs"] = static_cast<double>(AllocationCount() - before) / n;
  state.counters["turn"] = s->game->global().TurnNumberV;
  p.halfTurn(&heaviest);  // untimed, frame by frame
  state.counters["max_frame_ms"] = heaviest;
  std::sort(p.saveFrameWallMs.begin(), p.saveFrameWallMs.end());
  state.counters["save_frame_wall_ms"] = p.saveFrameWallMs.empty() ? 0 : p.saveFrameWallMs[p.saveFrameWallMs.size() / 2];
}
BENCHMARK(BM_ComputerHalfTurn)
    ->Arg(1)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ComputeStatistics("min", Fastest)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace

namespace {

// The picture of every frame of a computer half as the window paints it
// under SDL's software renderer (no GPU): the frame's commands into the
// window's picture over what it shares with the frame before, then the
// picture copied onto the window's surface (here an offscreen one of one
// pixel a unit, the window's size on a small screen). The game's own frames
// run untimed between them; the same seeded half-turns from turn 1 as
// BM_ComputerHalfTurn, drawing the attacks on the player and their answers.
// Arg 1: as the window paints; arg 0: every frame painted whole, for comparison.
// Counters: "paint_ms" the mean CPU of a frame's picture (the timed part),
// "game_ms" that of the frame's game work (untimed), "frame_ms" the two together, which at 70 frames a second must stay under
// 7 ms for the process to stay under half a core, "painted" the share of
// frames that painted anything and "kept" the share of the painted
// commands shown from the kept picture.
void BM_SoftwarePaintHalfTurnFrame(benchmark::State& state) {
  using namespace eng::sdl;
  auto s = std::make_unique<BenchSession>("paint");
  if (s->status != 0) {
    state.SkipWithError(s->out.str().c_str());
    return;
  }
  eng::Engine& e = s->game->engine();
  std::string err;
  auto offscreen = eng::MakeOffscreenBackend(e.assets(), 1, err);  // the text measure of a back end
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, kScreenWi, kScreenHi, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = window ? SDL_CreateSoftwareRenderer(window) : nullptr;
  SDL_Texture* picture =
      r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, kScreenWi, kScreenHi) : nullptr;
  if (!offscreen || !picture) {
    state.SkipWithError(err.empty() ? SDL_GetError() : err.c_str());
    return;
  }
  e.setBackend(std::move(offscreen));
  {
    Painter painter(e.assets(), r, 1);
    KeptPicture kept;
    const bool whole = state.range(0) == 0;
    eng::PaintedFrame before;
    Player p{*s, {}};
    p.run("countdowns answer\n");
    double gameMs = 0, paintMs = 0;
    long long frames = 0, paintedFrames = 0, commands = 0;
    const long long kept0 = kept.keptCommands();
    p.run("tap-instance EndTurnO\n");
    for (auto _ : state) {
      state.PauseTiming();
      const double t0 = ThreadCpuMs();
      if (s->game->global().Turn.MyTurnKey == 1) {
        e.ini().flush();
        p.run("frames 1\ntap-instance EndTurnO\n");
      }
      s->runner->frames(1);
      gameMs += ThreadCpuMs() - t0;
      state.ResumeTiming();
      const double p0 = ThreadCpuMs();
      // Painted whole, as before, unless the frame is the one already painted.
      const bool again = whole && before.same(e.draw(), e.view(), e.room().background);
      if (whole) kept.forget();
      if (!again && kept.paint(painter, r, picture, kScreenWi, kScreenHi, SDL_PIXELFORMAT_RGBA8888, e.draw(), e.view(),
                     e.room().background)) {
        ++paintedFrames;
        commands += static_cast<long long>(e.draw().commands().size());
        eng::sdl::ShowPicture(r, picture);
      }
      paintMs += ThreadCpuMs() - p0;
      ++frames;
    }
    const double n = static_cast<double>(frames);
    state.counters["game_ms"] = gameMs / n;
    state.counters["painted"] = static_cast<double>(paintedFrames) / n;
    state.counters["kept"] = commands > 0 ? static_cast<double>(kept.keptCommands() - kept0) / static_cast<double>(commands) : 0;
    state.counters["paint_ms"] = paintMs / n;
    state.counters["frame_ms"] = (gameMs + paintMs) / n;
    kept.drop();
  }
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(window);
}
BENCHMARK(BM_SoftwarePaintHalfTurnFrame)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
