// Attack and revolt countdowns that nothing but the player's own answer or
// their running out takes away, through the game binary driven by taps:
// a board opened over a waiting attack neither ends its hold nor lets it
// run unseen, and a visit to the technology tree during a countdown finds
// it, back on the map, where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "../map/map_fixture.h"
#include "../map/running_game.h"

namespace {

namespace fs = std::filesystem;

// TEXT with every @NAME@ of PAIRS replaced by its value.
std::string Fill(std::string text, std::initializer_list<std::pair<const char*, std::string>> pairs) {
  for (const auto& [name, value] : pairs) {
    const std::string key = std::string("@") + name + "@";
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  }
  return text;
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
expect instance AISystemO 0 attackFramesLeft == 450
)";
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
// still waits, held, and its closing is no release either; a tap on the
// open map then lets it run; the board opened over the running countdown
// stops its clock for another 25 seconds (the same attack, no battle
// fought); closed, it runs on and is beaten by a tap on France as ever.
const char* kBoardOverTheAttack = R"(@OPEN@
frames 1
expect @FLAG@
expect global.HoldingKey == 1
frames 750
expect global.WaitingKey == 1
expect global.AttackCountryV == Belgium
expect count NoticeBoardO == 0
expect global.HoldingKey == 1
expect instance AISystemO 0 attackFramesLeft == 450
@CLOSE@
frames 2
expect global.MenuKey == 0
expect global.HoldingKey == 1
frames 30
expect instance AISystemO 0 attackFramesLeft == 450
tap 60 300
frames 60
expect global.HoldingKey == 0
expect instance AISystemO 0 attackFramesLeft <= 390
expect instance AISystemO 0 attackFramesLeft >= 380
@OPEN@
frames 1
expect @FLAG@
frames 750
expect global.WaitingKey == 1
expect global.AttackCountryV == Belgium
expect count NoticeBoardO == 0
expect instance AISystemO 0 attackFramesLeft <= 390
expect instance AISystemO 0 attackFramesLeft >= 378
@CLOSE@
frames 2
expect global.MenuKey == 0
frames 30
expect instance AISystemO 0 attackFramesLeft <= 360
tap-country France
frames 2
expect global.WaitingKey == 0
expect country France CapitalCountryV == France
expect global.GameOverKey == 0
)";

TEST(CountdownsUnderBoards, ABoardOverAnAttackNeitherEndsItsHoldNorLetsItRun) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.name);
    const mapt::ScratchDir save("save");
    const std::string script = FranceAttackedAtTurnTwo() +
                               Fill(kBoardOverTheAttack, {{"OPEN", b.open}, {"FLAG", b.flag}, {"CLOSE", b.close}});
    const mapt::RunResult r = mapt::RunScriptText(save.path(), script, std::string(b.name) + ".txt", 1);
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

// The countdown comes, held. Management, Technology Tree, 10 seconds in the
// tree room and the arrow back: the same countdown, still held at its full
// length, with its compass. A tap on the map lets it run; to the tree and
// back again: it comes back running with the frames it had when the board
// opened, counts on, and is beaten by a tap on its land in time.
const char* kTreeVisitsDuring = R"(tap-instance EndTurnO
until @RUNS@ == 1 6000
frames 10
expect @WHO@
expect global.HoldingKey == 1
expect instance AISystemO 0 @LEFT@ == 450
@TREE@
expect @RUNS@ == 1
expect @WHO@
expect global.HoldingKey == 1
expect count CompassO == 1
expect instance AISystemO 0 @LEFT@ == 450
tap 60 300
frames 60
expect global.HoldingKey == 0
expect instance AISystemO 0 @LEFT@ <= 390
expect instance AISystemO 0 @LEFT@ >= 380
@TREE@
expect @RUNS@ == 1
expect @WHO@
expect global.HoldingKey == 0
expect instance AISystemO 0 @LEFT@ <= 390
expect instance AISystemO 0 @LEFT@ >= 374
frames 30
expect instance AISystemO 0 @LEFT@ <= 360
tap-country @LAND@
frames 2
expect @RUNS@ == 0
expect country @LAND@ CapitalCountryV == France
)";

const char* kTreeVisit = R"(tap 203 489
frames 2
tap 195 406
frames 2
expect room == TechTreeRoom
frames 300
tap-instance TechExitButtoO
until room == room0 10
frames 3)";

TEST(CountdownsAcrossRooms, AVisitToTheTreeFindsTheCountdownWhereItWas) {
  for (const Threat& t : kThreats) {
    SCOPED_TRACE(t.name);
    const mapt::ScratchDir save("save");
    const std::string script =
        FranceAndBelgium(save, t.attackRate) + Fill(kTreeVisitsDuring, {{"TREE", kTreeVisit},
                                                                        {"RUNS", t.runs},
                                                                        {"LEFT", t.left},
                                                                        {"WHO", t.who},
                                                                        {"LAND", t.land}});
    const mapt::RunResult r = mapt::RunScriptText(save.path(), script, std::string(t.name) + ".txt", 3);
    EXPECT_EQ(r.status, 0) << r.out;
  }
}

}  // namespace
