// The map tutorial: every step move by the action that makes it, saved or
// not; a hook whose starting step does not match leaves the step and the
// settings file alone; the steps' effects on play; the step as hundredths;
// the pointer's pace.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../map/running_game.h"
#include "ai/ai_system.h"
#include "data/screen.h"
#include "data/stores.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "engine/ini_store.h"
#include "meta/tutorial.h"
#include "ai/tutorial_rules.h"
#include "tech/tutorial_tech.h"

namespace {

using mapt::GameSession;

// What the settings file holds for the map step: a sentinel is written
// before each action, so a row that saves nothing leaves it.
constexpr double kUntouched = -7;

// Reads the map step from the settings file, not from memory, so it shows what a save really
// wrote. A missing key reads as 0; a row that saved nothing gives back the sentinel instead.
double StoredStep(GameSession& s) {
  double v = 0;
  WithSettingsStore(s.g(), s.engine().ini(), true, [&](eng::IniStore& ini) { v = ini.readReal("Velmorrow", "NavigationKey", 0); });
  return v;
}

// One action of the guide: the step is set to `from`, `act` runs, and the step must then be `to`.
// A row whose hook must not fire has `to` equal to `from`. `saved` decides whether the file must
// hold `to` or still the sentinel.
struct StepRow {
  const char* action;
  double from;
  std::function<void(Game&)> act;
  double to;
  bool saved;
};

// The rows share one running game but not their steps: the loop sets the step, the battle step and
// the file afresh for each row. A row can therefore be added or moved without regard to its
// neighbours' steps, though other effects of an action on the game do carry over.
TEST(MapTutorialSteps, EachActionMovesItsStepAndSavesTheSavedOnes) {
  GameSession s;
  s.open();
  ASSERT_TRUE(s.run(mapt::TitleScript()));
  Global& g = s.g();
  // The row for the map frame after the defence depends on this: TutorialAfterDefence moves 5 to 6
  // for a Korea player and leaves the step alone for France.
  g.MyCountryV = "Korea";
  // Some hooks take the whole Game and others just its Global; this lets both kinds fit the one
  // signature of `act`. The rows that go through it all expect nothing saved.
  auto G = [](Game& game) -> Global& { return game.global(); };
  // Limits are tested from both sides, so a shifted comparison shows at once: a view at 6112.4
  // moves the step and 6112.3 does not, a tech view of 1170 does and 1169 does not. A deep pinch
  // may skip a step: width 680 takes 16 straight to 18 and saves, while width 1000 stops at 17
  // unsaved.
  const std::vector<StepRow> rows = {
      {"Korea confirmed", 0, [](Game& m) { meta::TutorialCountryConfirmed(m, "Korea"); }, 0.3, true},
      {"Korea confirmed after the guide began", 5, [](Game& m) { meta::TutorialCountryConfirmed(m, "Korea"); }, 5,
       false},
      {"another country confirmed", 3, [](Game& m) { meta::TutorialCountryConfirmed(m, "France"); }, 20, true},
      {"name field tapped", 0.3, [&](Game& m) { meta::TutorialNameFieldTapped(G(m)); }, 0.5, false},
      {"name field tapped again", 0.5, [&](Game& m) { meta::TutorialNameFieldTapped(G(m)); }, 0.5, false},
      {"name field's timer", 0.5, [&](Game& m) { meta::TutorialNameFieldTimer(G(m)); }, 0.8, false},
      {"CONFIRM", 0.8, [](Game& m) { meta::TutorialNameConfirmed(m); }, 1, true},
      {"CONFIRM before the timer", 0.5, [](Game& m) { meta::TutorialNameConfirmed(m); }, 1, true},
      {"CONFIRM with the guide skipped", 20, [](Game& m) { meta::TutorialNameConfirmed(m); }, 20, false},
      {"view dragged east", 1, [](Game& m) { meta::TutorialMapViewMoved(m, 6112.4); }, 2, true},
      {"view not far enough", 1, [](Game& m) { meta::TutorialMapViewMoved(m, 6112.3); }, 1, false},
      {"battle board removed", 2, [](Game& m) { meta::TutorialBattleBoardRemoved(m); }, 3, true},
      {"battle board removed early", 1, [](Game& m) { meta::TutorialBattleBoardRemoved(m); }, 3, true},
      {"battle board removed later", 4, [](Game& m) { meta::TutorialBattleBoardRemoved(m); }, 4, false},
      {"End Turn", 3, [&](Game& m) { meta::TutorialTurnEnded(G(m)); }, 3.5, false},
      {"Quest board opened", 3.5, [&](Game& m) { meta::TutorialQuestBoardOpened(G(m)); }, 3.6, false},
      {"quest explained", 3.6, [&](Game& m) { meta::TutorialQuestExplained(G(m)); }, 3.7, false},
      {"quest's country reached", 3.7, [](Game& m) { meta::TutorialQuestReached(m); }, 4, true},
      {"quest's country reached from 3.5", 3.5, [](Game& m) { meta::TutorialQuestReached(m); }, 4, true},
      {"quest's country reached at 4", 4, [](Game& m) { meta::TutorialQuestReached(m); }, 4, false},
      {"defence beaten", 4, [](Game& m) { meta::TutorialThreatAnswered(m); }, 5, true},
      {"defence beaten at 12", 12, [](Game& m) { meta::TutorialThreatAnswered(m); }, 14, true},
      {"defence beaten at 13", 13, [](Game& m) { meta::TutorialThreatAnswered(m); }, 14, true},
      {"defence beaten at 5", 5, [](Game& m) { meta::TutorialThreatAnswered(m); }, 5, false},
      {"quest completed at 12", 12, [](Game& m) { meta::TutorialQuestCompleted(m); }, 14, true},
      {"quest completed at 4", 4, [](Game& m) { meta::TutorialQuestCompleted(m); }, 4, false},
      {"map frame after the defence", 5, [](Game& m) { meta::TutorialAfterDefence(m, false); }, 6, true},
      {"Management opened", 6, [](Game& m) { meta::TutorialManagementOpened(m); }, 7, true},
      {"Management opened at 7", 7, [](Game& m) { meta::TutorialManagementOpened(m); }, 7, false},
      {"Agriculture selected", 7, [&](Game& m) { tech::TechNavigationSc(G(m), "Agriculture"); }, 8, false},
      {"another card selected", 7, [&](Game& m) { tech::TechNavigationSc(G(m), "Bow"); }, 7, false},
      {"touch leaves the card", 8, [&](Game& m) { tech::TechCardLeaveStep(G(m)); }, 9, false},
      {"level-up", 9, [&](Game& m) { tech::TechLevelUpStep(G(m), 1); }, 9.5, false},
      {"tech view dragged", 9.5, [&](Game& m) { tech::TechViewStep(G(m), 1170, 2000); }, 9.6, false},
      {"tech view short", 9.5, [&](Game& m) { tech::TechViewStep(G(m), 1169, 2000); }, 9.5, false},
      {"Bow selected", 9.6, [&](Game& m) { tech::TechNavigationSc(G(m), "Bow"); }, 9.7, false},
      {"Logging selected", 9.7, [&](Game& m) { tech::TechNavigationSc(G(m), "Logging"); }, 9.8, false},
      {"Logging to level 1", 9.8, [&](Game& m) { tech::TechLevelUpStep(G(m), 1); }, 9.8, false},
      {"Logging to level 2", 9.8, [&](Game& m) { tech::TechLevelUpStep(G(m), 2); }, 9.85, false},
      {"Iron Working selected", 9.85, [&](Game& m) { tech::TechNavigationSc(G(m), "Iron Working"); }, 9.9, false},
      {"storage opened", 9.9, [&](Game& m) { tech::TutorialStorageOpened(G(m)); }, 9.95, false},
      {"Citizen tab", 9.95, [&](Game& m) { tech::TutorialCitizenTabChosen(G(m)); }, 10, false},
      {"tech room left at 10", 10, [](Game& m) { tech::TechExitStep(m.global(), m.engine().ini()); }, 12, true},
      {"tech room left at 7", 7, [](Game& m) { tech::TechExitStep(m.global(), m.engine().ini()); }, 12, true},
      {"tech room left at 12", 12, [](Game& m) { tech::TechExitStep(m.global(), m.engine().ini()); }, 12, false},
      {"compass", 12, [](Game& m) { meta::TutorialCompassUsed(m); }, 13, true},
      {"zoomed out", 14, [&](Game& m) { meta::TutorialZoomedOut(G(m), kWheelZoomOutWidth); }, 15, false},
      {"zoomed out too little", 14, [&](Game& m) { meta::TutorialZoomedOut(G(m), kWheelZoomOutWidth - 1); }, 14, false},
      {"release", 15, [&](Game& m) { meta::TutorialMapReleased(G(m)); }, 16, false},
      {"pinch out", 16, [](Game& m) { meta::TutorialPinchedOut(m, 1000); }, 17, false},
      {"pinch out deep at once", 16, [](Game& m) { meta::TutorialPinchedOut(m, 680); }, 18, true},
      {"pinch out deep", 17, [](Game& m) { meta::TutorialPinchedOut(m, 600); }, 18, true},
      {"zoom-in key", 17, [&](Game& m) { meta::TutorialZoomInKey(G(m)); }, 18, false},
      {"zoom-in key at 19", 19, [&](Game& m) { meta::TutorialZoomInKey(G(m)); }, 19, false},
      {"help button", 18, [](Game& m) { meta::Navi1819Sc(m); }, 19, true},
      {"help button when finished", 19, [](Game& m) { meta::Navi1819Sc(m); }, 19, false},
      {"4 to 5 at 12", 12, [](Game& m) { meta::NavigationSaveSc(m, 4, 5); }, 12, false},
      {"to 14 at 14", 14, [](Game& m) { meta::NavigationSaveSc2(m); }, 14, false},
  };
  for (const StepRow& r : rows) {
    g.NavigationKey = r.from;
    // Confirming another country sets the battle step to 29, so it is cleared here lest that value
    // reach the rows that follow.
    g.NavigationKey_Battle = 0;
    // The sentinel is no step of the guide, so even a save of an unchanged step is caught: a row
    // from 5 to 5 that wrongly saved would leave 5 in the file, not -7.
    StoreSetting(g, s.engine().ini(), "Velmorrow", "NavigationKey", kUntouched);
    r.act(*s.game);
    // Exact comparison of fractions such as 9.85 works because the step is held as whole
    // hundredths.
    EXPECT_EQ(g.NavigationKey, r.to) << r.action;
    EXPECT_EQ(StoredStep(s), r.saved ? r.to : kUntouched) << r.action;
  }
  // Another country skips the battle guide too, saved with the map step.
  g.NavigationKey = 0;
  // The table checks just the map step, so the battle step that the same hook sets is checked
  // apart, first in memory and then in the file.
  meta::TutorialCountryConfirmed(*s.game, "France");
  EXPECT_EQ(g.NavigationKey_Battle, 29);
  EXPECT_TRUE(s.run("expect ini OrvaneOpen.ini Velmorrow NavigationKey_Battle == 29\n"));
}

// Step 5 becomes 6 for Korea alone, and where the caller asks for stock, only once there is some:
// stock 0 stays at 5 when asked for and passes when not, stock 1 passes, and France stays at 5
// even with 5 in stock.
TEST(MapTutorialSteps, FirstTradeNeedsKoreaAndStockWhereAsked) {
  GameSession s;
  ASSERT_TRUE(s.start("Korea"));
  Global& g = s.g();
  CountryRow& me = *g.country("Korea");
  // The loop writes ResourceL[1], so the test must stop here if the list has fewer than two
  // entries.
  ASSERT_GE(me.ResourceL.size(), 2u);
  struct Row {
    double stock;
    bool stockNeeded;
    const char* country;
    double to;
  } rows[] = {{0, true, "Korea", 5}, {1, true, "Korea", 6}, {0, false, "Korea", 6}, {5, false, "France", 5}};
  for (const Row& r : rows) {
    // Set again for each row, since a row that passes leaves the step at 6.
    g.NavigationKey = 5;
    me.ResourceL[1] = r.stock;
    g.MyCountryV = r.country;
    meta::TutorialAfterDefence(*s.game, r.stockNeeded);
    EXPECT_EQ(g.NavigationKey, r.to) << r.stock << " " << r.stockNeeded << " " << r.country;
  }
}

// A bare Global is enough here: these functions work out chances, countdowns and will from the
// step and a few settings, with no engine or room running.
TEST(MapTutorialEffects, StepsBendTheRollsTheCountdownsAndTheWill) {
  Global g;
  g.FPS = 30;
  // Both base times are 15 seconds, so a countdown the guide leaves alone gives 15 * 30 = 450
  // frames, and one it stretches to 600 seconds gives 18000.
  g.AttackTimeV = g.RevoltingTimeV = 15;
  g.AttackRateV = 0.3;
  struct Row {
    double step;
    double attackChance, revoltChance;  // -1: no roll starts
    double countdownSeconds, questSeconds, roomWill;
  } rows[] = {
      {0, 0.3, 0.3, 15, 15, 0},    {3.5, 0.3, 0.3, 600, 15, 0}, {3.6, 0.3, 0.3, 15, 15, 0},
      {3.7, 0.3, 0.3, 15, 600, 0}, {4, 1, 0.3, 600, 15, 0},     {5, 0.3, 0.3, 15, 15, 0},
      {6, -1, -1, 15, 15, 0},      {7, -1, -1, 15, 15, 100},    {12, 0.3, 0.3, 600, 15, 0},
      {13, 0.3, 0.3, 15, 15, 0},   {19, 0.3, 0.3, 15, 15, 0},   {20, 0.3, 0.3, 15, 15, 0},
  };
  for (const Row& r : rows) {
    g.NavigationKey = r.step;
    // At step 4 the attack chance becomes 1 whatever rate is passed in, while the revolt chance
    // keeps its 0.3. At steps 6 and 7 both are -1, so neither trouble can start during the
    // management lesson.
    EXPECT_EQ(ai::TutorialAttackChance(g, g.AttackRateV), r.attackChance) << r.step;
    EXPECT_EQ(ai::TutorialRevoltChance(g, 0.3), r.revoltChance) << r.step;
    EXPECT_EQ(AttackCountdownFrames(g), r.countdownSeconds * 30) << r.step;
    // Attack and revolt share one expected column because the guide stretches both together, at
    // 3.5, 4 and 12. The quest countdown is stretched at 3.7 alone.
    EXPECT_EQ(RevoltCountdownFrames(g), r.countdownSeconds * 30) << r.step;
    EXPECT_EQ(QuestCountdownFrames(g), r.questSeconds * 30) << r.step;
    EXPECT_EQ(meta::TutorialRoomMoveWill(g), r.roomWill) << r.step;
  }
}

// Step 6 is the control: the same room move must add exactly nothing there, which shows that the
// 100 will at step 7 comes from the lesson and not from the move itself.
TEST(MapTutorialEffects, EveryRoomChangeAtTheManagementLessonGivesWill) {
  GameSession s;
  ASSERT_TRUE(s.start("Korea"));
  Global& g = s.g();
  for (const double step : {7.0, 6.0}) {
    g.NavigationKey = step;
    const double will = g.WillV;
    RoomMoveSc(*s.game, kRoomTechTree);
    s.frames(2);
    EXPECT_EQ(g.WillV, will + (step == 7 ? 100 : 0)) << step;
  }
}

// The first attack's ATTACK button lies over the Option button: a press on it
// leaves the room with the button's hover flag up. Back on the map, the
// markers must take taps again (the guide's next steps are taps on lands).
TEST(MapTutorialEffects, MarkersTakeTapsAfterARoomLeftFromAButton) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  // Both hover flags are raised by hand, as if the room had been left with the pointer on a
  // button. If the move to the map did not lower them, the tap on Germany would open no board.
  s.g().Meta.InMenuOptionKey = 1;
  s.g().InMenuManagementKey = 1;
  RoomMoveSc(*s.game, kRoomMap);
  ASSERT_TRUE(s.run("frames 3\ntap-country Germany\nframes 1\nexpect count AttackSelectionBoardO == 1\n"));
}

