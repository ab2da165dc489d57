// Loading a saved game from any "Orvane.ini" over the shipped data: no
// crash, no undefined behaviour, and the loaded state keeps the invariants
// every turn relies on (finite numbers, no negative amounts, equal lists).
#include <cstdio>
#include <cstdlib>

#include "data/invariants.h"
#include "data/startup.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Scratch scratch("load");
  const auto& dir = scratch.path();
  static const Global* base = [&dir] {
    auto* g = new Global;
    eng::IniStore ini(dir);
    eng::Random rng(1);
    BuildSharedState(*g, ini, rng, std::filesystem::path(ORVANE_ASSET_DIR) / "data");
    ini.discard();
    return g;
  }();
  fuzz::Write(dir / "Orvane.ini", data, size);
  Global g = *base;
  eng::IniStore ini(dir);
  ini.open("Orvane.ini");
  LoadSc(g, ini);
  ini.discard();
  if (std::string f = BrokenInvariant(g); !f.empty()) {
    std::fprintf(stderr, "loaded state broken: %s\n", f.c_str());
    std::abort();
  }
  return 0;
}
