// The ini parser on any bytes: whatever parses must read back, and the
// keys and texts written afterwards must read back unchanged.
#include <cstdlib>

#include "engine/ini_store.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Scratch scratch("ini");
  const auto& dir = scratch.path();
  fuzz::Write(dir / "Orvane.ini", data, size);
  eng::IniStore ini(dir);
  ini.open("Orvane.ini");
  ini.readReal("TurnNumber", "TurnNumber", 1);
  ini.readString("OrvaneMyNameV", "OrvaneMyNameV", "");
  // The input's first bytes as a section, a key and a value.
  const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
  ini.writeString(text, text, text);
  if (ini.readString(text, text, "-") != text) std::abort();
  ini.writeReal("TurnNumber", text, 0.1);
  if (ini.readReal("TurnNumber", text, 0) != 0.1) std::abort();
  ini.keyDelete(text, text);
  if (ini.keyExists(text, text)) std::abort();
  ini.sectionDelete("TurnNumber");
  ini.discard();
  return 0;
}
