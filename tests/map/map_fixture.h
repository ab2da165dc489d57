#pragma once
// Helpers of the map tests: scratch save folders and runs of the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace mapt {

namespace fs = std::filesystem;

// A save folder of this test alone: unique even when several test runs
// share the machine (mkdtemp), and removed with everything in it when the
// object goes. TAG tells a test's folders apart.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "orvane-map-";
    if (info) name += std::string(info->test_suite_name()) + "." + info->name() + ".";
    name += tag;
    for (char& c : name)
      if (c == '/' || c == ' ') c = '_';
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder from " << pattern;
      return;
    }
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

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

// Runs the game headless with SEED on the script file SCRIPT and the save
// folder SAVE; EXTRA is added to the command line. The status is -1 when the
// game did not exit by itself.
inline RunResult RunGame(const fs::path& save, const fs::path& script, int seed, const std::string& extra = "") {
  const fs::path out = save / (script.filename().string() + ".out");
  const std::string cmd = std::string("\"") + ORVANE_BINARY + "\" --headless --seed " + std::to_string(seed) +
                          " --script \"" + script.string() + "\" --save-dir \"" + save.string() + "\" " + extra +
                          " > \"" + out.string() + "\" 2>&1";
  const int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, ReadFile(out)};
}

// Runs the game headless on SCRIPT (a file under tests/map/scripts) with the
// given save folder; EXTRA is added to the command line.
inline RunResult RunScript(const fs::path& save, const std::string& script, const std::string& extra = "") {
  return RunGame(save, fs::path(ORVANE_TEST_DIR) / "scripts" / script, 5, extra);
}

// Runs the game on the script TEXT, written as NAME into the save folder
// SAVE once every "@DIR@" in it names that folder (so that its screenshots
// land there).
inline RunResult RunScriptText(const fs::path& save, std::string text, const std::string& name, int seed,
                               const std::string& extra = "") {
  for (std::size_t at; (at = text.find("@DIR@")) != std::string::npos;) text.replace(at, 5, save.string());
  const fs::path script = save / name;
  std::ofstream(script) << text;
  return RunGame(save, script, seed, extra);
}

}  // namespace mapt
