/*
 * Works out the element shares, colour, shape, motion and damage of a caster's magic. Results pass
 * between calls through the Caster record, so order counts: MDamageCalSc0 or ElementColorV must
 * refresh BoxStoneLvSumV before MDamageCalSc divides by it, and DamageAppSc spends the DamageV
 * that MDamageCalSc leaves. Shape and motion read MElementDV, not the ElementDamageL shares.
 */
#include "remnant/element_magic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace remnant {

// A row's position is the element number, 0 to 6, used as an index below, so the order of rows is
// fixed.
const std::array<ElementRow, 7> kElements = {{
    {"White", {255, 255, 255}, {51, 51, 51}, 1, 0, 7},
    {"Red", {255, 0, 0}, {51, 0, 0}, 1, 4, 8},
    {"Green", {0, 255, 0}, {0, 51, 0}, -1, 5, 10},
    {"Blue", {0, 0, 255}, {0, 0, 51}, -1, 6, 6},
    {"Cyan", {0, 255, 255}, {0, 51, 51}, 1, 1, 13},
    {"Magenta", {255, 0, 255}, {51, 0, 51}, 1, 2, 1},
    {"Yellow", {255, 255, 0}, {51, 51, 0}, -1, 3, 4},
}};

namespace {

bool IsElement(double e) { return e >= 0 && e <= 6 && e == std::floor(e); }
// The ground's element, or -1 when the tile names none.
double Ground(const Caster& c) { return IsElement(c.groundTile - 1) ? c.groundTile - 1 : -1; }

// Rebuilds the shares from zero. Own element 2 with stones of element 2 at level 1 and element 5
// at level 3 gives 1 + 1/4 to element 2 and 3/4 to element 5, provided BoxStoneLvSumV already
// holds 4.
void Shares(Caster& c) {
  c.ElementDamageL.fill(0);
  if (IsElement(c.ElementI)) c.ElementDamageL[static_cast<std::size_t>(c.ElementI)] = 1;
  for (std::size_t k = 0; k < 3; ++k) {
    const double e = c.BoxElementL[k];
    if (!IsElement(e) || c.BoxStoneLvSumV == 0) continue;  // no levels: no share to divide
    c.ElementDamageL[static_cast<std::size_t>(e)] += c.BoxStoneLvL[k] / c.BoxStoneLvSumV;
  }
  if (Ground(c) >= 0) c.ElementDamageL[static_cast<std::size_t>(Ground(c))] += 1;
}

eng::Colour Full(double e) {
  const auto& f = kElements[static_cast<std::size_t>(e)].full;
  return eng::MakeColour(static_cast<std::uint8_t>(f[0]), static_cast<std::uint8_t>(f[1]), static_cast<std::uint8_t>(f[2]));
}

}  // namespace

StoneGrid StoneGAddSc() {
  static constexpr std::string_view kDigits = "0123456124603524356013651240406251353041626510324";
  StoneGrid g{};
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 7; ++i) g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = kDigits[static_cast<std::size_t>(i + 7 * j)] - '0';
  return g;
}

void MDamageCalSc0(Caster& c) {
  c.BoxStoneLvSumV = 0;
  for (std::size_t k = 0; k < 3; ++k)
    if (c.BoxElementL[k] != -1) c.BoxStoneLvSumV += c.BoxStoneLvL[k];
  Shares(c);
}

// Small sums still give one point: T from -3 to 3 yields 1, or -1 when negative. Beyond that it is
// two thirds rounded up, so 10 gives 7 and -10 gives -6.
double MagicDamageFromT(double T) {
  if (std::fabs(T / 3) <= 1) return T >= 0 ? 1 : -1;
  return std::ceil(2 * T / 3);
}

void DamageCalSc(Caster& c, double a, double t, double mode) {
  c.ElementDamageRateV = 1;
  if (!IsElement(a)) return;
  const ElementRow& row = kElements[static_cast<std::size_t>(a)];
  if (c.matchup) c.matchup(c, row.attackKey, row.incompatible, a, t, mode);
}

void MDamageCalSc(Caster& c, const TileField& f) {
  c.AttackKey = 1;
  Shares(c);
  c.EnemyID = c.OcupationKey;
  double T = 0;
  if (c.EnemyID >= 0 && static_cast<std::size_t>(c.EnemyID) < f.units.size()) {
    const TacUnit& target = f.units[static_cast<std::size_t>(c.EnemyID)];
    // Starts at 1, so the White share adds nothing. With no matchup set, shares 1.25 and 0.75 with
    // magic 20 against defence 8 give T = 15 + 9 = 24 and DamageV 16.
    for (int e = 1; e <= 6; ++e) {
      DamageCalSc(c, e, target.ElementV, 0);
      const double p = std::max(1.0, c.MagicDamageV - target.MagicDefenseV);
      T += c.ElementDamageL[static_cast<std::size_t>(e)] * c.AttackKey * c.ElementDamageRateV * p;
    }
  }
  c.DamageV = MagicDamageFromT(T);
  // A sign the matchup put in AttackKey is already inside T; left standing, it would be applied
  // again by DamageAppSc.
  c.AttackKey = 1;
}

