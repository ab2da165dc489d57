#pragma once
// Seven colour elements and the dormant magic of a caster: its element
// shares from its own element, up to three stones and the ground, and from
// them the magic's colour, shape, motion and damage.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/colour.h"
#include "remnant/tile_tactics.h"

namespace remnant {

struct ElementRow {
  const char* name;
  std::array<int, 3> full, base;  // red, green, blue
  double attackKey;
  int incompatible;
  double shape;
};
extern const std::array<ElementRow, 7> kElements;

// The 7 by 7 combination grid: StoneG[i][j] is cell (i, j), column i, row j.
using StoneGrid = std::array<std::array<int, 7>, 7>;
StoneGrid StoneGAddSc();

struct Caster {
  double ElementI = 0;
  std::array<double, 3> BoxElementL{-1, -1, -1}, BoxStoneLvL{};
  double BoxStoneLvSumV = 0, StoneCV = 0;
  // The "Tiles_1" index at (Dx, Dy); its index minus 1 is the ground element.
  double groundTile = 0;
  std::array<double, 7> ElementDamageL{}, MElementDV{};
  double MagicDamageV = 0, AttackKey = 1, ElementDamageRateV = 1;
  int OcupationKey = -1, EnemyID = -1;
  double DamageV = 0;
  eng::Colour ColorV = 0, GeneralColorV = 0, ColorScreenV = 0;
  std::string ItemNameV;
  double MspeedRateV = 0, DownUpV = 0, SpeedIncreaseRateV = 0;
  double AttackRangeV = 0, MSpeedV = 0, MGravityForceV = 0, DirectionIncreaseI = 0, SpeedIncreaseI = 0,
         AlarmV = 0, DirectionMinI = 0, DirectionMaxI = 0, DirectionWiggleI = 0;
  double RegionLV = 0, RegionTV = 0, RegionRV = 0, RegionBV = 0;
  double x = 0, y = 0;
  double ShapeI = 0;
  // The matchup routine (not part of these rules): given the attack key, the
  // incompatible element, the attacking and target elements and the mode,
  // it may change ElementDamageRateV and AttackKey. Empty: changes nothing.
  std::function<void(Caster&, double key, double incompatible, double a, double t, double mode)> matchup;
};

void MDamageCalSc0(Caster& c);
// Shares and DamageV against the target at OcupationKey of F.
void MDamageCalSc(Caster& c, const TileField& f);
// DamageV from the sum of the terms T.
double MagicDamageFromT(double T);
void DamageCalSc(Caster& c, double attackElement, double targetElement, double mode);
void DamageAppSc(const Caster& c, TacUnit& target);
void ElementColorV(Caster& c);
void ElementColorBV(Caster& c, double element);
void UnitElementColorSc(Caster& c, double element);
void ShapeSc(Caster& c);
// Motion, with the field's top Y0 and its height in cells.
void AllMagicSc(Caster& c, double YOffsetV, double BinV, double TileHeightV);

}  // namespace remnant