// The marker pointers of steps 2 and 4 stand on the one land they mean, with
// its neighbour on screen beside it: Japan at step 2; at step 4 the land of
// the countdown that runs, not a land whose revolt was put down before.
TEST(MapTutorialPointers, MarkerPointersStandOnlyOnTheLandMeant) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  // Finds the land's marker through the id kept in the country's row. The lookup is repeated at
  // each use, so a position read after a frame is the current one.
  auto marker = [&](const char* land) -> const eng::Instance& {
    const eng::Instance* i = s.engine().get(g.OrvaneGameInforG[g.countryRow(land)].CountryPointOID);
    EXPECT_NE(i, nullptr) << land;
    return *i;
  };
  // Both lands in the middle of the view.
  eng::View& v = s.view();
  // Centres the view on the midpoint of the two markers. With markers at x 1000 and 1100 and a
  // view 400 wide, x becomes 1050 - 200 = 850.
  v.x = (marker("Japan").x + marker("Korea").x) / 2 - v.w / 2;
  v.y = (marker("Japan").y + marker("Korea").y) / 2 - v.h / 2;
  struct Case {
    const char* what;
    // `waiting` and `revolting` say which countdown runs. The land names of a finished one stay
    // set, so the last two cases hold the same names and differ only in these keys; the pointer
    // must go by the keys.
    double step, waiting, revolting;
    const char* defence;
    const char* revolt;
    const char* at;  // the land pointed at
    double dy;       // below its centre
  };
  const Case cases[] = {
      {"step 2", 2, 0, 0, "-1", "-1", "Japan", 8},
      {"attack on Japan, Korea's revolt over", 4, 1, 0, "Japan", "Korea", "Japan", 0},
      {"revolt of Korea, an attack on Japan over", 4, 0, 1, "Japan", "Korea", "Korea", 0},
  };
  for (const Case& c : cases) {
    g.NavigationKey = c.step;
    g.Turn.WaitingKey = c.waiting;
    g.Turn.RevoltingKey = c.revolting;
    g.Turn.DefenceCountryV = c.defence;
    g.Turn.RevoltingCountryV = c.revolt;
    s.frame();
    const eng::Instance& at = marker(c.at);
    // Both markers must be on screen, or finding no pointer at the neighbour would prove nothing.
    ASSERT_TRUE(marker("Japan").visible && marker("Korea").visible) << c.what;
    int there = 0, elsewhere = 0;
    for (const eng::DrawCommand& d : s.drawn()) {
      // Only pointers drawn in room space count; the same sprite drawn in another space belongs to
      // no marker.
      if (d.space != eng::Space::Room || d.op != eng::DrawOp::Sprite || d.sprite != "NavigationS") continue;
      // Each pointer raises exactly one of the two counters, so a stray or doubled pointer cannot
      // go unnoticed: `there` must end at 1 and `elsewhere` at 0.
      ++(d.x == at.x && d.y == at.y + c.dy ? there : elsewhere);
    }
    EXPECT_EQ(there, 1) << c.what;
    EXPECT_EQ(elsewhere, 0) << c.what;
  }
  g.Turn.WaitingKey = g.Turn.RevoltingKey = 0;
}

