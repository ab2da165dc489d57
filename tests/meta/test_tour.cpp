// The screen tour: scripts/tour.sh plays the whole game through its screens
// into a fresh folder, then a prepared won game through the end of game and
// a prepared game of ten classes through the class picker; every picture
// its scripts name must be written, as a real picture of the whole screen,
// and every run must pass its checks.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../map/map_fixture.h"
#include "engine/engine.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenTour, WritesEveryScreenIntoTheFolderGiven) {
  const fs::path root = fs::path(ORVANE_TEST_DIR) / ".." / "..";
  std::vector<std::string> names;
  const std::regex shot(R"(^screenshot (\S+\.png)$)");
  for (const char* leg : {"tour.txt", "tour_won.txt", "tour_class_picker.txt"}) {
    std::ifstream script(root / "scripts" / leg);
    ASSERT_TRUE(script) << leg;
    for (std::string line; std::getline(script, line);) {
      std::smatch m;
      if (std::regex_match(line, m, shot)) names.push_back(m[1]);
    }
  }
  // Every screen the tour is for, by the name of its picture.
  for (const char* screen : {"title", "map", "attack_board", "management_generals", "storage_resources",
                             "quest_board", "options_board", "shop", "help_board", "tech_tree",
                             "battle_deployment", "battle_running", "battle_end_board", "adventure_fight",
                             "adventure_doors", "adventure_chest", "king_status_board", "game_over", "victory",
                             "score", "high_scores", "build_board", "battle_retreat", "new_game_confirmation",
                             "visit_countdown", "revolt_countdown", "class_picker"}) {
    const std::regex named("^[0-9]+_" + std::string(screen) + "\\.png$");
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, named); }))
        << "no picture of " << screen;
  }

  const mapt::ScratchDir out("tour");
  const std::string log = (out.path() / "tour.log").string();
  const std::string cmd = "ORVANE=\"" + std::string(ORVANE_BINARY) + "\" bash \"" + (root / "scripts" / "tour.sh").string() +
                          "\" \"" + (out.path() / "screens").string() + "\" >\"" + log + "\" 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mapt::ReadFile(log);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const fs::path file = out.path() / "screens" / name;
    ASSERT_TRUE(fs::exists(file));
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, eng::kScreenW);
    EXPECT_EQ(picture->h, eng::kScreenH);
    SDL_FreeSurface(picture);
  }
}

}  // namespace
