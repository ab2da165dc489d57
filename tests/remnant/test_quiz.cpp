// The dormant quiz stage: answer judging, the paid answer, the stage
// handshake and the dimmer, all by direct calls on the stage's own state.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../map/map_fixture.h"
#include "engine/ini_store.h"
#include "remnant/quiz.h"

namespace {

using remnant::QuizStage;

struct JudgeRow {
  const char* name;
  // These six values go into fields 0, 6, 7, 8, 9 and 15 of the quiz. The stored number is the
  // answer plus 13, so 20 means 7 and 14 means 1, while 13 means that the quiz has no number
  // answer.
  double type, cellX, cellY, angleFlag, sumType, stored;
  std::function<void(QuizStage&)> setup;
  bool right;
};

TEST(QuizJudge, EachTypeAndSumTypeDecidesAsItsRuleSays) {
  // The check routine is a callback on the stage, so the test supplies one with a fixed outcome.
  // Mode "w" passes and names 3, any other mode fails and names 2. Sum types 1 and -1 need the
  // pass, and type -2 needs the two indices.
  auto passRows = [](QuizStage& s) {
    s.SumCheckSc = [](const std::vector<std::string>&, double, double, double, double,
                      const std::string& mode, QuizStage::SumCheck& out) {
      out.PassKey = mode == "w" ? 1 : 0;
      out.QWrongNumberSumIndexV = mode == "w" ? 3 : 2;  // row 3, column 2 fail
    };
  };
  // For type -2 the player's answer counts from 0 and the check from 1, so X 1 and Y 2 name column
  // 2 and row 3. X 0 names column 1 and is wrong. Type 0 looks at colour and count alone, and a
  // type 2 quiz with an answer cell looks at the sprites alone, even when the number would match.
  const JudgeRow rows[] = {
      {"colour and count match", 0, 0, 0, 0, 0, 13,
       [](QuizStage& s) { s.BlankColorV = s.AnswerColorV = 4; s.BlankCountC = s.AnswerCountCV = 2; }, true},
      {"colour matches, count does not", 0, 0, 0, 0, 0, 13,
       [](QuizStage& s) { s.BlankColorV = s.AnswerColorV = 4; s.BlankCountC = 1; }, false},
      {"type 0 ignores a number answer", 0, 0, 0, 0, 0, 20,
       [](QuizStage& s) { s.BlankCountC = 1; s.CorrectAnswerV = 7; }, false},
      {"picture with answer cell: sprites equal", 2, 3, 1, 0, 0, 13,
       [](QuizStage& s) { s.CurrentAnswerSpriteV = s.AnswerSpriteV = 5; }, true},
      {"picture with answer cell ignores the number", 2, 3, 1, 0, 0, 20,
       [](QuizStage& s) { s.CurrentAnswerSpriteV = 1; s.CorrectAnswerV = 7; }, false},
      {"number quiz: stored 20 is answer 7", 2, 0, 0, 0, 0, 20,
       [](QuizStage& s) { s.CorrectAnswerV = 7; }, true},
      {"no answer cell and stored 13: never right", 2, 0, 0, 0, 0, 13, [](QuizStage&) {}, false},
      {"angle judged and equal", 1, 0, 0, 1, 0, 13,
       [](QuizStage& s) { s.BlankAngleV = s.AnswerAngleV = 90; }, true},
      {"angle equal but not judged", 1, 0, 0, 0, 0, 13,
       [](QuizStage& s) { s.BlankAngleV = s.AnswerAngleV = 90; }, false},
      {"sum type 1: rows pass", 1, 0, 0, 0, 1, 13, passRows, true},
      {"sum type -1: rows pass", 1, 0, 0, 0, -1, 13, passRows, true},
      {"sum type 1 without a check routine", 1, 0, 0, 0, 1, 13, [](QuizStage&) {}, false},
      {"sum type 2 decides nothing", 1, 0, 0, 0, 2, 13, passRows, false},
      {"sum type -2: the failing row and column named", 1, 0, 0, 0, -2, 13,
       [&](QuizStage& s) { passRows(s); s.AnswerNumberForSumXV = 1; s.AnswerNumberForSumYV = 2; }, true},
      {"sum type -2: the wrong column named", 1, 0, 0, 0, -2, 13,
       [&](QuizStage& s) { passRows(s); s.AnswerNumberForSumXV = 0; s.AnswerNumberForSumYV = 2; }, false},
      {"other type: number answer", 3, 0, 0, 0, 0, 14, [](QuizStage& s) { s.CorrectAnswerV = 1; }, true},
      {"other type: nothing set", 3, 0, 0, 0, 0, 13, [](QuizStage&) {}, false},
  };
  for (const JudgeRow& r : rows) {
    QuizStage s;
    SystemOCreate(s, 0);
    const int n = 1;
    // The table holds text. The cast to int keeps each entry a plain "2", where to_string on a
    // double would write "2.000000".
    s.setField(n, 0, std::to_string(static_cast<int>(r.type)));
    s.setField(n, 6, std::to_string(static_cast<int>(r.cellX)));
    s.setField(n, 7, std::to_string(static_cast<int>(r.cellY)));
    s.setField(n, 8, std::to_string(static_cast<int>(r.angleFlag)));
    s.setField(n, 9, std::to_string(static_cast<int>(r.sumType)));
    s.setField(n, 15, std::to_string(static_cast<int>(r.stored)));
    // The setup comes after SystemOCreate and the fields, so what it sets is what JudgeAnswerSc
    // sees.
    r.setup(s);
    EXPECT_EQ(JudgeAnswerSc(s, n), r.right) << r.name;
  }
}

TEST(QuizStageCreation, BuildsTheCoupleQuizAndTheFixedLists) {
  QuizStage s;
  SystemOCreate(s, 1234);
  EXPECT_EQ(s.RiddleLMap["Number_Question_1"].size(), 180u);
  EXPECT_EQ(s.RiddleLMap["Number_Question_1"].back(), "4") << "the last cell keeps its last character";
  EXPECT_EQ(s.RiddleLMap["AnswerP_Couple_1"], (std::vector<std::string>{"1", "4", "7", "9"}));
  EXPECT_EQ(s.RiddleLMap["Explan_1"][1], "50");
  EXPECT_EQ(s.RecoveryTimeL, (std::vector<double>{7, 11, 15, 18, 20}));
  EXPECT_EQ(s.ColorL.size(), 7u);
  // A MapKey of 1 means that no stage is running; a started stage sets it to 0.
  EXPECT_EQ(s.MapKey, 1);
  // The time given at creation becomes the start of the advert's waiting time.
  EXPECT_EQ(s.AdTTimeV, 1234);
  EXPECT_EQ(s.field(1, 0), 0) << "an empty quiz table reads 0";
  // Quiz numbers start at 1. Rows 0 and 101 must read as 0 too instead of reaching outside the
  // table.
  EXPECT_EQ(s.field(0, 0), 0);
  EXPECT_EQ(s.field(101, 0), 0);
}

class QuizAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    SystemOCreate(s, 0);
    s.selectionBoard = s.yesBoard = s.noBoard = true;
    s.SelectionKey = 1;
    s.NowRiddleNumberV = 1;
    // Type 2 without an answer cell is judged by its number, and the stored 20 matches the answer
    // 7 set below. A paid answer in these tests is therefore a right one and counts as solved.
    s.setField(1, 0, "2");
    s.setField(1, 15, "20");
    s.CorrectAnswerV = 7;
    // The running game's file is open with a value in it, so a test can tell whether the paid
    // answer, which writes to another file, comes back to this one with its contents kept.
    store.open("Orvane.ini");
    store.writeReal("Game", "Turn", 3);
  }
  // Members are built in the order of declaration, and the store takes its path from the
  // directory, so dir must stay above store.
  mapt::ScratchDir dir{"quiz"};
  eng::IniStore store{dir.path()};
  QuizStage s;
};

