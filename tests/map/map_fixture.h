#pragma once
// Helpers of the map tests: fresh save folders and runs of the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace mapt {

namespace fs = std::filesystem;

inline fs::path FreshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() / "orvane-map-tests" /
                 (std::string(info->test_suite_name()) + "." + info->name() + "." + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunResult {
  int status = -1;
  std::string out;
};

// Runs the game headless on SCRIPT (a file under tests/map/scripts) with the
// given save folder; EXTRA is added to the command line.
inline RunResult RunScript(const fs::path& save, const std::string& script, const std::string& extra = "") {
  const fs::path file = fs::path(ORVANE_TEST_DIR) / "scripts" / script;
  const fs::path out = save / (script + ".out");
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed 5 --script \"" +
                          file.string() + "\" --save-dir \"" + save.string() + "\" " + extra + " > \"" +
                          out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(out)};
}

}  // namespace mapt
