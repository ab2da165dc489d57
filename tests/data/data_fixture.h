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
#include "../scratch_dir.h"

namespace fs = std::filesystem;

inline fs::path FixtureDir() { return fs::path(ORVANE_TEST_DIR) / "fixtures" / "mini"; }
inline fs::path RealDataDir() { return fs::path(ORVANE_ASSET_DIR) / "data"; }

// An empty folder of its own for each test, removed with the test process's
// folder when the process ends.
inline fs::path FreshDir(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() + "-" + tag : tag;
  fs::path dir = scratch::MakeDirInProcess(name);
  if (dir.empty()) ADD_FAILURE() << "cannot make a scratch folder for " << name;
  return dir;
}

inline void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shared state built by the start-up sequence over a data folder and a save
// folder, with the turn the player's, as the title room leaves it (a loaded
// game in the computer's half would commit nothing).
struct Started {
  std::unique_ptr<Global> g = std::make_unique<Global>();
  eng::IniStore ini;
  eng::Random random{7};
  StartupResult result;
  Started(const fs::path& saveDir, const fs::path& dataDir = FixtureDir(), StartupHooks hooks = {})
      : ini(saveDir) {
    result = BuildSharedState(*g, ini, random, dataDir, hooks);
    g->Turn.MyTurnKey = 1;
  }
};