TEST_F(QuizAnswer, YesWithoutACrystalChangesNothing) {
  s.DiamondV = 0;
  EXPECT_FALSE(YesBoardRelease(s, store));
  EXPECT_TRUE(s.selectionBoard);
  EXPECT_EQ(s.SelectionKey, 1);
  // Neither counter moves, so the refusal comes before the answer is judged.
  EXPECT_EQ(s.solved + s.failed, 0);
  EXPECT_FALSE(store.fileExists("OrvaneOpen.ini"));
}

TEST_F(QuizAnswer, APaidAnswerWritesOneCrystalLessAndReopensTheGame) {
  s.DiamondV = 3;
  ASSERT_TRUE(YesBoardRelease(s, store));
  EXPECT_EQ(s.DiamondV, 2);
  EXPECT_EQ(s.solved, 1);
  EXPECT_FALSE(s.selectionBoard);
  EXPECT_EQ(s.SelectionKey, 0);
  // The crystal count lives in OrvaneOpen.ini, so the payment has to leave the running game's file
  // and return to it. Any later write would land in the wrong file otherwise.
  EXPECT_EQ(store.openName(), "Orvane.ini");
  EXPECT_EQ(store.readReal("Game", "Turn", -1), 3) << "the running game is open again";
  // The running game is closed first, then the other file is opened afresh to show that the new
  // count of 2 was stored and not just held by the stage.
  store.close();
  store.open("OrvaneOpen.ini");
  EXPECT_EQ(store.readReal("Velmorrow", "Diamond", -1), 2);
}

