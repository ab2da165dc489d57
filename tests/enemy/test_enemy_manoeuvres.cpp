// The enemy commanders' manoeuvre points: clamps, flank steps, the archers'
// stand-off point, the cavalry's detour and the step aside, as tables.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "enemy/enemy_manoeuvre.h"

namespace {

using enemy::Point;

constexpr double kTop = 160, kBottom = 400;
const enemy::Band kBand{kTop, kBottom};

void ExpectPoint(Point got, Point want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

TEST(EnemyManoeuvre, GoalsAreClampedToTheField) {
  struct Row { Point in, out; } rows[] = {
      {{20, 300}, {26, 300}},            {{330, 300}, {324, 300}},
      {{100, kTop - 10}, {100, kTop + 16}}, {{100, kBottom + 5}, {100, kBottom - 16}},
      {{26, kTop + 16}, {26, kTop + 16}},   {{200, 272}, {200, 272}},
  };
  for (const Row& r : rows) ExpectPoint(enemy::ClampGoal(r.in, kBand), r.out, "clamp");
  // A band too narrow for its margins still gives one y.
  EXPECT_EQ(enemy::ClampGoalY(0, {260, 280}), 276);
}

TEST(EnemyManoeuvre, RearAngleIsTheUnsignedTurnFromTheFacing) {
  struct Row { double facing; Point b; double theta; } rows[] = {
      {0, {110, 100}, 0},    {0, {90, 100}, 180},  {0, {100, 90}, 90},   {0, {100, 110}, 90},
      {350, {110, 100}, 10}, {10, {110, 100}, 10}, {90, {100, 110}, 180}, {180, {100, 90}, 90},
  };
  for (const Row& r : rows) EXPECT_NEAR(enemy::RearAngle({100, 100}, r.facing, r.b), r.theta, 1e-9) << r.facing;
}

TEST(EnemyManoeuvre, DetourAnglesAndArming) {
  struct Row { double theta, delta; bool armed; } rows[] = {
      {0, 40, false},    {29.9, 40, false},  {30, 80, false},   {59.99, 80, false}, {60, 120, false},
      {90, 160, false},  {120, 200, false},  {149.9, 200, false}, {150, 180, false}, {165, 180, false},
      {165.5, 180, true}, {180, 180, true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(enemy::DetourAngle(r.theta), r.delta) << r.theta;
    // P at the field's middle facing east: the waypoint 64 away at the detour angle.
    const enemy::Detour w = enemy::DetourPoint({180, 280}, 0, r.theta, kBand);
    const double f = r.delta * std::numbers::pi / 180;
    ExpectPoint(w.at, {180 + 64 * std::cos(f), 280 - 64 * std::sin(f)}, "waypoint");
    EXPECT_EQ(w.armed, r.armed) << r.theta;
  }
  EXPECT_FALSE(enemy::RearChargeStarts(170));
  EXPECT_TRUE(enemy::RearChargeStarts(170.5));
}

TEST(EnemyManoeuvre, StandOffPointAndItsEdgeCorrections) {
  struct Row { Point q, out; } rows[] = {
      {{20, 300}, {38, 296}},                      // left edge, below the middle
      {{20, 250}, {38, 254}},                      // left edge, above the middle
      {{330, 300}, {326, 296}},                    // right edge
      {{340, 250}, {326, 264}},
      {{100, kTop + 24}, {104, kTop + 28}},        // top edge, on either side of the field
      {{300, kTop + 24}, {304, kTop + 28}},
      {{100, kBottom - 24}, {104, kBottom - 28}},
      {{200, 300}, {200, 300}},                    // inside: unchanged
  };
  for (const Row& r : rows) ExpectPoint(enemy::EdgeCorrection(r.q, kBand), r.out, "edge");
  // The right-edge correction is then clamped by the order.
  EXPECT_EQ(enemy::ClampGoalX(enemy::EdgeCorrection({330, 300}, kBand).x), 324);
  // At range 100 from P on the line toward the archer.
  ExpectPoint(enemy::StandOffPoint({200, 280}, {200, 380}, 100, kBand), {204, kBottom - 28}, "range, at the bottom edge");
  ExpectPoint(enemy::StandOffPoint({150, 280}, {300, 280}, 100, kBand), {250, 280}, "range");
  ExpectPoint(enemy::StandOffPoint({150, 280}, {160, 280}, 100, kBand), {250, 280}, "backs away");
  // An archer standing on the commander's last seen point: that point, no NaN.
  const Point on = enemy::StandOffPoint({150, 280}, {150, 280}, 100, kBand);
  ExpectPoint(on, {150, 280}, "on the target");
}

TEST(EnemyManoeuvre, ShortOfAndStepAsideStayFinite) {
  ExpectPoint(enemy::ShortOf({0, 0}, {100, 0}, 24), {76, 0}, "short");
  ExpectPoint(enemy::ShortOf({0, 0}, {100, 0}, -4), {104, 0}, "beyond");
  ExpectPoint(enemy::ShortOf({50, 50}, {50, 50}, 96), {50, 50}, "on the target");
  ExpectPoint(enemy::StepAside({200, 280}, {220, 280}, 0, kBand), {184, 280}, "away from the dodge point");
  ExpectPoint(enemy::StepAside({30, 280}, {40, 280}, 0, kBand), {26, 280}, "clamped");
  ExpectPoint(enemy::StepAside({200, 280}, {200, 280}, 0, kBand), {184, 280}, "on it: behind the facing");
}

// The flank steps: 36 beyond the end along the line, 36 behind the end army,
// then onto it. Line armies face east; the line runs down the screen.
TEST(EnemyManoeuvre, FlankStepsAndTheOutwardDirection) {
  enemy::LineEnd first;   // first end at (120, 200), next army below it
  first.at = {120, 200};
  first.hasNext = true;
  first.next = {120, 240};
  first.NextAngleV = 270;
  enemy::LineEnd last;    // last end at (120, 280), previous army above it
  last.at = {120, 280};
  last.hasPrev = true;
  last.prev = {120, 240};
  last.OldAngleV = 90;
  last.NextAngleV = 45;   // left over from an army that stood after it once
  enemy::LineEnd alone;
  alone.at = {120, 280};
  alone.NextAngleV = 10;
  alone.OldAngleV = 20;
  struct Row { const enemy::LineEnd* end; bool mid; double outward; } rows[] = {
      {&first, true, 90},    // away from the next army: up
      {&last, false, 270},   // away from the previous army: down
      // The last end worked on as the first (the diagonal line): its NextAngleV
      // is stale; the direction from the previous army to it serves.
      {&last, true, 270},
      {&first, false, 90},   // the first end worked on as the last: from its next army to it
      {&alone, true, 90},    // alone: by its facing (east), across the line
      {&alone, false, 270},
  };
  for (const Row& r : rows) {
    const double o = enemy::OutwardDirection(*r.end, r.mid);
    EXPECT_NEAR(o, r.outward, 1e-9) << r.mid;
    const Point p0 = enemy::FlankStepPoint(0, *r.end, o);
    EXPECT_NEAR(std::hypot(p0.x - r.end->at.x, p0.y - r.end->at.y), 36, 1e-9);
  }
  ExpectPoint(enemy::FlankStepPoint(0, first, 90), {120, 164}, "step 0");
  ExpectPoint(enemy::FlankStepPoint(1, first, 90), {84, 200}, "step 1: behind");
  ExpectPoint(enemy::FlankStepPoint(2, first, 90), {120, 200}, "step 2: onto it");
  ExpectPoint(enemy::FlankStepPoint(0, last, enemy::OutwardDirection(last, true)), {120, 316}, "diagonal");
}

}  // namespace