TEST(TutorialStepValue, HeldAsHundredths) {
  // 0.29999999 is 29.999999 hundredths and must be rounded to 30; cutting it off would give 29, a
  // different step.
  TutorialStep k = 0.29999999;
  EXPECT_EQ(k, 0.3);
  EXPECT_EQ(k.hundredths(), 30);
  for (const double v : {0.3, 0.5, 0.8, 3.5, 3.6, 3.7, 9.85, 9.95, 10.7, 17.1}) {
    TutorialStep step = v;
    EXPECT_EQ(step, v);
    // The upper bound guards against a value that lands one hundredth too high, as an order
    // comparison between steps would then go wrong.
    EXPECT_LT(step, v + 0.01);
  }
  EXPECT_EQ(TutorialStep(std::nan("")), 0.0) << "a damaged settings value reads as not begun";
  // 1e300 is far beyond what an integer count of hundredths can hold, so it too must read as 0
  // rather than be converted.
  EXPECT_EQ(TutorialStep(1e300), 0.0);
  // A step read back from the settings file is the step written.
  GameSession s;
  s.open();
  s.g().NavigationKey = 9.85;
  meta::SaveNavigation(*s.game, false);
  // The step in memory is overwritten with the file's value, so the check below covers the whole
  // way out and back, including the rounding on assignment.
  s.g().NavigationKey = StoredStep(s);
  EXPECT_EQ(s.g().NavigationKey, 9.85);
}

