// Each troop class's drawing assets: the table's rows and the lookups an
// army's creation and the class buttons make.
#include <gtest/gtest.h>

#include "data/class_sprites.h"
#include "data/global.h"

using namespace army;

TEST(ClassSprites, RowsAndCreationLookups) {
  int withProjectile = 0, count = 0;
  for (const char* c : {"Warriors", "Sword", "Crusader", "Angel", "Dragon", "Horseback Riding", "Knights",
                        "War elephant", "Light Cavalry", "Mounted Archers", "Crossbowman", "Bombard", "Longbowman",
                        "Camelry", "Spear", "Halberdier", "Bow", "Wand", "Chariot", "Musketeer", "Dragoon",
                        "Field gun", "Rifleman", "Machine gun", "Infantry", "Mark 1", "Mortar", "SPA", "Sniper",
                        "Mechanized infantry", "Bazooka", "Tank", "Flamethrower", "Guerrilla", "Helicopter", "MRL",
                        "Iron men", "Modern Armor", "HEL", "Dinosaurs", "Railgun"}) {
    const ClassSpriteRow* r = ClassSprites(c);
    ASSERT_NE(r, nullptr) << c;
    ++count;
    withProjectile += r->projectile != kNoProjectile;
    // A row has either both a projectile and a shot count or neither: -1 shots goes with
    // kNoProjectile and with nothing else.
    EXPECT_EQ(r->shots == -1, r->projectile == kNoProjectile) << c;
  }
  EXPECT_EQ(count, 41);
  EXPECT_EQ(withProjectile, 26);
  EXPECT_EQ(ClassSprites("Catapult"), nullptr);

  // Body, arms and melee frame 1 come from the front class, the second body and arms from the
  // back. The projectile and its shots move as a pair: Warriors have none, so with Bow behind they
  // take 165 and 3, while Bombard keeps 317 and 1 before the same Bow. Sword with Dinosaurs ends
  // at -1 shots, as neither brings a projectile.
  struct Case {
    const char *front, *back;
    int body1, body2, arms1, arms2, melee, projectile, shots;
  } cases[] = {
      {"Warriors", "Bow", 4, 4, 1, 5, 1, 165, 3},
      {"Sword", "Dinosaurs", 312, 131, 8, 39, 8, 92, -1},
      {"Warriors", "Flamethrower", 4, 395, 1, 30, 1, 295, 3},
      {"Bombard", "Bow", 206, 4, 18, 5, 8, 317, 1},  // the front's own projectile stays
  };
  for (const Case& c : cases) {
    const ArmySprites s = CreationSprites(c.front, c.back);
    EXPECT_EQ(s.ArmySpriteV1, c.body1) << c.front;
    EXPECT_EQ(s.ArmySpriteV2, c.body2) << c.front;
    EXPECT_EQ(s.ArmsSpriteFrameV1, c.arms1) << c.front;
    EXPECT_EQ(s.ArmsSpriteFrameV2, c.arms2) << c.front;
    EXPECT_EQ(s.ShortAttackSpriteFrameV, c.melee) << c.front;
    EXPECT_EQ(s.LongAttackSpriteV, c.projectile) << c.front;
    EXPECT_EQ(s.LongAttackNumberV, c.shots) << c.front;
    EXPECT_EQ(s.own, c.body1);
  }
  // Request "Arm" for "Mortar" is 28, "Army" its body 140, shared with "Infantry" and "Bazooka".
  Global g;
  EXPECT_EQ(ServiceSpriteSc(g, "Mortar", "Arm", {}).frame, 28);
  EXPECT_EQ(ServiceSpriteSc(g, "Mortar", "Army", {}).sprite, "S140");
  EXPECT_EQ(ClassSprites("Infantry")->body, 140);
  EXPECT_EQ(ClassSprites("Bazooka")->body, 140);
  // A class without a row hands back the sprite and frame the caller passed in.
  EXPECT_EQ(ServiceSpriteSc(g, "Catapult", "Army", {"S9", 2}).sprite, "S9");

  // The front wiped out: the back class's row takes over.
  ArmySprites s = CreationSprites("Warriors", "Bow");
  // Changes s in place. The melee frame goes from the front's 1 to 0; the projectile had already
  // come from Bow, so it stays 165.
  FrontLostSprites(s, "Bow");
  EXPECT_EQ(s.ShortAttackSpriteFrameV, 0);
  EXPECT_EQ(s.LongAttackSpriteV, 165);
}
