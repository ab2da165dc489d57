/*
 * Maps a troop class's name to its drawing numbers through one constant table, and joins two such
 * rows into the pictures of an army with a front and a back class. Lookups go through
 * ClassSprites, and its null for an unknown class becomes a fallback in the callers: start values,
 * an unchanged struct or the previous sprite. CreationSprites fills an ArmySprites once, and
 * FrontLostSprites later overwrites part of that same struct. ClassDSc stands apart, with a short
 * list of names of its own.
 */
#include "data/class_sprites.h"

#include <array>

namespace army {

namespace {
// Columns follow ClassSpriteRow: index, body, arms, melee, projectile, shots. Keep the size equal
// to the number of rows: a row too few would leave one with an empty index, which an empty class
// name would match.
constexpr std::array<ClassSpriteRow, 41> kRows = {{
    {"Warriors", 4, 1, 1, 92, -1},          {"Sword", 312, 8, 8, 92, -1},
    {"Crusader", 269, 3, 3, 92, -1},        {"Angel", 113, 3, 3, 92, -1},
    {"Dragon", 303, 20, 20, 92, -1},        {"Horseback Riding", 26, 13, 13, 92, -1},
    {"Knights", 173, 19, 19, 92, -1},       {"War elephant", 124, 8, 8, 92, -1},
    {"Light Cavalry", 95, 16, 16, 92, -1},  {"Mounted Archers", 211, 5, 13, 165, 3},
    {"Crossbowman", 206, 15, 8, 165, 3},    {"Bombard", 206, 18, 8, 317, 1},
    {"Longbowman", 138, 14, 8, 165, 3},     {"Camelry", 249, 13, 13, 92, -1},
    {"Spear", 326, 2, 2, 92, -1},           {"Halberdier", 320, 17, 17, 92, -1},
    {"Bow", 4, 5, 0, 165, 3},               {"Wand", 229, 12, 12, 322, 1},
    {"Chariot", 270, 13, 13, 92, -1},       {"Musketeer", 355, 21, 21, 311, 1},
    {"Dragoon", 351, 21, 21, 311, 1},       {"Field gun", 355, 23, 8, 317, 1},
    {"Rifleman", 217, 22, 22, 103, 3},      {"Machine gun", 253, 26, 8, 168, 3},
    {"Infantry", 140, 27, 27, 103, 3},      {"Mark 1", 328, 24, 24, 39, 1},
    {"Mortar", 140, 28, 8, 39, 1},          {"SPA", 268, 29, 29, 39, 1},
    {"Sniper", 288, 31, 8, 103, 1},         {"Mechanized infantry", 68, 32, 32, 103, 3},
    {"Bazooka", 140, 35, 8, 358, 1},        {"Tank", 228, 25, 25, 39, 1},
    {"Flamethrower", 395, 30, 30, 295, 3},  {"Guerrilla", 65, 32, 32, 103, 3},
    {"Helicopter", 379, 33, 33, 168, 3},    {"MRL", 324, 34, 34, 371, 1},
    {"Iron men", 325, 37, 37, 92, -1},      {"Modern Armor", 89, 36, 36, 39, 1},
    {"HEL", 389, 40, 40, 279, 3},           {"Dinosaurs", 131, 39, 39, 92, -1},
    {"Railgun", 73, 38, 38, 292, 1},
}};
}  // namespace

const ClassSpriteRow* ClassSprites(std::string_view index) {
  for (const ClassSpriteRow& r : kRows)
    if (r.index == index) return &r;
  // A found row lives in the constant table, so callers may keep the pointer; null has to be
  // tested before use.
  return nullptr;
}

std::string PictureName(int n) { return "S" + std::to_string(n); }

ArmySprites CreationSprites(std::string_view front, std::string_view back) {
  ArmySprites s;
  const ClassSpriteRow* b = ClassSprites(back);
  const ClassSpriteRow* f = ClassSprites(front);
  if (b) {
    s.ArmsSpriteFrameV2 = b->arms;
    s.ArmySpriteV2 = b->body;
  }
  if (f) {
    s.ArmsSpriteFrameV1 = f->arms;
    s.ArmySpriteV1 = s.own = f->body;
    s.ShortAttackSpriteFrameV = f->melee;
    s.LongAttackSpriteV = f->projectile;
    s.LongAttackNumberV = f->shots;
  }
  // Picture and shots move together, so the count fits the projectile: front "Sword" with back
  // "Bow" ends with 165 and 3, while front "Musketeer" keeps 311 and 1.
  if (s.LongAttackSpriteV == kNoProjectile && b && b->projectile != kNoProjectile) {
    s.LongAttackSpriteV = b->projectile;
    s.LongAttackNumberV = b->shots;
  }
  return s;
}

// The V1 and V2 fields stay as they were. Here the projectile is copied even when it is
// kNoProjectile, so the front's missile does not outlast the front.
void FrontLostSprites(ArmySprites& s, std::string_view back) {
  const ClassSpriteRow* b = ClassSprites(back);
  if (!b) return;
  s.own = b->body;
  s.ShortAttackSpriteFrameV = b->melee;
  s.LongAttackSpriteV = b->projectile;
  s.LongAttackNumberV = b->shots;
}

}  // namespace army

ServiceSprite ServiceSpriteSc(Global&, std::string_view classIndex, std::string_view part,
                              const ServiceSprite& previous) {
  const army::ClassSpriteRow* r = army::ClassSprites(classIndex);
  if (!r) return previous;
  if (part == "Arm") return {"ShortArmsS", static_cast<double>(r->arms)};
  if (part == "Army") return {army::PictureName(r->body), 0};
  return previous;
}

void ClassDSc(const Global&, std::string_view cls, std::string& icon) {
  static constexpr std::string_view kNamed[] = {"Swordsmen", "Cavalry", "Spearmen", "Archers", "Wizards"};
  for (std::string_view n : kNamed) {
    if (cls == n) icon = std::string(n) + "S";
  }
}