TEST(TutorialNotes, TheCountdownBoxNotesFollowTheStep) {
  GameSession s;
  s.open();
  const std::string attack = "Check the country under attack.\nFind it on the map and click it.";
  const std::string visit = "Check the country to visit.\nFind it on the map and click it.";
  const std::string compass =
      "If you have trouble finding\nthe country. You can use a compass\nby consuming one crystal.";
  struct Row {
    double step;
    std::string text;  // empty: no note
  } rows[] = {{3, ""}, {3.5, attack}, {3.6, ""}, {3.7, visit}, {4, attack}, {5, ""}, {12, compass}, {13, ""}, {19, ""}};
  for (const Row& r : rows) {
    s.g().NavigationKey = r.step;
    // A fresh command list for each step, so the counts below hold only what this one call drew.
    eng::Draw d;
    meta::NavigationSc(s.g(), d);
    int texts = 0, pointers = 0;
    for (const eng::DrawCommand& c : d.commands()) {
      if (c.op == eng::DrawOp::Text) {
        ++texts;
        // At a step without a note r.text is empty, so a text drawn there fails here as well as in
        // the count below.
        EXPECT_EQ(c.text, r.text) << r.step;
      }
      if (c.op == eng::DrawOp::Sprite && c.sprite == "NavigationS") ++pointers;
    }
    EXPECT_EQ(texts, r.text.empty() ? 0 : 1) << r.step;
    EXPECT_EQ(pointers, r.step == 12 ? 1 : 0) << "the pointer over the compass, at " << r.step;
  }
}