TEST_F(QuizAnswer, BoardsIgnoreReleasesUnderTheShopAndLeaveWithTheCheck) {
  s.DiamondV = 3;
  // An open shop lies over the boards and must block both of them: yes takes no crystal and no
  // leaves the check open.
  s.ShopKey = 1;
  EXPECT_FALSE(YesBoardRelease(s, store));
  NoBoardRelease(s);
  EXPECT_TRUE(s.selectionBoard);
  EXPECT_EQ(s.DiamondV, 3);
  s.ShopKey = 0;
  NoBoardRelease(s);
  EXPECT_FALSE(s.selectionBoard);
  EXPECT_EQ(s.SelectionKey, 0);
  // No closes just the check. The two answer boards go in their own step once they see it gone,
  // and from then on a yes is refused although crystals are left.
  AnswerBoardsStep(s);
  EXPECT_FALSE(s.yesBoard);
  EXPECT_FALSE(s.noBoard);
  EXPECT_FALSE(YesBoardRelease(s, store)) << "a vanished board takes no release";
}

TEST(QuizHandshake, StageStartsOnTheFirstFrameAndItsPageOnTheSecond) {
  QuizStage s;
  SystemOCreate(s, 0);
  s.RiddleKey = 1;
  // The stage numbers its quiz one above this value, so 4 becomes 5 once the page is made.
  s.RiddleNumberLordV = 4;
  // Starting takes two frames: the first raises GameStartKey and sets MapKey to 0, the second
  // makes the page and its quiz board. A third frame must add nothing.
  SystemOStep(s, 0);
  EXPECT_EQ(s.GameStartKey, 1);
  EXPECT_EQ(s.MapKey, 0);
  EXPECT_EQ(s.pagesMade, 0);
  SystemOStep(s, 0);
  EXPECT_EQ(s.pagesMade, 1);
  EXPECT_EQ(s.quizBoardsMade, 1);
  EXPECT_EQ(s.RiddleNumberV, 5);
  SystemOStep(s, 0);
  EXPECT_EQ(s.pagesMade, 1) << "one page per stage";
  // Ending the stage: the flags fall, timer 1 drops the running flag three
  // frames later, and the next frame starts the next stage.
  s.AutoFailKey = 1;
  EndStageSc(s);
  SystemOStep(s, 0);
  EXPECT_EQ(s.AutoFailKey, 0);
  EXPECT_EQ(s.MapKey, 1) << "the stage still runs, so it cannot restart yet";
  // The second and third frames after the end run the timer out. MapKey then reads 0, and the
  // frame after them makes the second page.
  SystemOStep(s, 0);
  SystemOStep(s, 0);
  EXPECT_EQ(s.MapKey, 0);
  EXPECT_EQ(s.GameStartKey, 1);
  SystemOStep(s, 0);
  EXPECT_EQ(s.pagesMade, 2);
}

TEST(QuizHandshake, RevealAdvertAndBlinkKeys) {
  QuizStage s;
  SystemOCreate(s, 0);
  s.AllRevealKey = 1;
  SystemOStep(s, 0);
  EXPECT_EQ(s.AllRevealKey, 1) << "no question objects: kept";
  // One question still at 0 drops the reveal flag, and the flag rises when none is 0. An empty
  // list decides nothing, as the check before showed.
  s.QuestionRevealV = {1, 0};
  SystemOStep(s, 0);
  EXPECT_EQ(s.AllRevealKey, 0);
  s.QuestionRevealV = {1, 2};
  SystemOStep(s, 0);
  EXPECT_EQ(s.AllRevealKey, 1);
  s.AdTOffKey = 1;
  // The wait counts from the creation time 0 and must be longer than 300000, so exactly 300000
  // keeps the key and one more clears it.
  SystemOStep(s, 300000);
  EXPECT_EQ(s.AdTOffKey, 1);
  SystemOStep(s, 300001);
  EXPECT_EQ(s.AdTOffKey, 0);
  // A new stage starts the frame count at 0, since the steps above have already advanced the first
  // one's.
  QuizStage b;
  SystemOCreate(b, 0);
  for (int i = 0; i < 11; ++i) SystemOStep(b, 0);
  EXPECT_EQ(b.FrameV, 0);
  SystemOStep(b, 0);
  EXPECT_EQ(b.FrameV, 1) << "the blink turns every 12 frames";
}

