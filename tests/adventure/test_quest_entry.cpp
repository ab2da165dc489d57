// An adventure reached like a player: a kind-3 quest put on the list by the
// script command, accepted on the quest board, its land tapped, the opening
// dialogue tapped away, the monsters tapped down and a right door opened,
// then back on the map. And one left alone until it fails.
#include <gtest/gtest.h>

#include "../map/running_game.h"
#include "adventure/adventure_room.h"
#include "engine/engine.h"

namespace {

class QuestEntry : public mapt::RunningGame {
 protected:
  void enterByQuest() {
    g().WillV = 1e6;
    ASSERT_TRUE(s.run("add-quest 3 France\nframes 1\ntap 137 489\nframes 2\nexpect count QuestBoardO == 1\n"
                      "tap 320 180\nuntil global.QuestWaitingKey == 1 10\ntap-country France\n"
                      "until room == AdventureRoom 10\nframes 1"));
  }
  void tapDialogueAway() {
    for (int i = 0; i < 6 && g().DialogueKey == 1; ++i) ASSERT_TRUE(s.run("frames 16\ntap 170 206\nframes 1"));
    ASSERT_EQ(g().DialogueKey, 0);
  }
  std::string at(const AdventureMonO& m) { return std::to_string(m.RestX) + " " + std::to_string(m.RestY); }
  eng::Engine& e() { return s.engine(); }
};

TEST_F(QuestEntry, AScriptCommandRefusesAnUnknownQuestOrLand) {
  EXPECT_FALSE(s.run("add-quest 9999 France"));
  EXPECT_FALSE(s.run("add-quest 3 Atlantis"));
  EXPECT_FALSE(s.run("add-quest 13 France Pagoda"));
  EXPECT_TRUE(s.run("add-quest 13 France Walls"));
  EXPECT_EQ(g().Quests.QuestBuildingIndexL.front(), "Walls");
  EXPECT_EQ(g().Quests.QuestsIDL.front(), 13);
  // The refused lines left the list as it was: one quest more, not three.
  EXPECT_EQ(g().Quests.QuestsIDL.size(), g().Quests.QuestBuildingIndexL.size());
}

TEST_F(QuestEntry, AKindThreeQuestRunsToSuccessAndBack) {
  enterByQuest();
  EXPECT_EQ(g().DialogueKey, 1) << "the quest's opening text";
  const double hp = g().Adventure.MainKingHpV;
  s.frames(60);
  EXPECT_EQ(g().Adventure.MainKingHpV, hp) << "no strike while the dialogue is open";
  tapDialogueAway();
  for (int i = 0; i < 400 && e().count("AdventureMonO") > 0; ++i)
    ASSERT_TRUE(s.run("tap " + at(*e().get<AdventureMonO>(e().first<AdventureMonO>()))));
  ASSERT_TRUE(s.run("until count DeadMonO == 0 60"));
  const double exp = g().Adventure.MainKingExperienceV;
  for (int round = 0; round < 2 && e().count("AdventureSuccessBoardO") == 0; ++round) {
    for (eng::Handle h : e().all("DoorO")) {
      auto* d = e().get<DoorO>(h);
      if (d->Odd() || d->ChestOpenKey == 1) continue;
      ASSERT_TRUE(s.run("tap " + std::to_string(d->x) + " " + std::to_string(d->y)));
      break;
    }
    // A closing text: tapped away, then the SUCCESS board.
    if (g().DialogueKey == 1) tapDialogueAway();
  }
  ASSERT_TRUE(s.run("until count AdventureSuccessBoardO == 1 5"));
  auto* board = e().get<AdventureSuccessBoardO>(e().first<AdventureSuccessBoardO>());
  EXPECT_EQ(board->Result, 1);
  EXPECT_EQ(g().Adventure.MainKingExperienceV, exp + 200);
  ASSERT_TRUE(s.run("frames 31\ntap 170 200\nuntil room == room0 5\nframes 2"));
  EXPECT_EQ(s.engine().ini().readString("OrvaneExp", "Exp", "-"), eng::NumberText(g().Adventure.MainKingExperienceV));
}

TEST_F(QuestEntry, LeftAloneTheAdventureFails) {
  enterByQuest();
  tapDialogueAway();
  ASSERT_TRUE(s.run("until count AdventureSuccessBoardO == 1 4000"));
  EXPECT_EQ(e().get<AdventureSuccessBoardO>(e().first<AdventureSuccessBoardO>())->Result, 0);
  ASSERT_TRUE(s.run("frames 31\ntap 170 200\nuntil room == room0 5\nframes 2"));
  EXPECT_GT(g().Adventure.MainKingHpV, 0) << "restored on the map";
}

}  // namespace