TEST(TutorialPointer, TenFramesASecondAtAnyFrameRate) {
  for (const double fps : {30.0, 70.0}) {
    Global g;
    g.FPS = fps;
    eng::Draw d;
    double t = 0;
    // One second's worth of calls. At 30 frames a second each call must add 1/3 to t and at 70
    // each must add 1/7, so both reach 10.
    for (int i = 0; i < fps; ++i) meta::NavigationDrawSc(g, d, t, 10, 20, 2);
    // A tolerance is needed because thirds and sevenths are not exact in binary and their rounding
    // errors add up over the calls.
    EXPECT_NEAR(t, 10, 1e-9) << fps;
    ASSERT_FALSE(d.commands().empty());
    const eng::DrawCommand& c = d.commands().back();
    EXPECT_EQ(c.sprite, "NavigationS");
    EXPECT_EQ(c.xscale, 2);
    EXPECT_EQ(c.x, 10);
    EXPECT_EQ(c.y, 20);
  }
}

// A Korea game through the real binary, by taps, from step 0 to 19, with a
// picture of a pointer, the countdown box's notes and the help callout.
TEST(MapTutorialScript, KoreaFollowedToTheEndOfTheGuide) {
  const mapt::ScratchDir save("save");
  std::string text = mapt::ReadFile(std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "korea_tutorial.txt");
  ASSERT_FALSE(text.empty());
  const mapt::RunResult r = mapt::RunScriptText(save.path(), text, "korea.txt", 3);
  ASSERT_GE(r.status, 0);
  EXPECT_EQ(r.status, 0) << r.out;
  // The output is searched as well as the status, so a failed expectation in the script is
  // reported even if the run ends with 0.
  EXPECT_EQ(r.out.find("expect failed"), std::string::npos) << r.out;
  for (const char* shot : {"tutorial_visit_note", "tutorial_defence", "tutorial_management", "tutorial_compass_note",
                           "tutorial_help_callout"}) {
    const auto file = save / (std::string(shot) + ".png");
    ASSERT_TRUE(std::filesystem::exists(file)) << shot;
    // The size is a rough sign that the picture has content; the pixels themselves are not
    // compared.
    EXPECT_GT(std::filesystem::file_size(file), 5000u) << shot;
  }
}

}  // namespace