TEST(QuizDimmer, FullIn51FramesClearIn17AndGoneWithTheStage) {
  QuizStage s;
  // The dimmer lives as long as a stage runs, so MapKey must be 0 before its first step.
  s.MapKey = 0;
  remnant::Dimmer d;
  // Reaching 102 in 51 frames means 2 a frame, so 50 frames stop at 100. The alpha is 102 / 255 =
  // 0.4.
  for (int i = 0; i < 50; ++i) DimmerStep(d, s, 1);
  EXPECT_LT(d.darkness, 102);
  DimmerStep(d, s, 1);
  EXPECT_EQ(d.darkness, 102);
  EXPECT_DOUBLE_EQ(d.alpha(), 0.4);
  DimmerStep(d, s, 2);
  EXPECT_EQ(d.darkness, 102) << "held at its full darkness";
  // Clearing is faster, 102 in 17 frames or 6 a frame: after 16 frames 6 is left, and the next one
  // ends at 0.
  for (int i = 0; i < 16; ++i) DimmerStep(d, s, 0);
  EXPECT_GT(d.darkness, 0);
  DimmerStep(d, s, 0);
  EXPECT_EQ(d.darkness, 0);
  EXPECT_FALSE(remnant::DimmerDraws(0));
  // The end of the stage removes the dimmer even when its key asks for darkness.
  s.MapKey = 1;
  DimmerStep(d, s, 1);
  EXPECT_FALSE(d.alive);
}

TEST(QuizPage, DragGlideWithoutClampAndAHeldPressStopsIt) {
  remnant::BookPage b = remnant::BookScriptOCreate(0, 65, 12);
  EXPECT_EQ(b.CopySVC, "AAAAAA");
  EXPECT_EQ(b.TextPostionStartV, 12);
  BookPress(b, 300);
  // From the press at 300 each frame moves the page by -10, so five frames take it from 12 to -38.
  for (double y : {290.0, 280.0, 270.0, 260.0, 250.0}) BookFrame(b, y);
  EXPECT_EQ(b.TextPostionV, 12 - 50);
  BookLeftSc(b);
  // The glide speed spans the five recorded positions, from 290 to 250, and is divided by 5: -8 a
  // frame. The press at 300 is not among them.
  EXPECT_EQ(b.MovingSpeedV, (250 - 290) / 5.0);
  // After the release the pointer position no longer matters, so 0 is passed; 1000 frames at -8
  // give -8000.
  for (int i = 0; i < 1000; ++i) BookFrame(b, 0);
  EXPECT_EQ(b.TextPostionV, -38 - 8000) << "a glide is never clamped";
  // A press held 15 frames while coasting stops the page.
  BookPress(b, 100);
  EXPECT_EQ(b.timer1, 15);
  // The pointer stays at 100, so these frames hold the press without dragging while timer1 runs
  // from 15 to 0.
  for (int i = 0; i < 15; ++i) BookFrame(b, 100);
  EXPECT_EQ(b.MovingKey, 0);
  BookLeftSc(b);
  const double at = b.TextPostionV;
  BookFrame(b, 0);
  EXPECT_EQ(b.TextPostionV, at) << "released after the stop: still";
  EXPECT_EQ(remnant::BookTextY(b), 65 + 40 + at);
}

TEST(QuizConfetti, BurstsAfter2FramesThenEvery3UntilTheStageEnds) {
  QuizStage s;
  SystemOCreate(s, 0);
  s.MapKey = 0;
  remnant::Confetti c;
  // A draw of 0.5 over seven colours gives 3.5, cut to entry 3.
  remnant::Draws draws(std::vector<double>{0.5});
  for (int frame = 1; frame <= 8; ++frame) ConfettiStep(c, s, draws);
  ASSERT_EQ(c.bursts.size(), 3u) << "frames 2, 5 and 8";
  EXPECT_EQ(c.bursts[0], eng::MakeColour(255, 0, 255)) << "entry 3 of the seven colours";
  s.MapKey = 1;
  ConfettiStep(c, s, draws);
  EXPECT_FALSE(c.alive);
  EXPECT_TRUE(c.bursts.empty());
}

TEST(QuizShopPointer, BouncesTenUnitsEvery18Frames) {
  const remnant::Point shop{282, 36};
  // The pointer starts 30 right of the shop, 282 + 30 = 312. Half a cycle later it is 5 below the
  // shop's y, and after 18 frames it is back at its start.
  EXPECT_DOUBLE_EQ(ShopPointerAt(shop, 0).x, 312);
  EXPECT_NEAR(ShopPointerAt(shop, 9).y, 41, 1e-9);
  EXPECT_NEAR(ShopPointerAt(shop, 18).x, ShopPointerAt(shop, 0).x, 1e-9);
}

}  // namespace
