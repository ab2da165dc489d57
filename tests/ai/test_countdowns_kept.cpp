// Attack and revolt countdowns that nothing but the player's own answer or
// their running out takes away, through the game binary driven by taps:
// a board opened over a waiting attack neither ends its hold nor lets it
// run unseen, and a visit to the technology tree during a countdown finds
// it, back on the map, where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../map/map_fixture.h"
#include "../map/running_game.h"

namespace {

namespace fs = std::filesystem;

// The frames left on the running attack countdown, compared with VALUE.
std::string AttackLeft(const std::string& op, int value) {
  return "expect instance AISystemO 0 attackFramesLeft " + op + " " + std::to_string(value) + "\n";
}

// A new game of France, its first computer half answered, and End Turn at
// turn 2 up to the attack that comes then (seed 1): held at its full 15
// seconds (450 frames at 30 a second) with its box on the map.
std::string FranceAttackedAtTurnTwo() {
  return mapt::StartScript("France") + R"(countdowns answer
tap-instance EndTurnO
until global.MyTurnKey == 1 6000
countdowns off
frames 20
expect global.TurnNumberV == 2
tap-instance EndTurnO
until global.WaitingKey == 1 6000
frames 10
expect global.HoldingKey == 1
expect global.AttackCountryV == Belgium
expect global.DefenceCountryV == France
)" + AttackLeft("==", 450);
}

struct Board {
  const char* name;
  const char* open;   // the tap on the map button that opens it
  const char* flag;   // what says it is open
  const char* close;  // the tap that closes it
};

const Board kBoards[] = {
    {"management", "tap 203 489", "global.MenuKey == 1", "tap-instance XButtonO"},
    {"options", "tap 137 425", "count OptionBoardO == 1", "tap-instance OptionXButtonO"},
    {"quests", "tap 137 489", "global.QuestBoardKey == 1", "tap-instance XButtonO_Quest"},
};

// With the board open over the waiting attack for 25 seconds the attack
// still waits, held; closed again, a tap on the open map lets it run; the
// board opened over the running countdown stops its clock for another 25
// seconds; closed, it runs on and is beaten by a tap on France as ever.
std::string BoardOverTheAttack(const Board& b) {
  const std::string open = std::string(b.open) + "\nframes 1\nexpect " + b.flag + "\n";
  const std::string close = std::string(b.close) + "\nframes 2\nexpect global.MenuKey == 0\n";
  return FranceAttackedAtTurnTwo() + open + R"(expect global.HoldingKey == 1
frames 750
expect global.WaitingKey == 1
expect global.AttackCountryV == Belgium
expect count NoticeBoardO == 0
expect global.HoldingKey == 1
)" + AttackLeft("==", 450) +
         close + R"(expect global.HoldingKey == 1
frames 30
)" + AttackLeft("==", 450) + R"(tap 60 300
frames 60
expect global.HoldingKey == 0
)" + AttackLeft("<=", 390) +
         AttackLeft(">=", 380) + open + R"(frames 750
expect global.WaitingKey == 1
expect global.AttackCountryV == Belgium
expect count NoticeBoardO == 0
)" + AttackLeft("<=", 390) +
         AttackLeft(">=", 378) + close + R"(frames 30
)" + AttackLeft("<=", 360) + R"(tap-country France
frames 2
expect global.WaitingKey == 0
expect country France CapitalCountryV == France
expect global.GameOverKey == 0
)";
}

TEST(CountdownsUnderBoards, ABoardOverAnAttackNeitherEndsItsHoldNorLetsItRun) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.name);
    const mapt::ScratchDir save("save");
    const mapt::RunResult r =
        mapt::RunScriptText(save.path(), BoardOverTheAttack(b), std::string(b.name) + ".txt", 1);
    EXPECT_EQ(r.status, 0) << r.out;
  }
}

// A prepared save, France ruling Belgium at turn 3, continued by START;
// ATTACK_RATE is the option "Attack Level" it holds.
std::string FranceAndBelgium(const mapt::ScratchDir& save, const std::string& attackRate) {
  std::string text = mapt::ReadFile(fs::path(ORVANE_TEST_DIR) / "fixtures" / "france_belgium_Orvane.ini");
  const std::string end = "; end of store";
  text.insert(text.find(end), "[OrvaneValue]\nAttackRateV=" + attackRate + "\n\n");
  std::ofstream(save / "Orvane.ini") << text;
  return mapt::TitleScript() + R"(tap-instance StartO
until room == room0 200
frames 3
expect global.GameStartKey == 1
expect country Belgium CapitalCountryV == France
)";
}

struct Threat {
  const char* name;
  const char* attackRate;  // every rolled capital attacks, or none does
  const char* runs;        // the countdown's flag
  const char* left;        // its frames left
  const char* land;        // the land to tap
  const char* who;         // what names the threat
};

const Threat kThreats[] = {
    {"attack", "1", "global.WaitingKey", "attackFramesLeft", "France", "global.AttackCountryV == Italy"},
    {"revolt", "0", "global.RevoltingKey", "revoltFramesLeft", "Belgium", "global.RevoltingCountryV == Belgium"},
};

// Management, Technology Tree, a while in the tree room, and the arrow back.
const char* kTreeVisit = R"(tap 203 489
frames 2
tap 195 406
frames 2
expect room == TechTreeRoom
frames 300
tap-instance TechExitButtoO
until room == room0 10
frames 3
)";

// The countdown, held, goes to the tree and comes back held at its full
// length with its compass; let run, it goes to the tree again and comes
// back with the frames it had (the tree room's own 300 frames and the taps
// there taken from none); it then runs on and is beaten by a tap in time.
std::string TreeVisitsDuring(const Threat& t) {
  const std::string left = std::string("expect instance AISystemO 0 ") + t.left + " ";
  const std::string runs = std::string("expect ") + t.runs + " == 1\n";
  const std::string who = std::string("expect ") + t.who + "\n";
  return std::string("tap-instance EndTurnO\nuntil ") + t.runs + " == 1 6000\nframes 10\n" + who +
         "expect global.HoldingKey == 1\n" + left + "== 450\n" + kTreeVisit + runs + who +
         "expect global.HoldingKey == 1\nexpect count CompassO == 1\n" + left + "== 450\n" +
         "tap 60 300\nframes 60\nexpect global.HoldingKey == 0\n" + left + "<= 390\n" + left + ">= 380\n" +
         kTreeVisit + runs + who + "expect global.HoldingKey == 0\n" + left + "<= 390\n" + left + ">= 374\n" +
         "frames 30\n" + left + "<= 360\n" + "tap-country " + t.land + "\nframes 2\n" + "expect " + t.runs +
         " == 0\nexpect country " + t.land + " CapitalCountryV == France\n";
}

TEST(CountdownsAcrossRooms, AVisitToTheTreeFindsTheCountdownWhereItWas) {
  for (const Threat& t : kThreats) {
    SCOPED_TRACE(t.name);
    const mapt::ScratchDir save("save");
    const std::string script = FranceAndBelgium(save, t.attackRate) + TreeVisitsDuring(t);
    const mapt::RunResult r = mapt::RunScriptText(save.path(), script, std::string(t.name) + ".txt", 3);
    EXPECT_EQ(r.status, 0) << r.out;
  }
}

}  // namespace
