// Each folder calls the hooks through its own interface: the interface is
// the list of what that folder may ask of the folders above it, and a call
// through another folder's interface would ask for more than its list says
// while still building. Only the board pointer's interface is shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The interface each folder's code may name after `hooks().`; a folder not
// listed calls none.
std::string OwnInterface(const std::string& folder) {
  if (folder == "data" || folder == "economy" || folder == "map" || folder == "ai" || folder == "army" ||
      folder == "battle" || folder == "quests")
    return folder;
  return "";
}

// The hook calls in the code of SOURCE (its line comments left out), a file of
// FOLDER, that go through an interface not its own, as "interface().member".
std::vector<std::string> ForeignCalls(const std::string& folder, const std::string& source) {
  static const std::regex kCall(R"(hooks\(\)\s*\.\s*(\w+)\(\)\s*\.\s*(\w+))");
  static const std::regex kLineComment("//[^\n]*");
  const std::string text = std::regex_replace(source, kLineComment, "");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator(); ++it) {
    const std::string via = (*it)[1];
    if (via == "pointer" || via == OwnInterface(folder)) continue;
    out.push_back(via + "()." + (*it)[2].str());
  }
  return out;
}

TEST(HookCallers, TheScanFindsACallThroughAnotherFoldersInterface) {
  struct Row {
    const char* folder;
    const char* text;
    std::size_t foreign;
  } rows[] = {
      {"map", "game().hooks().map().TutorialTurnEnded(g);", 0},
      {"economy", "game().hooks().pointer().CirclingPointer(g, d, t, 1, 2);", 0},
      {"army", "game().hooks().battle().BattleTutorialHoldTap(game());", 1},
      {"tech", "game().hooks().map().TutorialTurnEnded(g);\ngame().hooks()\n  .quests().UseDiamondSc(game(), -1);", 2},
      {"enemy", "owner().hooks().army().BattleTutorialTaunt(owner());", 1},
      {"army", "// as in hooks().battle().BattleTutorialHoldTap(game)\nx();", 0},
  };
  for (const Row& r : rows) EXPECT_EQ(ForeignCalls(r.folder, r.text).size(), r.foreign) << r.folder << ": " << r.text;
}

TEST(HookCallers, EveryFolderCallsThroughItsOwnInterface) {
  const fs::path src = fs::path(ORVANE_TEST_DIR) / ".." / ".." / "src";
  ASSERT_TRUE(fs::is_directory(src / "data")) << src;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    const fs::path rel = fs::relative(p, src);
    if (rel.begin() == rel.end() || std::next(rel.begin()) == rel.end()) continue;  // src/main.cpp
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& call : ForeignCalls(rel.begin()->string(), text.str()))
      ADD_FAILURE() << rel.string() << " calls hooks()." << call;
    ++files;
  }
  EXPECT_GT(files, 100u);
}

}  // namespace