void DamageAppSc(const Caster& c, TacUnit& target) {
  if (target.HpV > 0) target.HpV -= c.AttackKey * c.DamageV;
  // Negative damage heals, up to MaxHpV. The inner max keeps the upper bound from falling below 0,
  // as std::clamp is undefined when its bounds cross.
  target.HpV = std::clamp(target.HpV, 0.0, std::max(0.0, target.MaxHpV));
  target.HPRateV = target.MaxHpV > 0 ? target.HpV / target.MaxHpV : 0;  // no maximum: no rate
}

// Red with stones Green level 1 and Blue level 3 starts at (51, 0, 0), adds 51 * 2 * 1/4 to green
// and 51 * 2 * 3/4 to blue, and rounds to (51, 26, 77) when there is no ground element.
void ElementColorV(Caster& c) {
  std::array<double, 3> ch{};
  if (IsElement(c.ElementI))
    for (int k = 0; k < 3; ++k) ch[k] = kElements[static_cast<std::size_t>(c.ElementI)].base[k];
  c.StoneCV = 0;
  c.BoxStoneLvSumV = 0;
  for (std::size_t s = 0; s < 3; ++s)
    if (c.BoxElementL[s] != -1) {
      c.StoneCV += 1;
      c.BoxStoneLvSumV += c.BoxStoneLvL[s];
    }
  for (std::size_t s = 0; s < 3; ++s) {
    const double e = c.BoxElementL[s];
    if (!IsElement(e) || c.BoxStoneLvSumV == 0) continue;
    for (int k = 0; k < 3; ++k)
      if (kElements[static_cast<std::size_t>(e)].full[k] != 0) ch[k] += 51 * c.StoneCV * c.BoxStoneLvL[s] / c.BoxStoneLvSumV;
  }
  if (Ground(c) >= 0)
    for (int k = 0; k < 3; ++k)
      if (kElements[static_cast<std::size_t>(Ground(c))].full[k] != 0) ch[k] += 51;
  auto byte = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0, 255.0)); };
  c.ColorV = eng::MakeColour(byte(ch[0]), byte(ch[1]), byte(ch[2]));
}

void ElementColorBV(Caster& c, double element) {
  if (IsElement(element)) c.GeneralColorV = Full(element);
}

void UnitElementColorSc(Caster& c, double element) {
  if (!IsElement(element)) return;
  c.ColorV = Full(element);
  c.ItemNameV = kElements[static_cast<std::size_t>(element)].name;
  c.ColorScreenV = (c.ColorV & 0x00FFFFFFu) | 0xFF000000u;
}

// The >= lets the later element win a tie, so seven zeros end on Yellow and shape 4.
void ShapeSc(Caster& c) {
  std::size_t best = 0;
  for (std::size_t e = 1; e < 7; ++e)
    if (c.MElementDV[e] >= c.MElementDV[best]) best = e;
  c.ShapeI = kElements[best].shape;
}

void AllMagicSc(Caster& c, double y0, double BinV, double TileHeightV) {
  const double y1 = y0 + BinV * TileHeightV;
  auto region = [&](double l, double t, double r, double b) {
    c.RegionLV = l - c.x;
    c.RegionTV = t - c.y;
    c.RegionRV = r - c.x;
    c.RegionBV = b - c.y;
  };
  c.AttackRangeV = 80;
  c.MSpeedV = (1 + c.MElementDV[0]) * c.MspeedRateV * 0.5;
  if (std::fabs(c.DownUpV) > 3) {
    c.MGravityForceV = 0.01 * c.DownUpV;
    c.DirectionIncreaseI = 0;
    c.SpeedIncreaseI = 0;
    if (c.DownUpV >= 0)
      region(0, y0, 340, y0 + 10);
    else
      region(0, y1 - 10, 340, y1);
    return;
  }
  c.MGravityForceV = 0;
  c.SpeedIncreaseI = 0.1 * c.MSpeedV * (c.MElementDV[1] - c.MElementDV[4]);
  // For a positive MSpeedV this holds once the values of elements 1 and 4 differ by at least 0.5.
  if (std::fabs(c.SpeedIncreaseI) >= 0.05 * c.MSpeedV) {
    c.DirectionIncreaseI = -45 * c.SpeedIncreaseI;
    c.AlarmV = 5;
    c.DirectionMinI = c.DirectionMaxI = 0;
    const double m = (y0 + y1) / 2, q = y0 + (y1 - y0) / 4;
    if (c.SpeedIncreaseI > 0) {
      region(167, m - 3, 173, m + 3);
    } else if (c.SpeedIncreaseI == 0) {
      region(140, q - 30, 200, q + 30);
      c.DirectionWiggleI = 90;
    } else {
      region(140, y1 + 10, 200, q + 15);
    }
  } else {
    // A slowing rate of 0 would divide by zero: the magic keeps its speed.
    c.SpeedIncreaseI = c.SpeedIncreaseRateV != 0 ? -c.MSpeedV / c.SpeedIncreaseRateV : 0;
  }
}

}  // namespace remnant
