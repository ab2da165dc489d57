/*
 * Converts between experience and level, and works out the king's fighting figures from level,
 * stats and equipment. Loading derives the king's level from the saved experience through the same
 * curve.
 */
#include "data/level.h"

#include <cmath>

#include "data/data_files.h"
#include "data/global.h"

double lv_expSC(std::string_view mode, double v) {
  if (mode == "lv") {
    // Experience 0 gives ceil(0.1), level 1, and 6400 gives ceil(20.1), level 21. On the low
    // branch, "exp" returns the last whole experience still in that level: level 20 gives 6336,
    // and 6337 already reads as 21.
    const bool low = v <= 6400;
    const double a = low ? 0.25 : 2.85, b = low ? 2 : 4.5;
    return std::ceil(a * std::pow(std::max(v, 0.0), 1 / b) + 0.1);
  }
  if (mode == "exp") {
    const bool low = v <= 20;
    const double a = low ? 0.25 : 2.2, b = low ? 2 : 4;
    return std::floor(std::pow((v - 0.1) / a, b));
  }
  return -1;
}

KingStats MainKingFinalStatSc(const Global& g, double level, double strength, double /*intellect*/,
                              double perception, double endurance, double speed,
                              double /*charisma*/, double luck) {
  const double L = level - 1;
  const bool grown = level > 1;
  // At level 1 growth must be zero, or the added constants would count; below it, pow of a
  // negative base would give NaN. With endurance 10, level 1 has 500 hit points and level 2 has
  // ceil(546.05), 547.
  const double h = grown ? (445.5 * std::pow(L, 1.11) + 15) / 100 : 0;
  const double t = grown ? (202.5 * std::pow(L, 1.11) + 4) / 100 : 0;
  const double d = grown ? (6.75 * std::pow(L, 1.1) + 4) / 1500 : 0;

  KingStats s;
  s.FinalMaxHpV = std::ceil(endurance * (50 + h));
  const double attack = std::ceil((strength + 0.1 * perception + 0.1 * speed) * (30 + t) * 0.3);
  const double defence =
      std::ceil((strength + perception + endurance + speed + luck) * (0.01 + d));

  double itemAttack = 0, itemDefence = 0;
  for (const char* slot : {"RightHand", "Chest"}) {
    auto it = g.Adventure.EquipIndexV.find(slot);
    // An absent slot or "-1" adds nothing.
    if (it == g.Adventure.EquipIndexV.end() || it->second == kNone) continue;
    int id = IDFindSc(it->second, g.ItemsItemL, g.ItemsRawDataG, g.ItemsNumberV);
    if (id < 0) continue;  // an item the data no longer has adds nothing
    itemAttack += FIndVariableSc("Attack", g.ItemsItemL, g.ItemsRawDataG, id).number();
    itemDefence += FIndVariableSc("Defence", g.ItemsItemL, g.ItemsRawDataG, id).number();
  }
  s.FinalPhysicalAttackV = attack + itemAttack;
  s.FinalPhysicalDefenceV = defence + itemDefence;
  return s;
}
