#pragma once
// What the armies and the enemy command need of the battle room, which
// stands above them: the castle they strike, the controller whose overlay
// and timers they touch, the layers they draw on and the fade a fallen
// army leaves. battle/ builds its castle and controller on these bases and
// names them to the engine (Engine::nameBase), so the armies find them by
// type through handles, never by battle/'s kind names or headers.
#include <cmath>

#include "data/game.h"

// The battle room's layers the armies place things on.
inline constexpr const char* kExtinctionLayer = "ExtinctionLayer";
inline constexpr const char* kInstancesLayer = "Instances";
inline constexpr const char* kSkillEffectLayer = "SkillEffectLayer";

// Half the castle picture's size: an army within it stands on the castle.
inline constexpr double kCastleHalfW = 28, kCastleHalfH = 28;
// Whether an army of collision width W at (X, Y) stands on the castle at (CX, CY).
inline bool StandsOnCastle(double x, double y, double w, double cx, double cy) {
  return std::fabs(cx - x) < kCastleHalfW + w / 2 && std::fabs(cy - y) < kCastleHalfH + w / 2;
}

// The defender's castle as the armies strike it: its facing, its two pools
// of hit points and their soldiers' share, its shown hit points, the
// spacing and fort the damage formula reads of a defender, the terrain under
// it, and the commander whose Taunt aimed at it. Castle_BattleRO (battle/)
// is the kind.
class CastleTarget : public GameObject {
 public:
  double AngleV_Adjust = 180;
  double HpV1 = 0, HpV2 = 0, NewSaveHpV = 0, OneHpV1 = 0, OneHpV2 = 0;
  double ArmyDistanceV = 36, AllyDistanceV = 20, InfortKey = 0;
  double TileV2 = 0, Tile1MapV = 0, Tile1AltitudeV = 0;
  eng::Handle SpecialSkillCasterid;  // a commander whose Taunt aimed at the castle; never read
};

// The battle controller as the armies see it: the castle it made and the
// view's shake while the castle is attacked, which the armies' overlay
// starts and steps. SystemO_Battle (battle/) is the kind.
class BattleControl : public GameObject {
 public:
  double AttackShakeKey = 0, AttackShakeFrameV = 0;
  eng::Handle castleH;  // the castle, made in the set-up
};

// The fade an army leaves where it fell.
class ExtinctionO : public GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onAnimationEnd() override;
};

namespace army {

// Starts a line's march to its drawn points: every army's ManualEndKey = 0,
// every army's StartDirectionV the middle army's heading to its point.
void ArmyMoveStartSubSc(eng::Engine& e, const HandleList& line, const NumberList& xs, const NumberList& ys);

}  // namespace army
