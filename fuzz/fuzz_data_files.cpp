// The data-file reader and the twelve loaders, with the tables start-up
// derives from them: the first byte picks the file the rest replaces in a
// copy of the shipped data.
#include "data/data_files.h"
#include "data/startup.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::Scratch scratch("data");
  static const bool copied = [] {
    for (const auto& f : DataFileNames())
      std::filesystem::copy_file(std::filesystem::path(ORVANE_ASSET_DIR) / "data" / f, scratch.path() / f,
                                 std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)copied;
  const auto& dir = scratch.path();
  if (size == 0) return 0;
  const std::string& file = DataFileNames()[data[0] % DataFileNames().size()];
  fuzz::Write(dir / file, data + 1, size - 1);
  Global g;
  SetConstantTables(g);
  bool damaged = false;
  for (const DataFileReport& r : LoadDataTables(g, dir)) damaged = damaged || !r.damage.empty();
  // Start-up goes on only over undamaged files.
  if (!damaged) BuildCountryTable(g);
  std::filesystem::copy_file(std::filesystem::path(ORVANE_ASSET_DIR) / "data" / file, dir / file,
                             std::filesystem::copy_options::overwrite_existing);
  return 0;
}
