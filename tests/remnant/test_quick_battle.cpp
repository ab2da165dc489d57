// The dormant on-map quick battle: the duel judgment and its formulas, the
// board's cards, castle and particles.
#include <gtest/gtest.h>

#include "data/global.h"
#include "remnant/quick_battle.h"

namespace {

using namespace remnant;

// Atria (attacking) and the capital Dova holding Corin; every general of
// level 1 with attack, hit points and luck 10.
struct Lands {
  Global g;
  // Defaults give two generals a side and a castle of 1, so a row overrides just what it varies.
  Lands(std::vector<std::string> attackers = {"Atria", "Bel"}, std::vector<std::string> defenders = {"Dova", "Esk"},
        double castle = 1) {
    const char* names[] = {"Atria", "Bel", "Corin", "Dova", "Esk"};
    for (int r = 0; r < 5; ++r) {
      CountryRow& row = g.OrvaneGameInforG[r];
      row.CountryNameV = names[r];
      // Corin is the one country whose capital is another row. An attack on Corin therefore has to
      // be followed to Dova, where the defender list and the castle points are set below.
      row.CapitalCountryV = r == 2 ? "Dova" : names[r];
      row.UnitV = 0;
      row.LvV = 1;
      row.AttackV = row.HpV = row.LuckV = 10;
      row.MapV = 2;
    }
    g.CountryNumberV = 5;
    g.OrvaneGameInforG[0].UnitsOrderBattleL = attackers;
    g.OrvaneGameInforG[3].UnitsOrderBattleL = defenders;
    // The castle sits on the capital's row, not on Corin's, so reading it from the attacked
    // country itself would miss the value under test.
    g.OrvaneGameInforG[3].CastleHpV = castle;
  }
};

TEST(QuickBattleFormulas, JobsTerrainAndTheDuelChance) {
  // The largest of the three values picks the job and a tie goes to the earlier one: 5, 5, 5 gives
  // Ta, and 1, 5, 5 gives A.
  const std::pair<std::array<double, 3>, const char*> jobs[] = {
      {{5, 5, 5}, "Ta"}, {{1, 5, 5}, "A"}, {{1, 2, 5}, "Th"}, {{6, 5, 1}, "Ta"}};
  for (const auto& [s, job] : jobs) EXPECT_EQ(JobSc(s[0], s[1], s[2]), job);
  // Each triple is a unit's terrain, the ground it stands on and the expected factor. The 9 and 3
  // pair, like 1 and 4, is checked both ways round because it must give 0.5 in either direction.
  const std::array<double, 3> terrain[] = {{2, 2, 2}, {6, 2, 2}, {9, 3, 0.5}, {3, 9, 0.5}, {1, 4, 0.5},
                                           {4, 1, 0.5}, {5, 1, 2}, {2, 3, 1}, {10, 1, 2}};
  for (const auto& t : terrain) EXPECT_EQ(MapSc(t[0], t[1]), t[2]) << t[0] << " on " << t[1];

  struct Row {
    const char* name;
    DuelUnit a, d;
    double ground, p;
  };
  const DuelUnit even{1, 2, 10, 10, 10, "Swordsmen"};
  // With like terrain on both sides, a rate F counted twice gives the chance F x F / (F x F + 1).
  // So 0.5 gives 0.25 / 1.25 = 0.2, 2.5 gives 6.25 / 7.25, and 1 gives an even 0.5. Two empty
  // units would divide 0 by 0, so that case must come out as 0.5 rather than NaN.
  const Row rows[] = {
      {"equal stats and terrain", even, even, 2, 0.5},
      {"attacker's job Ta against A: F 0.5 twice", {1, 2, 10, 5, 5, "x"}, {1, 2, 5, 10, 5, "x"}, 2, 0.25 / 1.25},
      {"class 1 against 3: F 2.5 twice", {1, 2, 10, 10, 10, "1"}, {1, 2, 10, 10, 10, "3"}, 2, 6.25 / 7.25},
      {"classes outside 1 to 3 keep the job rate", {1, 2, 10, 5, 5, "1"}, {1, 2, 5, 10, 5, "Archers"}, 2,
       0.25 / 1.25},
      {"attacker at home, defender on 0.5 ground", {1, 6, 10, 10, 10, "x"}, {1, 9, 10, 10, 10, "x"}, 3, 1.0 / 1.5},
      {"two units of no strength: even", {}, {}, 2, 0.5},
  };
  for (const Row& r : rows) {
    QuickBattle q;
    // UnitJudgSc takes the ground from the battle, not from either unit, so it must be set before
    // the call.
    q.GroundMapV = r.ground;
    EXPECT_DOUBLE_EQ(UnitJudgSc(q, r.a, r.d), r.p) << r.name;
  }
}

struct JudgeRow {
  const char* name;
  std::vector<std::string> attackers, defenders;
  double castle;
  // The list can be shorter than the number of duels: a single value serves both duels of the
  // first two rows.
  std::vector<double> draws;
  std::vector<double> results;
  double victory, attackLeft, countryLeft;
};

TEST(QuickBattleJudgment, EveryAttackerMeetsEveryDefenderWhileCountsLast) {
  // A duel is won when the draw is below the chance, which is 0.5 between these equal generals. In
  // the third row 0.99 loses and leaves one attacker, then two draws of 0 remove both defenders.
  // That one survivor beats a castle of 0, but in the fourth row 1 is not above 1, so the capital
  // holds although its defenders are gone.
  const JudgeRow rows[] = {
      {"two wins take the capital", {"Atria", "Bel"}, {"Dova", "Esk"}, 1, {0}, {1, 1}, 1, 2, 0},
      {"two losses end it", {"Atria", "Bel"}, {"Dova", "Esk"}, 1, {0.99}, {0, 0}, 0, 0, 2},
      {"the counts carry the losses", {"Atria", "Bel"}, {"Dova", "Esk"}, 0, {0.99, 0, 0}, {0, 1, 1}, 1, 1, 0},
      {"a survivor no stronger than the castle", {"Atria", "Bel"}, {"Dova", "Esk"}, 1, {0.99, 0, 0}, {0, 1, 1}, 0, 1, 0},
      {"no defenders: more units than castle points", {"Atria"}, {}, 0, {}, {}, 1, 1, 0},
      {"no defenders, a castle of 1", {"Atria"}, {}, 1, {}, {}, 0, 1, 0},
      {"no attackers never win", {}, {"Dova"}, 0, {}, {}, 0, 0, 1},
      {"p 0.5 exactly is a loss", {"Atria"}, {"Dova"}, 0, {0.5}, {0}, 0, 0, 1},
  };
  for (const JudgeRow& r : rows) {
    Lands lands(r.attackers, r.defenders, r.castle);
    QuickBattle q;
    Draws d(r.draws);
    BattleJudgmentScCopy(q, lands.g, "Atria", "Corin", d);
    EXPECT_EQ(q.AttackResultL, r.results) << r.name;
    EXPECT_EQ(q.VictoryKey, r.victory) << r.name;
    EXPECT_EQ(q.AttackHpV, r.attackLeft) << r.name;
    EXPECT_EQ(q.CountryHpV, r.countryLeft) << r.name;
    // Every row of Lands has terrain 2, so this proves that the ground was filled in, not which
    // country supplied it.
    EXPECT_EQ(q.GroundMapV, 2) << r.name;
  }
}

TEST(QuickBattleJudgment, AWonAttackOnThePlayerEndsThisBattlesGameOnly) {
  Lands lands;
  QuickBattle q;
  // The attacked country is the player's own, which is what turns a won attack into the end of the
  // game.
  q.MyCountryV = "Corin";
  Draws d(std::vector<double>{0});
  BattleJudgmentScCopy(q, lands.g, "Atria", "Corin", d);
  EXPECT_EQ(q.VictoryKey, 1);
  EXPECT_EQ(q.GameOverKey, 1);
  EXPECT_EQ(q.MyBattleTurnKey, 3);
  EXPECT_EQ(lands.g.GameOverKey, 0) << "the live flags are never written";
  EXPECT_EQ(lands.g.Turn.MyBattleTurnKey, 0);
  // A name without a country row must leave the battle as it was created: no duel is fought and no
  // victory is set.
  QuickBattle unknown;
  BattleJudgmentScCopy(unknown, lands.g, "Atria", "Nowhere", d);
  EXPECT_TRUE(unknown.AttackResultL.empty());
  EXPECT_EQ(unknown.VictoryKey, 0);
}

TEST(QuickBattleJudgment, GeneralsWithoutDataUseTheBaseCountry) {
  Lands lands;
  // A UnitV of -1 marks a general without data of its own; Lands gives the others 0.
  lands.g.OrvaneGameInforG[1].UnitV = -1;
  lands.g.OrvaneGameInforG[1].LvV = 3;
  QuickBattle q;
  q.BasicCountryV = "Esk";
  lands.g.OrvaneGameInforG[4].AttackV = 7;
  lands.g.OrvaneGameInforG[4].ClassIndexV = "2";
  const DuelUnit u = DuelUnitOf(lands.g, q, "Bel");
  // The base country lends its attack of 7, but the level stays the general's own: 7 x 3 = 21.
  // With Esk's level of 1 it would be 7.
  EXPECT_EQ(u.AttackV, 21);
  EXPECT_EQ(u.ClassIndexV, "2");
  EXPECT_EQ(DuelUnitOf(lands.g, q, "Nowhere").AttackV, 0);
}

TEST(QuickBattleBoard, CardsCastleResultAndParticles) {
  Lands lands;
  QuickBattle q;
  q.MyCountryV = "Atria";
  // Draws of 0 win both duels, and the won battle is one of the conditions for the burning castle
  // below.
  Draws d(std::vector<double>{0});
  Board b = AttackBoardCreate(q, lands.g, "Corin", d, 340, 605, 170, 200);
  ASSERT_EQ(b.cards.size(), 4u);
  // Attackers fill cards 0 and 1, defenders 2 and 3. The second card of each side lies 150 to the
  // left or right of the board's x of 170.
  EXPECT_EQ(b.cards[1].x, 170 - 150);
  EXPECT_EQ(b.cards[1].AttackUintKey, 1);
  EXPECT_EQ(b.cards[3].x, 170 + 150);
  EXPECT_EQ(b.cards[3].y, 328);
  EXPECT_EQ(b.castleX, 300);
  EXPECT_EQ(q.CHpV, 1);
  // The castle burns only for a won battle, a fallen castle and a living attacker.
  CastleStep(q, b, b.cards[0]);
  EXPECT_FALSE(b.castleBurning) << "the castle still has hit points";
  // The board works on the battle's own count of castle points, so lowering it here stands for the
  // castle's fall without touching the country row.
  q.CHpV = 0;
  CastleStep(q, b, b.cards[2]);
  EXPECT_FALSE(b.castleBurning) << "a defender's card";
  KillingSc(q, b.cards[0]);
  CastleStep(q, b, b.cards[0]);
  EXPECT_FALSE(b.castleBurning) << "a card marked killed";
  EXPECT_EQ(q.AttackOrderV, 1);
  CastleStep(q, b, b.cards[1]);
  EXPECT_TRUE(b.castleBurning);
  AttackBoardStep(q);
  EXPECT_EQ(q.resultBoards, 1);
  AttackBoardRelease(q);
  // The release and the further step both come while the result board is open, and the count of
  // boards must stay at 1.
  AttackBoardStep(q);
  EXPECT_EQ(q.resultBoards, 1) << "a tap while the result board is open does nothing";
  Particle p;
  int frames = 0;
  // The cap of 1000 frames keeps a particle that fails to die from hanging the test; the count
  // check then reports it.
  while (p.alive && frames < 1000) {
    ParticleStep(p, true);
    ++frames;
  }
  EXPECT_EQ(frames, 350);
  Particle q2;
  // With false as its second argument a single step removes even a fresh particle.
  ParticleStep(q2, false);
  EXPECT_FALSE(q2.alive);
}

}  // namespace
