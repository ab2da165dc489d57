#pragma once
// Each troop class's drawing assets: the body picture of its soldiers, the
// frame of the weapon sheet its figures hold, the frame of its big melee
// weapon, its projectile picture and how many projectiles a beat sends.
// Pictures are named "S" and their number ("S4"); picture 92 is "none".
#include <string>
#include <string_view>

struct Global;

namespace army {

inline constexpr int kNoProjectile = 92;

struct ClassSpriteRow {
  std::string_view index;
  int body = 4, arms = 1, melee = 1, projectile = kNoProjectile, shots = -1;
};

// The row of class INDEX, or none for a class the table does not hold.
const ClassSpriteRow* ClassSprites(std::string_view index);
// The sprite name of picture number N ("S4").
std::string PictureName(int n);

// The pictures an army draws with, as its creation's four lookups leave them:
// the two halves' bodies and figure weapons, the front's melee weapon, and the
// front's projectile, or the back's when the front has none.
struct ArmySprites {
  int ArmySpriteV1 = 4, ArmySpriteV2 = 4, ArmsSpriteFrameV1 = 1, ArmsSpriteFrameV2 = 1;
  int ShortAttackSpriteFrameV = 1, LongAttackSpriteV = kNoProjectile, LongAttackNumberV = -1;
  int own = 4;  // the army's own picture
};
ArmySprites CreationSprites(std::string_view front, std::string_view back);
// Once the front half is wiped out the back class's row replaces the front's.
void FrontLostSprites(ArmySprites& s, std::string_view back);

}  // namespace army

struct ServiceSprite {
  std::string sprite = "-1";
  double frame = 0;
};

// PART "Arm" (the figure weapon frame of "ShortArmsS") or "Army" (the body
// picture, frame 0) of class CLASSINDEX; a class the table does not hold
// gives PREVIOUS back (the value of the caller's previous call).
ServiceSprite ServiceSpriteSc(Global& g, std::string_view classIndex, std::string_view part,
                              const ServiceSprite& previous);

// The class icon for a class key; keeps `icon` for a class outside the five.
void ClassDSc(const Global& g, std::string_view classIndex, std::string& icon);
