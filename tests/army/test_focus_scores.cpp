// Focus scores: the duel table for two armies locked on each other, no
// score for a one-sided fight, a castle score kept, and the pick of at most
// three armies that never takes a score of 0.
#include <gtest/gtest.h>

#include "../battle/battle_fixture.h"
#include "army/focus_scores.h"

namespace {

using namespace army;

TEST(FocusDuel, RankTableForArmiesLockedOnEachOther) {
  struct Row {
    const char* name;
    double boss, targetBoss, score;
  } rows[] = {
      {"main vs main", 0, 0, 6},       {"main vs line", 0, 1, 3},   {"main vs second", 0, 2, 5},
      {"line vs main", 1, 0, 3},       {"line vs line", 1, 1, 1},   {"line vs third", 1, 3, 2},
      {"second vs main", 2, 0, 5},     {"third vs line", 3, 1, 2},  {"second vs third", 2, 3, 4},
  };
  for (const Row& r : rows) EXPECT_EQ(FocusSc2(0, r.boss, r.targetBoss, true), r.score) << r.name;
}

TEST(FocusDuel, OneSidedFightsAndCastleScoresStay) {
  EXPECT_EQ(FocusSc2(0, 0, 0, false), 0) << "its target fights another army";
  EXPECT_EQ(FocusSc2(7, 1, 1, true), 7) << "a castle score of 7 stays";
  EXPECT_EQ(FocusSc2(12, 0, 0, true), 12);
  EXPECT_EQ(FocusSc2(6, 1, 1, true), 1) << "a duel score below 7 is rescored";
  EXPECT_EQ(FocusSc1(0), 12);
  EXPECT_EQ(FocusSc1(1), 7);
  EXPECT_EQ(FocusSc1(3), 3);
}

TEST(FocusSelection, AtMostThreeArmiesAndNoScoreOfZero) {
  struct Row {
    const char* name;
    std::vector<double> scores;
    std::vector<int> picked;
  } rows[] = {
      {"nothing scored", {0, 0, 0}, {}},
      {"zeros never enter", {0, 3, 0, 2}, {1, 3}},
      {"the fourth above the threshold replaces the lowest", {2, 5, 3, 4}, {3, 1, 2}},
      {"a fourth at or below the threshold stays out", {5, 6, 3, 2, 3}, {0, 1, 2}},
      {"castle attackers", {12, 7, 7, 12}, {0, 3, 2}},
      {"duels and castles", {1, 1, 1, 12, 7, 6, 2}, {3, 4, 6}},
      {"a castle attacker replacing a lower score while the lowest stood at 7 or more", {1, 7, 7, 9, 7}, {3, 4, 2}},
  };
  for (const Row& r : rows) {
    std::vector<FocusArmy> armies;
    for (std::size_t i = 0; i < r.scores.size(); ++i) armies.push_back({static_cast<int>(i), r.scores[i]});
    FocusSelection s;
    FocusSc3(s, armies);
    EXPECT_LE(s.ArmyInteractionIDL.size(), 3u) << r.name;
    EXPECT_EQ(s.ArmyInteractionIDL, r.picked) << r.name;
    for (int id : s.ArmyInteractionIDL) EXPECT_GT(r.scores[static_cast<std::size_t>(id)], 0) << r.name;
  }
}

// A seeded battle: the duel scores change each strike and nothing reads
// them, so a battle (2000 frames or to its end) whose scores are overwritten after every frame with a
// value the rule never gives ends the same.
struct FocusBattle : battlet::BattleRoom {
  void TestBody() override {}
  struct End {
    int frames = 0;
    double victory = -1;
    std::vector<double> hp;
    double bestScore = 0;
  };
  End fight(bool overwrite) {
    SetUp();
    enter({.troops = 300, .people = 500, .enemyTroops = 300, .lands = 4});
    deployCommanderAndStart();
    End end;
    while (g().Battle.VictoryBoardKey != 1 && end.frames < 2000) {
      frames(1);
      ++end.frames;
      for (const HandleList* side : {&g().Battle.ArmyAllOL, &g().Battle.EnemyAllOL})
        for (eng::Handle h : *side)
          if (ArmyO* a = army(h)) {
            EXPECT_TRUE(a->ArmyInteractionScoreV == 6.5 || (a->ArmyInteractionScoreV >= 0 && a->ArmyInteractionScoreV <= 6));
            end.bestScore = std::max(end.bestScore, a->ArmyInteractionScoreV == 6.5 ? 0 : a->ArmyInteractionScoreV);
            if (overwrite) a->ArmyInteractionScoreV = 6.5;
          }
    }
    end.victory = g().VictoryKey;
    for (const HandleList* side : {&g().Battle.ArmyAllOL, &g().Battle.EnemyAllOL})
      for (eng::Handle h : *side)
        if (ArmyO* a = army(h)) end.hp.push_back(a->HpV);
    return end;
  }
};

TEST(FocusInBattle, ScoresChangeEachStrikeAndNothingReadsThem) {
  FocusBattle plain, overwritten;
  const FocusBattle::End a = plain.fight(false);
  const FocusBattle::End b = overwritten.fight(true);
  EXPECT_GT(a.bestScore, 0) << "melee strikes scored";
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.victory, b.victory);
  EXPECT_EQ(a.hp, b.hp);
}

}  // namespace
