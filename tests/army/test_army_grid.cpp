// The battle frame's searches for armies near an army look only at the cells
// round it. They must find every army a walk over the whole side would, in
// the side list's order, wherever the armies stand and however they moved
// during the frame; and the line's melee search must look at the other
// side's line in the order the walk did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "../battle/battle_fixture.h"
#include "../build_kind.h"
#include "../enemy/enemy_harness.h"
#include "army/army_grid.h"

namespace {

// The order in which the walk looked at the other side's line: the middle
// third of the own line from the middle outwards, the rest from their end.
TEST(ArmyGrid, LineSearchRankIsTheWalksOrder) {
  for (int m = 1; m <= 25; ++m)
    for (int c = 1; c <= 25; ++c)
      for (int k = -1; k < c; ++k) {
        std::vector<int> seen(static_cast<std::size_t>(m), 0);
        for (int i = 0; i < m; ++i) {
          const double kk = k, cc = c;
          const int j = kk > cc / 3 && kk < 2 * cc / 3 ? CountMiddleSc(i, m) : kk < cc / 2 ? i : m - i - 1;
          ASSERT_GE(j, 0);
          ASSERT_LT(j, m);
          ++seen[static_cast<std::size_t>(j)];
          ASSERT_EQ(army::LineSearchRank(static_cast<std::size_t>(j), static_cast<std::size_t>(m), kk, cc),
                    static_cast<std::size_t>(i))
              << "m " << m << " c " << c << " k " << k << " i " << i;
        }
        for (int v : seen) ASSERT_EQ(v, 1);
      }
}

class ArmyGridLayout : public battlet::BattleRoom {};

// Armies on the field, at and beyond its edges, on one point, and one whose
// position is not a number: a search finds every army within its reach (and
// the one without a position), sorted by the side list, before and after an
// army moves and is filed again.
TEST_F(ArmyGridLayout, ASearchFindsEveryArmyInReach) {
  enter({.troops = 100, .enemyTroops = 100});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Spot { double x, y; };
  const Spot spots[] = {{100, 272}, {100, 272}, {131.9, 272}, {132, 272}, {0, 0},     {-200, 272},
                        {345, 600}, {1000, -50}, {180, 304}, {212, 240}, {160, 272}, {100, 303.99}};
  std::vector<eng::Handle> made;
  for (int side = 0; side < 2; ++side)
    for (const Spot& p : spots) made.push_back(MakeArmy(*s.game, side, 1, 1, "Warriors", "Warriors", p.x, p.y));
  army(made[3])->x = nan;  // one of each side without a position
  army(made[15])->y = nan;
  struct Query { double x, y, r; };
  const Query queries[] = {{100, 272, 0},  {100, 272, 32},   {100, 272, 31.99}, {132, 272, 0.1}, {0, 0, 1},
                           {-150, 272, 60}, {400, 700, 100}, {180, 272, 500},   {100, 272, -1},  {nan, 272, 10},
                           {100, 272, nan}, {100, 240, 32}};
  Game& game = *s.game;
  auto check = [&](const char* when) {
    ArmyGridState& grid = army::Grid(game);
    std::vector<int> found;
    for (int side = 0; side < 2; ++side) {
      const HandleList& all = side == 1 ? g().Battle.ArmyAllOL : g().Battle.EnemyAllOL;
      for (const Query& q : queries) {
        army::GridNear(grid, side, q.x, q.y, q.r, found);
        std::vector<eng::Handle> got;
        for (int i : found) got.push_back(grid.entries[side][static_cast<std::size_t>(i)].h);
        // Every army within reach, or without a position, is found...
        const bool everyone = !std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.r);
        for (eng::Handle h : all) {
          const ArmyO* a = army(h);
          const bool unplaced = !std::isfinite(a->x) || !std::isfinite(a->y);
          if (everyone || unplaced || std::hypot(a->x - q.x, a->y - q.y) <= q.r) {
            EXPECT_NE(std::find(got.begin(), got.end(), h), got.end())
                << when << ": side " << side << " army at " << a->x << "," << a->y << " query " << q.x << "," << q.y
                << " r " << q.r;
          }
        }
        // ... once, in the side list's order.
        std::vector<std::size_t> at;
        for (eng::Handle h : got) at.push_back(static_cast<std::size_t>(std::find(all.begin(), all.end(), h) - all.begin()));
        EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << when;
        EXPECT_EQ(std::adjacent_find(at.begin(), at.end()), at.end()) << when;
      }
    }
  };
  check("as filed");
  // Moved within the frame and filed again: found at the new place only.
  ArmyO& moved = *army(made[0]);
  moved.x = 300;
  moved.y = 500;
  army::GridMoved(game, moved);
  check("after a move");
  std::vector<int> found;
  army::GridNear(army::Grid(game), 0, 100, 272, 5, found);
  for (int i : found) EXPECT_NE(army::Grid(game).entries[0][static_cast<std::size_t>(i)].h, made[0]);
  // An army that leaves the lists is gone from the next search.
  e().destroy(made[1]);
  army::GridNear(army::Grid(game), 0, 100, 272, 5, found);
  for (int i : found) EXPECT_NE(army::Grid(game).entries[0][static_cast<std::size_t>(i)].h, made[1]);
}

