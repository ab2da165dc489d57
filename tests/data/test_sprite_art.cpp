// No placeholder box is ever drawn: every sprite the game names has a PNG in
// the manifest that loads and fits its frame grid. The names come from three
// places: the manifests themselves; the source tree, read at test time (the
// string literals shaped like sprite names, and every literal handed to a
// sprite call or assignment); and the names the game builds at run time
// (class icons, soldiers' bodies and projectiles by number), together with
// everything the rooms ask for while seeded scripts play through them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../map/running_game.h"
#include "data/class_sprites.h"
#include "data/data_files.h"
#include "engine/assets.h"
#include "map/map.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ORVANE_TEST_DIR) / ".." / ".." / "src";

// Names the code spells like sprites that are no picture it draws.
const std::set<std::string> kNotPictures = {
    "OutlineTextS",  // only the reference for the outline step's texel size
};

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The sprite names in the game's sources. The dormant code that no path of
// the game reaches (src/remnant) draws nothing and is left out.
std::set<std::string> SourceSpriteNames() {
  static const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*)")re");
  static const std::regex shaped(R"re(^[A-Z][A-Za-z0-9_]*([a-z0-9]O?S[0-9]*|S_[A-Za-z0-9]+|_Icon)$)re");
  // A sprite call's first argument or an assignment to a sprite member, up
  // to the first comma, semicolon or line end (so both arms of a choice
  // count); a literal joined to others with "+" is a part of a name only.
  static const std::regex context(R"re(\b(?:sprite|spriteExt|spriteStretched|sprite_)\s*(?:\(|=(?!=))\s*([^,;\n]*))re");
  static const std::regex joined(R"re(\+\s*"[^"]*"|"[^"]*"\s*\+)re");
  static const std::regex comment(R"re(//[^\n]*)re");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
    if (p.parent_path().filename() == "remnant") continue;
    const std::string text = std::regex_replace(Read(p), comment, "");
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
      if (std::regex_match((*it)[1].str(), shaped)) names.insert((*it)[1].str());
    for (std::sregex_iterator it(text.begin(), text.end(), context), end; it != end; ++it) {
      const std::string arg = std::regex_replace((*it)[1].str(), joined, "");
      for (std::sregex_iterator l(arg.begin(), arg.end(), literal); l != end; ++l) names.insert((*l)[1].str());
    }
  }
  return names;
}

eng::Assets LoadedAssets() {
  eng::Assets a;
  EXPECT_TRUE(a.load(ORVANE_ASSET_DIR)) << a.error();
  return a;
}

// Why the art of sprite NAME cannot be drawn as it stands, or "".
std::string ArtProblem(eng::Assets& a, const std::string& name) {
  if (!a.hasSprite(name)) return "not in any sprites.txt";
  const eng::SpriteInfo& s = a.sprite(name);
  if (s.file.empty()) return "no art file";
  if (!fs::exists(s.file)) return "missing " + s.file.string();
  const eng::AlphaMask* m = a.alphaMask(name);
  if (!m) return "cannot load " + s.file.string();
  const int cols = s.columns > 0 ? std::min(s.columns, s.frames) : s.frames;
  const int rows = (s.frames + cols - 1) / cols;
  if (m->width % cols != 0 || m->height % rows != 0)
    return "sheet " + std::to_string(m->width) + "x" + std::to_string(m->height) + " is no grid of " +
           std::to_string(cols) + "x" + std::to_string(rows) + " frames";
  // A cell keeps the frame's proportions, so nothing is drawn stretched.
  const double cw = static_cast<double>(m->width) / cols, ch = static_cast<double>(m->height) / rows;
  if (std::abs(cw / ch - s.width / s.height) > 0.02 * (s.width / s.height))
    return "frame cell " + std::to_string(cw) + "x" + std::to_string(ch) + " is not shaped as the sprite";
  if (std::none_of(m->alpha.begin(), m->alpha.end(), [](std::uint8_t v) { return v != 0; })) return "art is empty";
  return "";
}

TEST(SpriteArt, EveryManifestSpriteHasArtThatLoads) {
  eng::Assets a = LoadedAssets();
  const std::vector<std::string> names = a.spriteNames();
  EXPECT_GT(names.size(), 100u);
  for (const std::string& n : names) EXPECT_EQ(ArtProblem(a, n), "") << n;
}

