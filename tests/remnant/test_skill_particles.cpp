// The dormant skill particles: 2N + 1 records of ten values, the fan and its
// double offset on a straight launch, the arc's speed onto its target, the
// motion step (none at speed 0), the hit on the attack beat, and the walk.
#include <gtest/gtest.h>

#include <cmath>

#include "remnant/skill_particles.h"

namespace {

using namespace remnant;

// Builds a launch from (100, 300) at a unit 100 to the right. With UnitAttackKey at 1 the whole
// fan goes to SkillArmyID; a test that sets it to 0 supplies a list of targets instead.
SkillParticles Fan(double N, const std::string& trajectory) {
  SkillParticles s;
  s.ParticleNumberV = N;
  s.MotherID = {1, 100, 300};
  s.SkillArmyID = {2, 200, 300};  // due east: bearing 0
  s.UnitAttackKey = 1;
  s.ExpantionAngleV = 10;
  s.TrajectoryV = trajectory;
  s.BulletCountMaxV = 1;
  return s;
}

TEST(SkillParticles, ALaunchMakesTwoNPlusOneRecordsOfTenValues) {
  // The three sizes give 10, 30 and 50 values; at N 0 there is just the middle particle.
  for (double N : {0.0, 1.0, 2.0}) {
    SkillParticles s = Fan(N, "Line");
    Draws d(std::vector<double>{0.5});  // the -4..4 jitter draws 0
    ParticleGenerationSc(s, d);
    EXPECT_EQ(s.ParticleL.size(), static_cast<std::size_t>(10 * (2 * N + 1))) << "N " << N;
    EXPECT_EQ(s.LaunchKey, 1);
    EXPECT_DOUBLE_EQ(ParticleTimeStepSc(s), 1);
  }
}

TEST(SkillParticles, AStraightFanEntersItsOffsetTwice) {
  SkillParticles s = Fan(2, "Line");
  Draws d(std::vector<double>{0.5});
  ParticleGenerationSc(s, d);
  const double speed = 2 * std::pow(128 * 1 * 3, 0.3);
  for (int i = -2; i <= 2; ++i) {
    // Records lie one after another from the leftmost fan index, so index -2 starts at value 0 and
    // index 2 at value 40.
    const double* r = &s.ParticleL[static_cast<std::size_t>(10 * (i + 2))];
    // fmod keeps the sign of its input, so 720 is added to compare negative bearings. Index -2
    // enters 2 x 10 x -2 = -40, which reads as 320.
    const double dir = std::fmod(r[kPDirection] + 720, 360);
    EXPECT_NEAR(dir, std::fmod(2 * 10 * i + 720, 360), 1e-9) << "fan " << i;
    EXPECT_NEAR(r[kPSpeed], speed, 1e-9);
    // Even a straight particle carries the downward direction 270, but its acceleration of 0
    // leaves it without effect.
    EXPECT_EQ(r[kPADirection], 270);
    EXPECT_EQ(r[kPAcceleration], 0);
    EXPECT_EQ(r[kPTarget], 2);
    EXPECT_EQ(r[kPX], 100);
  }
}

TEST(SkillParticles, OneTargetPerParticleWithoutAFan) {
  SkillParticles s = Fan(1, "Line");
  s.UnitAttackKey = 0;
  // Each entry is a unit and its place, one for each of the three particles. Y grows downward, so
  // the unit at y 200 lies above the launcher at bearing 90 and the one at y 400 below it at 270.
  s.SkillEArmyOL = {{7, 100, 200}, {8, 200, 300}, {9, 100, 400}};
  Draws d(std::vector<double>{0.5});
  ParticleGenerationSc(s, d);
  const double want[3][2] = {{7, 90}, {8, 0}, {9, 270}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.ParticleL[10 * k + kPTarget], want[k][0]);
    EXPECT_NEAR(s.ParticleL[10 * k + kPDirection], want[k][1], 1e-9);
  }
}

