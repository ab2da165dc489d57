/*
 * Launches, steers and stops skill particles kept as fixed-size records end to end in one flat
 * list, ParticleL. ParticleGenerationSc appends a volley, ParticleMoveSc turns and speeds up one
 * record, and SkillParticleCollisionSc halts it by zeroing its speed, which later moves take as a
 * sign to leave it alone. Two further routines pick the frames of a walking unit.
 */
#include "remnant/skill_particles.h"

#include <cmath>

namespace remnant {

namespace {
constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180; }
double Deg(double rad) { return rad * 180 / kPi; }
constexpr double kArcGravity = 0.1;
}  // namespace

double BearingSc(double x1, double y1, double x2, double y2) {
  // Screen y grows downward, so it is negated: a target straight above is at 90 degrees, one
  // straight below at 270.
  const double d = Deg(std::atan2(-(y2 - y1), x2 - x1));
  return d < 0 ? d + 360 : d;
}

void ParticleGenerationSc(SkillParticles& s, Draws& draws) {
  const int N = static_cast<int>(s.ParticleNumberV);
  // Makes 2N + 1 particles: N = 1 runs -1, 0, 1, which become target slots 0, 1, 2 when
  // UnitAttackKey is 0. Slots past the list keep a default target.
  for (int i = -N; i <= N; ++i) {
    ParticlePoint target;
    double e = 0;
    if (s.UnitAttackKey == 0) {
      const auto k = static_cast<std::size_t>(i + N);
      if (k < s.SkillEArmyOL.size()) target = s.SkillEArmyOL[k];
    } else {
      target = s.SkillArmyID;
      e = s.ExpantionAngleV * i;
    }
    double speed = 0, acceleration = 0;
    if (s.TrajectoryV == "Line") {
      s.IDirectionV = BearingSc(s.MotherID.x, s.MotherID.y, target.x, target.y) + e +
                      static_cast<double>(draws.integer(-4, 4));
      speed = 2 * std::pow(128 * s.BulletCountMaxV * (N + 1), 0.3);
    } else if (s.TrajectoryV == "Parabola") {
      acceleration = kArcGravity;
      const double dx = target.x - s.MotherID.x, dy = target.y - s.MotherID.y;
      const double th = Rad(s.IDirectionV);
      const double c = std::cos(th);
      // Solves the arc for the launch speed at the given angle. For dx = 100, dy = 0 and 45
      // degrees, under is 100 and sq is 0.1 * 10000 / 100 = 10, a speed of about 3.16.
      const double under = 2 * (dx * std::tan(th) + dy) * c * c;
      // No real speed reaches a target the arc cannot: the particle stays.
      const double sq = under > 0 ? kArcGravity * dx * dx / under : 0;
      speed = std::isfinite(sq) ? std::sqrt(sq) : 0;
    }
    const int j = s.BulletCountMaxV <= 1 ? 0 : 3;
    const double jitter = j == 0 ? 0 : static_cast<double>(draws.integer(-j, j));
    // The order must match the kP indexes, and the count kParticleInforNV. The 270 points the
    // acceleration straight down.
    s.ParticleL.insert(s.ParticleL.end(), {s.MotherID.x, s.MotherID.y, s.IDirectionV + e + jitter, speed, 270,
                                           acceleration, 0, 0, 0, target.id});
  }
  s.LaunchKey = 1;
}

double ParticleTimeStepSc(const SkillParticles& s) {
  // Divides the list by the size of one volley, so the step equals the number of volleys held: two
  // launches give 2.
  const double per = kParticleInforNV * (2 * s.ParticleNumberV + 1);
  return per > 0 ? static_cast<double>(s.ParticleL.size()) / per : 0;
}

void ParticleMoveSc(SkillParticles& s, std::size_t i) {
  const std::size_t at = i * kParticleInforNV;
  if (at + kParticleInforNV > s.ParticleL.size()) return;
  double* r = &s.ParticleL[at];
  const double v = r[kPSpeed];
  // Avoids dividing by 0 below and keeps a stopped particle's hit mark and time.
  if (v == 0) return;
  const double T = ParticleTimeStepSc(s);
  const double d = r[kPDirection], a = r[kPAcceleration], ad = r[kPADirection];
  // Acceleration across the path turns it, acceleration along it changes the speed. Both lines use
  // the values read beforehand.
  r[kPDirection] = d + Deg(a * std::sin(Rad(ad - d)) * T / v);
  r[kPSpeed] = v + a * T * std::cos(Rad(ad - d));
  r[kPMoved] = 1;
  r[kPHit] = 0;
  r[kPTime] = 0;
}

void SkillParticleCollisionSc(SkillParticles& s, std::size_t i, AttackBeat& beat) {
  beat.AttackOnKey = 1;
  // Only the first hit of a beat sets the frame to 10; later ones do not restart it.
  if (beat.AttackDrawKey < 2) {
    beat.AttackDrawKey = 2;
    beat.AttackFrameV = 10;
  }
  const std::size_t at = i * kParticleInforNV;
  if (at + kParticleInforNV > s.ParticleL.size()) return;
  double* r = &s.ParticleL[at];
  r[kPSpeed] = 0;
  r[kPAcceleration] = 0;
  r[kPMoved] = 1;
  r[kPHit] = 1;
  r[kPTime] = s.SkillCollisionKey == 0 ? s.ParticleTimeV : s.AfterCollisionTimeV;
}

void DirectionAnimeSC(WalkFrames& w) {
  static constexpr double kFirst[4] = {6, 9, 3, 0};
  // Directions 0 to 3 start at frames 6, 9, 3 and 0; other values keep the current start.
  const int f = static_cast<int>(w.DirectionV);
  if (f >= 0 && f < 4) w.AnimationSNV = kFirst[f];
}

// The offset swings 0, 1, 2, 1, 0, turning before it steps so it stays in that range. With EndKey
// at 1 it only counts up.
void UnitAnimationFrameSc(WalkFrames& w) {
  if (w.AnimationDV == 1 && w.SpriteIndexVB >= 2) w.AnimationDV = -1;
  else if (w.AnimationDV == -1 && w.SpriteIndexVB <= 0) w.AnimationDV = 1;
  w.SpriteIndexVB += w.EndKey == 1 ? 1 : w.AnimationDV;
  w.SpriteIndexV = w.AnimationSNV + w.SpriteIndexVB;
}

}  // namespace remnant