TEST(SpriteArt, EveryNameInTheSourcesHasArt) {
  eng::Assets a = LoadedAssets();
  const std::set<std::string> names = SourceSpriteNames();
  // The scan finds the names it must: a literal handed to a call, a member
  // assignment, a constant, and a name only a call's context marks.
  for (const char* known : {"NavigationS", "StartS", "BattleTile1S", "ResourcesSKind1", "Tile2_Icon"})
    EXPECT_TRUE(names.count(known)) << known;
  for (const std::string& n : names) {
    if (kNotPictures.count(n) || a.hasSound(n)) continue;
    EXPECT_EQ(ArtProblem(a, n), "") << n;
  }
}

TEST(SpriteArt, NamesBuiltAtRunTimeHaveArt) {
  eng::Assets a = LoadedAssets();
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  const Global& g = s.g();
  std::set<std::string> names;
  for (const char* cls : {"Swordsmen", "Cavalry", "Spearmen", "Archers", "Wizards"}) {
    std::string icon;
    ClassDSc(g, cls, icon);
    EXPECT_EQ(icon, std::string(cls) + "S");
    names.insert(icon);
  }
  ASSERT_GT(g.ClassNumberV, 0);
  for (int i = 0; i < g.ClassNumberV; ++i) {
    const std::string index = FIndVariableSc("Index", g.ClassItemL, g.ClassRawDataG, i).text();
    const army::ClassSpriteRow* row = army::ClassSprites(index);
    ASSERT_NE(row, nullptr) << "class " << index << " has no pictures";
    names.insert(army::PictureName(row->body));
    if (row->projectile != army::kNoProjectile) names.insert(army::PictureName(row->projectile));
  }
  for (const std::string& n : names) EXPECT_EQ(ArtProblem(a, n), "") << n;
}

// A sheet drawn by record number needs a frame for every record, or the
// frame wraps and a record shows another's picture.
TEST(SpriteArt, SheetsByRecordHoldAFrameForEachRecord) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  const Global& g = s.g();
  eng::Assets& a = s.engine().assets();
  const struct {
    const char* sprite;
    int records;
  } sheets[] = {
      {"UnitsS", g.CountryNumberV},         {"ClassButtonS", g.ClassNumberV},
      {"ResourcesS1", g.ResourceIndexNumberV + 1},  // frame 0 is money
      {"BuildingS", g.BuildingNumberV},     {"IndustryS", g.IndustryIndexNumberV},
      {"ItemS", g.ItemsNumberV},            {"AdventureMonS", g.MonstersNumberV},
      {"ShieldSetS", g.AchievementNumberV},
  };
  for (const auto& sh : sheets) {
    EXPECT_GT(sh.records, 0) << sh.sprite;
    EXPECT_GE(a.sprite(sh.sprite).frames, sh.records) << sh.sprite;
  }
}

// Every name a room draws passes through the asset table, which makes a
// placeholder entry (no file) for a name it does not hold: after seeded
// scripts have played through the rooms, the table must hold none.
TEST(SpriteArt, RoomsPlayedThroughDrawNoPlaceholder) {
  const fs::path tests = fs::path(ORVANE_TEST_DIR) / "..";
  struct Walk {
    const char* name;
    unsigned seed;  // the seed the script was written for
    std::vector<fs::path> parts;
  };
  const std::vector<Walk> walks = {
      {"battle won", 5, {tests / "battle/scripts/prefix.txt", tests / "battle/scripts/win.txt"}},
      {"economy boards", 5, {tests / "economy/scripts/boards.txt"}},
      {"technology tree", 5, {tests / "tech/scripts/tree_room.txt"}},
      {"options and shop", 11, {tests / "meta/scripts/france_options_shop.txt"}},
      {"quests", 5, {tests / "quests/scripts/quests.txt"}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    mapt::GameSession s;
    s.open(w.seed);
    std::string text;
    for (const fs::path& p : w.parts) text += Read(p);
    ASSERT_FALSE(text.empty());
    // Headless, with no pictures taken: the names drawn are what counts.
    text = std::regex_replace(text, std::regex("screenshot [^\n]*\n"), "");
    EXPECT_TRUE(s.run(text));
    eng::Assets& a = s.engine().assets();
    for (const std::string& n : a.spriteNames()) EXPECT_EQ(ArtProblem(a, n), "") << n;
  }
}

// The adventure room has no script path in; its fight, doors and chest are
// entered directly, as the quest that opens it would.
TEST(SpriteArt, AdventureDrawsNoPlaceholder) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  s.engine().gotoRoom("AdventureRoom");
  s.frames(40);
  ASSERT_GT(s.engine().count("AdventureMonO"), 0);
  eng::Assets& a = s.engine().assets();
  for (const std::string& n : a.spriteNames()) EXPECT_EQ(ArtProblem(a, n), "") << n;
}

}  // namespace