TEST(SkillParticles, AnArcIsThrownAtTheSpeedThatReachesItsTarget) {
  SkillParticles s = Fan(0, "Parabola");
  s.IDirectionV = 45;
  Draws d(std::vector<double>{0.5});
  ParticleGenerationSc(s, d);
  // dx 100, dy 0, 45 degrees: s^2 = 0.1 x 100^2 / (2 x 100 x 1 x 0.5) = 10.
  EXPECT_NEAR(s.ParticleL[kPSpeed], std::sqrt(10.0), 1e-9);
  EXPECT_EQ(s.ParticleL[kPAcceleration], 0.1);

  SkillParticles back = Fan(0, "Parabola");
  // At 135 degrees the tangent is -1, so the sum above gives -10. Its root would be NaN, and the
  // launch must use 0 instead.
  back.IDirectionV = 135;  // thrown away from the target: no real speed
  ParticleGenerationSc(back, d);
  EXPECT_EQ(back.ParticleL[kPSpeed], 0);
}

TEST(SkillParticles, TheMotionStepTurnsTowardTheAccelerationAndSpeedZeroStays) {
  SkillParticles s = Fan(0, "Parabola");
  // The record starts with direction 0 and speed 2, pulled toward 270 by 0.1. The turn is 0.1 / 2
  // = 0.05 rad, about 2.9 degrees, which is why a speed of 0 has to be kept out of that division.
  s.ParticleL = {0, 0, 0, 2, 270, 0.1, 0, 0, 0, 2};
  ParticleMoveSc(s, 0);
  // sin(270 - 0) = -1: turned by -0.05 rad; cos = 0: speed kept.
  EXPECT_NEAR(s.ParticleL[kPDirection], -0.05 * 180 / 3.14159265358979323846, 1e-9);
  EXPECT_NEAR(s.ParticleL[kPSpeed], 2, 1e-12);
  EXPECT_EQ(s.ParticleL[kPMoved], 1);

  AttackBeat beat;
  SkillParticleCollisionSc(s, 0, beat);
  const std::vector<double> hit = s.ParticleL;
  ParticleMoveSc(s, 0);
  EXPECT_EQ(s.ParticleL, hit) << "a hit particle of speed 0 does not move";
  for (double v : s.ParticleL) EXPECT_TRUE(std::isfinite(v));
}

TEST(SkillParticles, AHitJumpsAnIdleOrWindingBeatToTheImpact) {
  struct Row {
    double drawKey, frame, wantKey, wantFrame;
  } rows[] = {{0, 3, 2, 10}, {1, 5, 2, 10}, {2, 14, 2, 14}, {3, 20, 3, 20}};
  // A beat at 0 or 1 jumps to 2 and frame 10, while one at 2 or 3 keeps its frame so the blow does
  // not start over. SkillCollisionKey is set just for the later beats here; those particles end
  // with the time 5, the others with 30.
  for (const Row& r : rows) {
    SkillParticles s = Fan(0, "Line");
    s.ParticleL = {0, 0, 0, 2, 270, 0, 0, 0, 0, 2};
    s.ParticleTimeV = 30;
    s.AfterCollisionTimeV = 5;
    s.SkillCollisionKey = r.drawKey >= 2 ? 1 : 0;
    AttackBeat beat{0, r.drawKey, r.frame};
    SkillParticleCollisionSc(s, 0, beat);
    EXPECT_EQ(beat.AttackOnKey, 1);
    EXPECT_EQ(beat.AttackDrawKey, r.wantKey) << "beat " << r.drawKey;
    EXPECT_EQ(beat.AttackFrameV, r.wantFrame) << "beat " << r.drawKey;
    EXPECT_EQ(s.ParticleL[kPHit], 1);
    EXPECT_EQ(s.ParticleL[kPTime], r.drawKey >= 2 ? 5 : 30);
  }
}

TEST(WalkFrames, FacingsAndTheBackAndForthCycle) {
  // Each facing has three frames in the sheet, and facings 0 to 3 start at 6, 9, 3 and 0.
  const double first[4] = {6, 9, 3, 0};
  for (int f = 0; f < 4; ++f) {
    WalkFrames w;
    w.DirectionV = f;
    DirectionAnimeSC(w);
    EXPECT_EQ(w.AnimationSNV, first[f]);
  }
  WalkFrames w;
  w.AnimationSNV = 3;
  std::vector<double> seen;
  // The step swings between 0 and 2 and does not jump back from 2 to 0. The drawn frame adds the
  // facing's first one, so it ends at 3 + 2 = 5.
  for (int i = 0; i < 6; ++i) {
    UnitAnimationFrameSc(w);
    seen.push_back(w.SpriteIndexVB);
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 1, 0, 1, 2}));
  EXPECT_EQ(w.SpriteIndexV, 5);
}

}  // namespace
