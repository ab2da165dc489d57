// Number and text helpers, the level curve and the king's figures, the
// virtual screen and the flash.
#include "data/flash.h"
#include "data/level.h"
#include "data/screen.h"
#include "data/text_helpers.h"
#include "data_fixture.h"

namespace {

// Each row names its function, since the short forms differ in threshold and style: NumberChangeSc
// shortens from 1E6, NumberChangeSc4 from 1E4 and NumberChangeSc7 from 1E7, while NumberSc1 writes
// a plus sign, as in 1E+7. One below the threshold stays in full, 2500000 keeps two decimals as
// 2.50E6, and -5000000 is not shortened.
TEST(NumberHelpers, ShortForms) {
  struct Case {
    std::string (*fn)(double);
    double n;
    const char* text;
  } cases[] = {
      {NumberChangeSc, 1000000, "1E6"},     {NumberChangeSc, 3000000, "3E6"},
      {NumberChangeSc, 999999, "999999"},   {NumberChangeSc, 2500000, "2.50E6"},
      {NumberChangeSc, -5000000, "-5000000"}, {NumberChangeSc, 0, "0"},
      {NumberChangeSc4, 10000, "1E4"},      {NumberChangeSc4, 30000, "3E4"},
      {NumberChangeSc4, 9999, "9999"},      {NumberChangeSc7, 10000000, "1E7"},
      {NumberChangeSc7, 9999999, "9999999"}, {NumberSc1, 10000000, "1E+7"},
      {NumberSc1, 9999999, "9999999"},      {NumberSc1, 0, "0"},
      {NumberSc1, -3, "-3"},                {NumberChangeSc, 1e15, "1E15"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.fn(c.n), c.text) << c.n;
}

// {0} becomes a line break, {1} the player's name, {2} the country, and {3} and {4} the two
// arguments. Other text in braces stays without its braces, so "digit {7}" gives "digit 7". A
// brace that is never closed drops the rest, so "a{1" gives "a".
TEST(TextHelpers, Placeholders) {
  Global g;
  g.MyNameV = "Ann";
  g.MyCountryV = "Korea";
  struct Case {
    const char* text;
    const char* a;
    const char* b;
    const char* out;
  } cases[] = {
      {"one{0}two", "", "", "one\ntwo"},
      {"Hail {1}!", "", "", "Hail Ann!"},
      {"To {3}", "Japan", "", "To Japan"},
      {"To {3}.", "", "", "To ."},
      {"{4} built", "", "Temple", "Temple built"},
      {"{1}{2}", "", "", "AnnKorea"},
      {"ends with {2}", "", "", "ends with Korea"},
      {"digit {7}", "", "", "digit 7"},
      {"word {abc}", "", "", "word abc"},
      {"empty {}.", "", "", "empty ."},
      {"a{1", "", "", "a"},
      {"no braces", "", "", "no braces"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextExchangeSc(g, c.text, c.a, c.b), c.out) << c.text;
}

TEST(TextHelpers, TitleLine) {
  Global g;
  g.MyNameV = "Ann";
  g.MyCountryV = "Korea";
  // With 0 as the last argument the country's name follows the title, and with 3 the title stands
  // alone.
  EXPECT_EQ(TextScreenSc(g, "the King of", 0), "People call you,\nAnn the King of Korea");
  EXPECT_EQ(TextScreenSc(g, "the Great", 3), "People call you,\nAnn the Great");
}

// "lv" turns experience into a level and "exp" a level into experience: 12 is still level 1 and 13
// is level 2, so "exp" of 1 is 12. Do not assume an exact inverse higher up: "exp" of 21 is 8145,
// yet "lv" of 8145 is 22.
TEST(LevelCurve, WorkedFigures) {
  struct Case {
    const char* mode;
    double v, out;
  } cases[] = {
      {"lv", 0, 1},      {"lv", 12, 1},       {"lv", 13, 2},        {"lv", 6400, 21},
      {"lv", 6401, 21},  {"lv", 10000, 23},   {"lv", 100000, 37},   {"lv", 1000000, 62},
      {"lv", 30000, 29}, {"exp", 1, 12},      {"exp", 2, 57},       {"exp", 3, 134},
      {"exp", 5, 384},   {"exp", 10, 1568},   {"exp", 21, 8145},    {"lv", 8145, 22},
  };
  for (const auto& c : cases) EXPECT_EQ(lv_expSC(c.mode, c.v), c.out) << c.mode << " " << c.v;
  // "exp" of 20 is the largest experience still at level 20.
  const double e20 = lv_expSC("exp", 20);
  EXPECT_EQ(lv_expSC("lv", e20), 20);
  EXPECT_EQ(lv_expSC("lv", e20 + 1), 21);
}

TEST(KingStats, WorkedFigures) {
  Global g;
  struct Case {
    double level, hp, attack, defence;
  } cases[] = {{1, 250, 70, 1},   {2, 274, 75, 1},    {10, 507, 124, 3},
               {20, 836, 193, 5}, {50, 1926, 422, 13}, {100, 3907, 838, 28}};
  // Only the level varies. The seven figures after it stay fixed, so the table pins growth by
  // level alone.
  for (const auto& c : cases) {
    KingStats s = MainKingFinalStatSc(g, c.level, 6, 8, 7, 5, 10, 9, 10);
    EXPECT_EQ(s.FinalMaxHpV, c.hp) << c.level;
    EXPECT_EQ(s.FinalPhysicalAttackV, c.attack) << c.level;
    EXPECT_EQ(s.FinalPhysicalDefenceV, c.defence) << c.level;
  }
  // Intellect and charisma enter no figure.
  KingStats a = MainKingFinalStatSc(g, 10, 6, 1, 7, 5, 10, 99, 10);
  // 507 and 124 are the level 10 figures from the table, unchanged although the second and sixth
  // figures went from 8 to 1 and from 9 to 99.
  EXPECT_EQ(a.FinalMaxHpV, 507);
  EXPECT_EQ(a.FinalPhysicalAttackV, 124);
}

TEST(KingStats, EquipmentAddsItsItems) {
  Started s(FreshDir("save"));
  Global& g = *s.g;
  // Computes the figures afresh on each call, so it sees the equipment as it stands then. Despite
  // its name it returns the defence as well.
  auto attack = [&] { return MainKingFinalStatSc(g, 1, 6, 8, 7, 5, 10, 9, 10); };
  g.Adventure.EquipIndexV["RightHand"] = "Dagger";
  // The bare level 1 king has attack 70 and defence 1, so the dagger adds 12 and the armour below
  // adds 5.
  EXPECT_EQ(attack().FinalPhysicalAttackV, 82);
  g.Adventure.EquipIndexV["Chest"] = "Leather Armor";
  EXPECT_EQ(attack().FinalPhysicalDefenceV, 6);
  // "-1" marks an empty slot, and the attack falls back to 70. An item name that is not in the
  // data adds nothing either.
  g.Adventure.EquipIndexV["RightHand"] = "-1";
  EXPECT_EQ(attack().FinalPhysicalAttackV, 70);
  g.Adventure.EquipIndexV["Chest"] = "Lost Relic";  // no longer in the data
  EXPECT_EQ(attack().FinalPhysicalDefenceV, 1);
}

struct Probe : eng::Instance {};

TEST(VirtualScreen, PinningOverAnyView) {
  struct Case {
    double vx, vy, vw, vh;
  } views[] = {{0, 0, 340, 605}, {1000, 500, 340, 605}, {200, 100, 680, 1210}, {-50, 30, 170, 302.5}};
  // The views cover one of the virtual size, a moved one, one twice as large and one half as large
  // at a negative x.
  for (const auto& v : views) {
    eng::View view;
    view.x = v.vx;
    view.y = v.vy;
    view.w = v.vw;
    view.h = v.vh;
    Probe o;
    CameraMoveSc(view, o, 1, 0.5, 340, 605);
    // Converting the pinned position back must give the virtual point that went in, whatever the
    // view.
    VirtualPoint back = GetCameraMoveSc(view, o.x, o.y);
    EXPECT_DOUBLE_EQ(back.x, 340);
    EXPECT_DOUBLE_EQ(back.y, 605);
    // The scale follows the view so that the size on screen stays the same: a view 680 wide gives
    // 2, one 170 wide gives 0.5.
    EXPECT_DOUBLE_EQ(o.imageXscale, v.vw / 340);
    EXPECT_DOUBLE_EQ(o.imageYscale, 0.5 * v.vh / 605);
    // (170, 302.5) is the middle of the 340 by 605 virtual screen, so the object must land in the
    // middle of the view.
    CameraMoveSc(view, o, 1, 1, 170, 302.5);
    EXPECT_DOUBLE_EQ(o.x, v.vx + v.vw / 2);
    EXPECT_DOUBLE_EQ(o.y, v.vy + v.vh / 2);
  }
}

TEST(VirtualScreen, MapCameraKeptAcrossRooms) {
  Global g;
  eng::View v;
  v.x = 5000;
  v.y = 1000;
  v.w = 680;
  v.h = 1210;
  RoomMoveCameraSc(g, v);
  // The centre is kept, not the corner: 5000 + 680 / 2 is 5340 and 1000 + 1210 / 2 is 1605.
  // Restoring takes the half sizes off again.
  EXPECT_EQ(g.Map.CMX, 5340);
  EXPECT_EQ(g.Map.CMY, 1605);
  eng::View w;
  RestoreMapCamera(g, w);
  EXPECT_EQ(w.x, 5000);
  EXPECT_EQ(w.y, 1000);
  EXPECT_EQ(w.w, 680);
  EXPECT_DOUBLE_EQ(w.borderY, 1210 / 6.7);
  EXPECT_DOUBLE_EQ(w.speedY, 20);
}

// Frames on which the flash shows, and the alpha of the first and last.
std::vector<int> FlashAlphas(Global& g, FlashState& s) {
  std::vector<int> out;
  // The limit ends the loop if a flash never fades, so a fault shows as a wrong length and not as
  // a hang.
  for (int i = 0; i < 400; ++i) {
    FlashSc(g, s);
    if (s.FlashColorV > 0) out.push_back(eng::Alpha(static_cast<eng::Colour>(s.FlashColorV)));
    else break;
  }
  return out;
}

TEST(Flash, FadeLengths) {
  struct Case {
    double fps, key;
    std::size_t frames;
    int first, last;
  } cases[] = {{30, 1, 21, 243, 3}, {70, 1, 42, 249, 3}, {30, 2, 19, 226, 10}};
  // The first case loses 12 of alpha a frame: 255 becomes 243 on the first frame and 3 on the
  // 21st, and one more step ends it. At 70 frames a second the step is 6, so the fade takes twice
  // as many frames.
  for (const auto& c : cases) {
    Global g;
    g.FPS = c.fps;
    g.FlashKey = c.key;
    FlashState s;
    auto alphas = FlashAlphas(g, s);
    EXPECT_EQ(g.FlashKey, 0);
    // Must stop the test on failure, since front and back are undefined on an empty list.
    ASSERT_EQ(alphas.size(), c.frames) << c.fps << " " << c.key;
    EXPECT_EQ(alphas.front(), c.first);
    EXPECT_EQ(alphas.back(), c.last);
  }
}

TEST(Flash, BuildingColourAndVictoryHold) {
  Global g;
  g.FPS = 30;
  g.Map.BuildingColorL = {eng::MakeColour(255, 0, 0, 255)};
  g.FlashKey = 3;
  FlashState s;
  FlashSc(g, s);
  // Key 3 takes its colour from BuildingColorL. One step removes 80 of alpha and leaves the red
  // untouched.
  EXPECT_EQ(eng::Alpha(static_cast<eng::Colour>(s.FlashColorV)), 255 - 80);
  EXPECT_EQ(eng::Red(static_cast<eng::Colour>(s.FlashColorV)), 255);

  // The victory text: a fade of 2 a frame, the hold cleared one frame after zero.
  Global v;
  v.FPS = 30;
  v.Map.GameWinTextKey = 1;
  v.Map.GameWinTextHoldKey = 1;
  FlashState w;
  w.FlashColorV = 4.0 * 16777216;  // alpha 4, black
  FlashSc(v, w);
  // Alpha sits in the top byte, so one unit of it is 16777216. It goes from 4 to 2 here and to 0
  // on the next call, which also sets EndColorKey.
  EXPECT_EQ(w.FlashColorV, 2.0 * 16777216);
  FlashSc(v, w);
  EXPECT_EQ(w.FlashColorV, 0);
  EXPECT_EQ(w.EndColorKey, 1);
  EXPECT_EQ(v.Map.GameWinTextHoldKey, 1);
  FlashSc(v, w);
  EXPECT_EQ(v.Map.GameWinTextHoldKey, 0);
}

}  // namespace
