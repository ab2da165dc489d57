// While the computer countries play their half of the turn, the open running
// store holds their research as it happens; only the hand-back's save may
// commit it. What the player does meanwhile (the compass, the sold-out
// restore, the shop's switches, closing a board, a level-up in the tree
// room) writes the
// settings file at once and leaves the running store on disk as the turn
// was handed over. A game stopped in the half (the save folder copied as a
// kill leaves it) starts again from that turn and plays the half once; the
// game that goes on saves what the player did with the hand-back.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "economy/tables.h"
#include "running_game.h"

namespace {

namespace fs = std::filesystem;
using mapt::GameSession;

// Every computer country's technology levels, row by row.
std::vector<NumberList> ComputerLevels(const Global& g) {
  std::vector<NumberList> out;
  for (int r = 0; r < g.CountryNumberV; ++r)
    if (g.OrvaneGameInforG[r].CountryNameV != g.MyCountryV) out.push_back(g.OrvaneGameInforG[r].TechLvL);
  return out;
}

// How many computer countries' levels differ between two looks.
int Changed(const std::vector<NumberList>& before, const std::vector<NumberList>& now) {
  int n = 0;
  for (std::size_t i = 0; i < before.size() && i < now.size(); ++i) n += before[i] != now[i];
  return n + static_cast<int>(before.size() > now.size() ? before.size() - now.size() : now.size() - before.size());
}

// The save folder as a kill at this moment would leave it, in a folder of its own.
void CopySaves(const fs::path& from, const fs::path& to) {
  for (const auto& e : fs::directory_iterator(from))
    if (e.is_regular_file()) fs::copy_file(e.path(), to / e.path().filename());
}

// The first line where two stores differ, "" when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const std::size_t from = a.rfind('\n', at == 0 ? 0 : at - 1);
  const std::size_t start = from == std::string::npos ? 0 : from + 1;
  return b.substr(start, b.find('\n', start) - start) + " (was " + a.substr(start, a.find('\n', start) - start) + ")";
}

// The quest list of the half: one trade offer, sold out, its restore unused.
void SoldOutOffer(Global& g) {
  const auto& t = econ::EconomyTables(g);
  g.Quests.QuestsIDL = {1};
  g.Quests.QuestsCountryL = {g.MyCountryV};
  g.Quests.QuestSoldOutL = {1};
  g.Quests.QuestTradeCountryLL = {NameList{}};
  g.Quests.QuestBuildingIndexL = {"-1"};
  g.Quests.QuestTradeAllNumberL = {100};
  g.Quests.QuestChangeL1 = {static_cast<double>(t.resourceRecord("Wood"))};
  g.Quests.QuestChangeNumberL1 = {50};
  g.Quests.QuestChangeL2 = {static_cast<double>(t.resourceRecord("Meat"))};
  g.Quests.QuestChangeNumberL2 = {5};
  g.Quests.TradeUndoKey = 0;
}

struct HalfAction {
  const char* what;
  std::function<void(Global&)> before;  // set-up in the half, before the taps
  std::string taps;                     // played while the attack's countdown holds the half
  std::string settingsNow;              // checks of the settings file, at once
  std::string savedWithHandBack;        // checks of the running store, after the hand-back
};

const HalfAction kActions[] = {
    {"the compass, with the tutorial's step", [](Global& g) { g.NavigationKey = 12; },
     "tap-instance CompassO\nframes 1\nexpect global.DiamondV == 14\n",
     "expect ini OrvaneOpen.ini Velmorrow Diamond == 14\nexpect ini OrvaneOpen.ini Velmorrow NavigationKey == 13\n",
     ""},
    {"the sold-out restore on the quest board", SoldOutOffer,
     "tap 137 489\nframes 2\nexpect count QuestBoardO == 1\ntap 262 155\nframes 1\nexpect global.DiamondV == 14\n"
     "tap-instance XButtonO_Quest\nframes 2\nexpect count QuestBoardO == 0\n",
     "expect ini OrvaneOpen.ini Velmorrow Diamond == 14\n", ""},
    {"a shop switch and the shop closed", {},
     "tap 71 489\nframes 2\nexpect count SoundButtonO1 == 1\ntap-instance SoundButtonO1\nframes 1\n"
     "expect global.SoundOnKey == 0\ntap 305 406\nframes 2\nexpect global.ShopKey == 0\n",
     "expect ini OrvaneOpen.ini SoundOn SoundOn == 0\n", ""},
    {"the options board closed", {},
     "tap 137 425\nframes 2\nexpect global.MenuKey == 1\ntap 274 308\nframes 1\n"
     "expect global.RevoltingTimeV == 60\ntap 305 406\nframes 2\nexpect global.MenuKey == 0\n",
     "", "expect ini Orvane.ini OrvaneValue RevoltingTimeV == 60\n"},
    {"a level-up in the tree room", {},
     "tap-instance ManagementO\nframes 1\ntap-instance TechnologyTreeButtonO\nuntil room == TechTreeRoom 5\n"
     "frames 2\ntap-instance TechItemO 2 20 10\nframes 1\n"
     "tap-instance TechExitButtoO\nuntil room == room0 5\nframes 1\n",
     "", "expect ini Orvane.ini GameInfor_TechLvL FRA_2 == 2\n"},
};

TEST(ComputersHalf, WhatThePlayerDoesInItNeverCommitsTheHalfDoneTurn) {
  for (const HalfAction& a : kActions) {
    SCOPED_TRACE(a.what);
    GameSession s;
    ASSERT_TRUE(s.start("France"));
    s.engine().ini().flush();
    const std::string handedOver = mapt::ReadFile(s.dir / "Orvane.ini");
    const std::vector<NumberList> levels = ComputerLevels(s.g());
    // Every rolled capital attacks: the first attack's countdown holds the
    // half once every computer country has researched.
    s.g().AttackRateV = 1;
    ASSERT_TRUE(s.run("tap-instance EndTurnO\n"));
    ASSERT_TRUE(s.until([&] { return s.g().Turn.WaitingKey == 1; }, 3000));
    ASSERT_GT(Changed(levels, ComputerLevels(s.g())), 0) << "the half has researched";
    if (a.before) a.before(s.g());
    ASSERT_TRUE(s.run(a.taps));
    ASSERT_EQ(s.g().Turn.MyTurnKey, 0) << "still the computer's half";
    ASSERT_TRUE(s.run(a.settingsNow));
    s.engine().ini().flush();
    EXPECT_EQ(FirstDifference(handedOver, mapt::ReadFile(s.dir / "Orvane.ini")), "") << "the store on disk changed";

    // Stopped here and started again: the turn as it was handed over.
    {
      mapt::ScratchDir killed("killed");
      CopySaves(s.dir, killed.path());
      GameSession again(killed);
      again.open(5);
      ASSERT_TRUE(again.run(mapt::TitleScript() + "tap-instance StartO\nuntil room == room0 60\nframes 3\n"));
      EXPECT_EQ(again.g().TurnNumberV, 1);
      EXPECT_EQ(Changed(levels, ComputerLevels(again.g())), 0) << "countries holding research of the stopped half";
    }

    // Played on: the hand-back saves the half and what the player did in it.
    ASSERT_TRUE(s.run("countdowns answer\nuntil global.MyTurnKey == 1 6000\nframes 1\n"
                      "expect ini Orvane.ini TurnNumber TurnNumber == 2\n" + a.savedWithHandBack));
    EXPECT_NE(mapt::ReadFile(s.dir / "Orvane.ini"), handedOver);
  }
}

}  // namespace