// An army that moves during its own step (here the band's clamp puts it
// back where it stood) is searched for where it then stands by the armies
// after it: the enemy commander beside that spot strikes it in the same frame.
TEST_F(ArmyGridLayout, AnArmyMovedInItsOwnStepIsFoundWhereItStands) {
  enter({.troops = 100, .enemyTroops = 100});
  for (eng::Handle h : HandleList(g().Battle.EnemyAllOL)) e().destroy(h);
  frames(1);
  g().Battle.BattleStartStepV = 5;
  // Stepped in this order: the first files everyone, then the moved army, then its neighbour.
  MakeArmy(*s.game, 0, 2, 2, "Warriors", "Warriors", 60, 420);
  const eng::Handle a = MakeArmy(*s.game, 1, 2, 2, "Warriors", "Warriors", 150, 272);
  const eng::Handle c = MakeArmy(*s.game, 0, 2, 3, "Warriors", "Warriors", 175, 272);
  frames(1);
  g().Battle.BattleStartStepV = 5;
  g().Battle.BattleStartKey = 1;
  frames(2);
  ASSERT_NE(army(a), nullptr);
  ASSERT_NE(army(c), nullptr);
  ASSERT_EQ(army(c)->AttackOID, a);
  // Between frames the army leaves the band: its own step puts it back.
  army(a)->x = 300;
  army(a)->y = 0;
  for (bool whole : {false, true}) {
    g().Battle.Grid.wholeSides = whole;
    army(c)->AttackOID = {};
    army(c)->OldAttackOID = {};
    army(c)->ShortAttackOnKey = 0;
    frames(1);
    EXPECT_DOUBLE_EQ(army(a)->x, 150);
    EXPECT_DOUBLE_EQ(army(a)->y, 272);
    EXPECT_EQ(army(c)->ShortAttackOnKey, 1) << (whole ? "whole sides" : "filed");
    EXPECT_EQ(army(c)->AttackOID, a) << (whole ? "whole sides" : "filed");
    army(a)->x = 300;
    army(a)->y = 0;
  }
}

std::uint64_t Mix(std::uint64_t h, double v) {
  std::uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return (h ^ b) * 1099511628211ull;
}

// Whole battles of the enemy harness, with melee, missiles, pushes, charges
// and the enemy's skills, played once with the filing and once with every
// search given the whole side: every army's position, pools, targets, keys
// and speed agree in every frame.
TEST(ArmyGrid, BattlesRunAsWithWholeSides) {
  struct Case {
    unsigned seed;
    int level;
    enemyt::Player player;
    int generals;
    double troops, enemyTroops;
  };
  const std::vector<Case> cases = buildkind::FullOr(
      std::vector<Case>{{1, 99, enemyt::Player::Advance, 3, 300, 300},
                        {3, 99, enemyt::Player::Hold, 3, 300, 300},
                        {4, 30, enemyt::Player::Advance, 2, 600, 900},
                        {6, 10, enemyt::Player::Advance, 1, 300, 600}},
      std::vector<Case>{{1, 99, enemyt::Player::Advance, 3, 300, 300}});
  const int maxFrames = buildkind::FullOr(3000, 600);
  for (const Case& c : cases) {
    std::vector<std::uint64_t> prints[2];
    int melee = 0;
    for (int whole = 0; whole < 2; ++whole) {
      enemyt::Battle b;
      enemyt::HarnessOptions o{.seed = c.seed, .level = c.level, .troops = c.troops, .enemyTroops = c.enemyTroops,
                               .player = c.player, .enemyGenerals = c.generals, .maxFrames = maxFrames};
      o.eachFrame = [&] {
        b.g().Battle.Grid.wholeSides = whole == 1;
        std::uint64_t h = 1469598103934665603ull;
        for (const HandleList* l : {&b.g().Battle.ArmyAllOL, &b.g().Battle.EnemyAllOL})
          for (eng::Handle a : *l)
            if (const ArmyO* v = b.s->engine().get<ArmyO>(a)) {
              for (double f : {v->x, v->y, v->HpV1, v->HpV2, v->speed, v->direction, v->imageAngle, v->ShortAttackOnKey,
                               v->LongAttackOnKey, v->ContactEnemyKey, v->AttackOnKey, v->LongAttackRangeV,
                               static_cast<double>(v->AttackOID.id), static_cast<double>(v->OldAttackOID.id),
                               v->SpecialSkillKey, v->SpecialSkillEndKey})
                h = Mix(h, f);
              melee += v->ShortAttackOnKey == 1;
            }
        prints[whole].push_back(h);
      };
      enemyt::HarnessReport r;
      ASSERT_TRUE(b.open(o, r));
      b.g().Battle.Grid.wholeSides = whole == 1;
      ASSERT_TRUE(b.fight(o, r));
    }
    EXPECT_GT(melee, 0) << "seed " << c.seed << ": the battle never came to melee";
    ASSERT_EQ(prints[0].size(), prints[1].size()) << "seed " << c.seed;
    for (std::size_t f = 0; f < prints[0].size(); ++f)
      ASSERT_EQ(prints[0][f], prints[1][f]) << "seed " << c.seed << ": armies differ first in frame " << f;
  }
}

}  // namespace
