#pragma once
// Skill particles launched from an army at target armies, straight or on a
// thrown arc, their motion step and their hit on the shared attack beat,
// and the three-frame walking cycle of four facings. Nothing in the game
// owns such particles; the routines work on the owner's values given here.
#include <string>
#include <vector>

#include "remnant/draws.h"

namespace remnant {

// Values per particle record in ParticleL.
inline constexpr int kParticleInforNV = 10;
enum ParticleValue { kPX, kPY, kPDirection, kPSpeed, kPADirection, kPAcceleration, kPMoved, kPHit, kPTime, kPTarget };

struct ParticlePoint {
  double id = -1;  // the army
  double x = 0, y = 0;
};

struct SkillParticles {
  std::vector<double> ParticleL;
  double ParticleNumberV = 0;     // N: 2N + 1 particles
  ParticlePoint MotherID;         // the launching army
  double LaunchKey = 0;           // its flag, 1 once launched
  ParticlePoint SkillArmyID;      // the common target
  std::vector<ParticlePoint> SkillEArmyOL;  // one target per particle
  double UnitAttackKey = 0;       // 0 one target per particle, else a fan
  double ExpantionAngleV = 0;     // fan step, degrees
  std::string TrajectoryV = "Line";
  double IDirectionV = 0;         // launch angle of an arc
  double BulletCountMaxV = 1;
  // The hit.
  double SkillCollisionKey = 0, ParticleTimeV = 0, AfterCollisionTimeV = 0;
};

// The battle's shared attack beat as a hit starts it.
struct AttackBeat {
  double AttackOnKey = 0, AttackDrawKey = 0, AttackFrameV = 0;
};

// Bearing from (x1, y1) to (x2, y2): degrees counter-clockwise, y down.
double BearingSc(double x1, double y1, double x2, double y2);

// ParticleGenerationSc: appends 2N + 1 records and marks the launch.
void ParticleGenerationSc(SkillParticles& s, Draws& draws);
// Time step T of the list: its length over the values of 2N + 1 records.
double ParticleTimeStepSc(const SkillParticles& s);
// ParticleMoveSc: one motion step of record I. A particle of speed 0 (as a
// hit leaves it) does not move.
void ParticleMoveSc(SkillParticles& s, std::size_t i);
// SkillParticleCollisionSc: record I hits; the beat jumps to its impact.
void SkillParticleCollisionSc(SkillParticles& s, std::size_t i, AttackBeat& beat);

// Walking frames.
struct WalkFrames {
  double DirectionV = 0;      // facing 0 to 3
  double AnimationSNV = 0;    // first frame of the facing's row
  double SpriteIndexVB = 0;   // 0, 1, 2
  double AnimationDV = 1;     // 1 rising, -1 falling
  double EndKey = 0;
  double SpriteIndexV = 0;
};
void DirectionAnimeSC(WalkFrames& w);
void UnitAnimationFrameSc(WalkFrames& w);

}  // namespace remnant
