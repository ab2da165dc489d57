// Loading a saved game from any "Orvane.ini" over the shipped data, in the
// real game headless: START, the map's first frame, then one End Turn. No
// crash, no undefined behaviour, and the state keeps the invariants every
// turn relies on (finite numbers, no negative amounts, equal lists) both
// after loading and a turn later, when damage that loading let through
// would show.
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "data/game.h"
#include "data/invariants.h"
#include "engine/script.h"
#include "fuzz_common.h"
#include "map/map_script.h"

namespace {

constexpr const char* kStart = R"(frames 5
tap 170 302
frames 12
tap 170 302
until room == TitleRoom 400
frames 3
tap-instance StartO
until room == room0 60
frames 3
countdowns answer
)";

void Check(const Global& g, const char* when) {
  if (std::string f = BrokenInvariant(g); !f.empty()) {
    std::fprintf(stderr, "state broken %s: %s\n", when, f.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Scratch scratch("load");
  const std::filesystem::path save = scratch.path() / "save";
  std::error_code ec;
  std::filesystem::remove_all(save, ec);
  std::filesystem::create_directories(save);
  fuzz::Write(save / "Orvane.ini", data, size);

  GameOptions o;
  o.headless = true;
  o.seed = 1;
  o.saveDir = save;
  o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
  o.assetDir = ORVANE_ASSET_DIR;
  Game game(o);
  game.engine().start();
  std::ostringstream out;
  eng::ScriptRunner runner(game.engine(), out, out);
  AddMapScriptCommands(game, runner);
  if (runner.runText(kStart, "start") != 0) return 0;
  const Global& g = game.global();
  Check(g, "after loading");
  // A loaded game that can go on: one End Turn, to the player's next turn.
  if (g.GameStartKey != 1 || g.GameOverKey != 0 || g.Turn.MyTurnKey != 1) return 0;
  const double turn = g.TurnNumberV;
  if (runner.runText("tap-instance EndTurnO\n", "end turn") != 0) return 0;
  for (int i = 0; i < 20000 && !(g.TurnNumberV != turn && g.Turn.MyTurnKey == 1); ++i) runner.frames(1);
  Check(g, "a turn after loading");
  return 0;
}
