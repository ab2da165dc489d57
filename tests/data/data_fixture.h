#pragma once
// Shared set-up for the data tests: the small fixture data set, a fresh save
// folder per test and a shared state built by the real start-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/global.h"
#include "data/startup.h"
#include "engine/ini_store.h"
#include "engine/random.h"

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return fs::path(ORVANE_TEST_DIR) / "fixtures" / "mini"; }
inline fs::path RealDataDir() { return fs::path(ORVANE_ASSET_DIR) / "data"; }

// An empty folder of its own for each test.
inline fs::path FreshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("orvane-data-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                  info->name() + "-" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shared state built by the start-up sequence over a data folder and a save folder.
struct Started {
  std::unique_ptr<Global> g = std::make_unique<Global>();
  eng::IniStore ini;
  eng::Random random{7};
  StartupResult result;
  Started(const fs::path& saveDir, const fs::path& dataDir = FixtureDir(), StartupHooks hooks = {})
      : ini(saveDir) {
    result = BuildSharedState(*g, ini, random, dataDir, hooks);
  }
};
