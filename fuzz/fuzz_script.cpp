// The headless script parser (with the game's own commands) on any text:
// every line is read and checked, nothing runs.
#include <sstream>
#include <string_view>

#include "data/game.h"
#include "engine/script.h"
#include "fuzz_common.h"
#include "map/map_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::ostringstream sink;
  static const fuzz::Scratch scratch("script");
  static Game* game = [] {
    GameOptions o;
    o.saveDir = scratch.path();
    o.dataDir = std::filesystem::path(ORVANE_ASSET_DIR) / "data";
    o.assetDir = ORVANE_ASSET_DIR;
    return new Game(o);
  }();
  static eng::ScriptRunner* runner = [] {
    auto* r = new eng::ScriptRunner(game->engine(), sink, sink);
    AddMapScriptCommands(*game, *r);
    return r;
  }();
  runner->checkText(std::string_view(reinterpret_cast<const char*>(data), size));
  sink.str("");
  return 0;
}
