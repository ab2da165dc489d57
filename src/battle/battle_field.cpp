/*
 * Generates the battlefield in two tile layers, where one coarse feature cell covers two by two
 * fine ground cells. BuildBattlefield runs the steps: relief, hills, river, lava, features and
 * last the rows outside the field. The order matters, because each step reads or overwrites tiles
 * left by earlier ones: the river cuts into finished hills, and features look for water and lava.
 * Heights are not stored apart but live in the tile number itself. The steps share one random
 * source, so an added or moved draw changes everything generated after it.
 */
#include "battle/battle_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace battle {

eng::TileLayerDef Tiles1Def() { return {"Tiles_1", kTile1Size, kTile1Columns, kTile1Rows, "BattleTile1S", 2000, 0}; }
// Frame 0 of the feature tiles is the empty cell: fully transparent.
eng::TileLayerDef Tiles2Def() { return {"Tiles_2", kTile2Size, kTile2Columns, kTile2Rows, "BattleTile2S", 1900, 0, 0}; }

namespace {

// A ground tile is its kind plus 7 for each level of height: kind 1 at height 2 is tile 15.
// Heights outside 0 to 8 are clamped, so callers may pass a sum unchecked.
void Ground(Field& f, int i, int j, int altitude) {
  f.t1.setCell(i, j, static_cast<int>(f.ground) + 7 * std::clamp(altitude, 0, 8));
}

// Gives nothing where the layer has no cell, so neighbour loops can run over the edge without
// their own bounds test.
std::optional<int> Altitude(const Field& f, int i, int j) {
  auto v = f.t1.cell(i, j);
  if (!v) return std::nullopt;
  return GetTileAltitudeSc(*v);
}

// Both ends of the integer draw are included, hence N - 1. Repeated entries act as weights: {0, 1,
// 1} gives 1 two times in three.
template <class T, std::size_t N>
T PickOf(eng::Random& rng, const std::array<T, N>& a) {
  return a[static_cast<std::size_t>(rng.integer(0, static_cast<std::int64_t>(N) - 1))];
}

// Row of a relief boundary in column I: floor(t (i - px)) + ry, computed in
// double and kept just outside the rows so a steep line cannot overflow.
int BoundaryRow(double t, int i, int px, int ry) {
  // With t = 1, px = 6 and ry = 11, column 10 gives row 15. The clamp comes before the cast
  // because a slope near 90 degrees gives values no int can hold.
  const double v = std::floor(t * (i - px)) + ry;
  return static_cast<int>(std::clamp(v, -2.0, static_cast<double>(kTile1Rows + 1)));
}

}  // namespace

double DrawWidth(eng::Random& rng, double L, double trench, bool capital) {
  if (L <= 3) return 19;
  if (trench == 1 && capital) return static_cast<double>(rng.integer(3, 7));
  const double R = rng.range(0, 0.054);
  for (int i = 3; i <= 13; i += 2)
    if (0.00025 * (i * i - 9) < R && R < 0.00025 * ((i + 1) * (i + 1) - 9)) return i;
  return PickOf(rng, std::array<double, 3>{15, 17, 19});
}

Band BandOf(double W) {
  // Centres the W rows on row 8. W = 5 gives margin 6 and a band from 192 to 352; W = 19 gives
  // margin -1, and the band is cut to 65 to 475.
  const double m = 8 - (W - 1) / 2;
  return {m, std::max(32 * m, 65.0), std::min(32 * (m + W), 475.0)};
}

// Writes a height to every fine cell. K picks the shape (slope, parallel bands or disc), F swaps
// high and low, t tilts the boundaries and V shifts them up or down. The disc uses neither t nor
// V.
void MakeBattleTileScF1(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out) {
  const int H = out.GroundMapV == 4 ? 4 : 2;
  const int V = static_cast<int>(rng.integer(-4, 4));
  out.MakeAltitudeRandomV = in.AltitudeRangeV == 0 ? 0 : PickOf(rng, std::array<double, 3>{0, 1, 1});
  const int K = PickOf(rng, std::array<int, 3>{0, 1, 2});
  const int F = PickOf(rng, std::array<int, 2>{1, -1});
  const double D = rng.range(0, 90);
  const double t = std::tan(D * 3.14159265358979323846 / 180);
  const int top = F == 1 ? H : 0, bottom = F == 1 ? 0 : H;
  // Tutorial fields (levels 1 to 3), a field without relief and kind 2 stay flat.
  const bool flat = in.L <= 3 || out.MakeAltitudeRandomV == 0 || f.ground == 2;
  for (int j = 0; j < kTile1Rows; ++j) {
    for (int i = 0; i < kTile1Columns; ++i) {
      int a = 2;
      if (!flat && K == 0) {
        // For t = 0, V = 0, H = 2 and F = 1, rows up to 16 get height 0, rows 17 to 27 get 1 and
        // rows from 28 get 2.
        if (j >= BoundaryRow(t, i, 15, 28 + V)) a = top;
        else if (j <= BoundaryRow(t, i, 6, 11 + V)) a = bottom;
        else if (H == 2) a = j > BoundaryRow(t, i, 10, 16 + V) ? (F == 1 ? 1 : 0) : (F == 1 ? 0 : 1);
        else a = 1;
      } else if (!flat && K == 1 && H == 2) {
        // Both outer sides share one height and the middle has the other: a valley when F is 1, a
        // ridge when it is -1.
        if (j >= BoundaryRow(t, i, 15, 28 + V) || j <= BoundaryRow(t, i, 6, 11 + V)) a = top;
        else a = bottom;
      } else if (!flat && K == 1) {
        // Each test relies on the ones before it having failed, so these five bands must stay in
        // this order.
        if (j <= BoundaryRow(t, i, 3, 3 + V)) a = bottom;
        else if (j <= BoundaryRow(t, i, 8, 12 + V)) a = 1;
        else if (j <= BoundaryRow(t, i, 12, 21 + V)) a = top;
        else if (j <= BoundaryRow(t, i, 18, 31 + V)) a = 1;
        else a = bottom;
      } else if (!flat) {
        const int d = i - 10;
        bool inside = false;
        // Keeps the square root real: at d = 6 it is taken of 11.61, at d = 7 it would be
        // negative. The disc is centred on column 10, row 17, and in the centre column spans rows
        // 12 to 22.
        if (std::abs(d) < 7) {
          const int h1 = static_cast<int>(std::floor(std::sqrt(6.9 * 6.9 - d * d)));
          inside = 17 - h1 < j && j < 17 + h1;
        }
        if (!inside) a = top;
        else if (H == 2) a = bottom;
        else {
          a = 1;
          // The core of the disc, present when H is 4, spans rows 15 to 19 in the centre column;
          // the rest of the disc forms a step of height 1 around it.
          if (std::abs(d) <= 2) {
            const int h2 = static_cast<int>(std::floor(std::sqrt(2.3 * 2.3 - d * d)));
            if (17 - h2 <= j && j <= 17 + h2) a = bottom;
          }
        }
      }
      Ground(f, i, j, a);
    }
  }
}

// Turns steep edges into slopes by raising neighbours that lie more than one level lower; nothing
// is lowered. It has to go from the top down, since cells raised to h - 1 are the source of the
// next pass: a peak of 6 gives a ring of mostly 5, then 4, then 3.
void ClearHillSc(Field& f, eng::Random& rng, int top) {
  for (int h = top; h >= 2; --h) {
    for (int j = 0; j < kTile1Rows; ++j) {
      for (int i = 0; i < kTile1Columns; ++i) {
        if (Altitude(f, i, j) != h) continue;
        for (int dj = -1; dj <= 1; ++dj)
          for (int di = -1; di <= 1; ++di) {
            auto a = Altitude(f, i + di, j + dj);
            if (a && *a < h - 1) Ground(f, i + di, j + dj, rng.chance(0.9) ? h - 1 : h - 2);
          }
      }
    }
  }
}

void MakeBattleTileScF1_Hill(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out) {
  // Hill height: ground kind 4 starts from 4, so a range of 3 gives 7, and 8 is the cap that
  // Ground also keeps.
  const int M = static_cast<int>(std::min(8.0, (out.GroundMapV == 4 ? 4 : 0) + in.AltitudeRangeV));
  if (M <= 0) return;
  for (int n = 0; n < static_cast<int>(in.HillsNumberV); ++n) {
    const int u = static_cast<int>(rng.integer(2, 19)), w = static_cast<int>(rng.integer(4, 29));
    Ground(f, u, w, M);
    // One hill in five stays a single cell and is not reported to the AI lists; the others grow to
    // two by two cells.
    if (!rng.chance(0.8)) continue;
    for (auto [du, dw] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
      Ground(f, u + du, w + dw, M);
      const double rx = 16.0 * (u + du), ry = 16.0 * (w + dw);
      // Records cells on the side away from the player, at 16 units a cell. For an attacker,
      // column 12 (192) counts and column 11 (176) does not, so part of a hill may be listed.
      if ((in.attack && rx > 180) || (!in.attack && rx < 180)) {
        out.AIHillXL.push_back(rx);
        out.AIHillYL.push_back(ry);
      }
    }
  }
  // Smoothing waits until all hills stand, so that neighbouring ones blend into each other.
  ClearHillSc(f, rng, M);
}

void MakeRiverSc(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out) {
  int Wr = 0;
  if (in.RiverV == 5) Wr = PickOf(rng, std::array<int, 9>{0, 0, 1, 1, 1, 3, 3, 3, 5});
  else if (in.RiverV == 3) Wr = PickOf(rng, std::array<int, 8>{0, 0, 1, 1, 1, 3, 3, 3});
  else if (in.RiverV == 1) Wr = PickOf(rng, std::array<int, 5>{0, 0, 1, 1, 1});
  // The river ends at column 11 and widens to the left: width 3 covers columns 9 to 11. Width 0
  // makes an empty range and returns below.
  int first = 12 - Wr, last = 11;
  if (in.L > 2) {
    // This replaces the drawn width, even 0, by a single column at 13. The chance shrinks with the
    // level: 0.25 at level 50, none from 100 on.
    if (rng.chance(0.5 - in.L / 200)) { Wr = 1; first = last = 13; }
  } else if (in.L == 2) {
    Wr = 1;
    first = last = 11;
  }
  if (Wr == 0) return;
  // The chance that the AI guards the river, about 0.75 at level 50 and 0.91 at level 100. It is
  // drawn when the player attacks; otherwise the key is 0.
  const double rate = in.L <= 5 ? 0 : -0.00002 * in.L * in.L + 0.0062 * in.L + 0.4938;
  out.AIRiverProtectKey = in.attack ? (rng.unit() <= rate ? 1 : 0) : 0;
  for (int j = 0; j <= 38; ++j) {
    for (int i = first; i <= last; ++i) {
      // Frays the edges of wide rivers: an edge cell may become ground at height 0, often with the
      // cell above it, which the previous row has already written.
      if (Wr >= 3 && (i == first || i == last) && rng.chance(0.2)) {
        Ground(f, i, j, 0);
        if (j > 0 && rng.chance(0.9)) Ground(f, i, j - 1, 0);
      } else {
        f.t1.setCell(i, j, Tile1Water);
      }
      // Lowers the banks by one level, stopping at 0. Inner columns touched here are overwritten
      // when their own turn comes.
      for (int side : {i - 1, i + 1}) {
        auto v = f.t1.cell(side, j);
        if (v && *v != Tile1Water && GetTileAltitudeSc(*v) >= 1) Ground(f, side, j, GetTileAltitudeSc(*v) - 1);
      }
    }
  }
}

void MakeVolcanoSc(Field& f, eng::Random& rng) {
  for (int n = 0; n < 48; ++n) {
    if (!rng.chance(0.1)) continue;
    const int c = static_cast<int>(rng.integer(1, 10)), r = static_cast<int>(rng.integer(2, 15));
    if (c == 9 || r == 9) continue;
    // The whole block takes the height of its top left cell, and the lava tile carries it in the
    // same steps of 7 as ground.
    const int a = Altitude(f, 2 * c, 2 * r).value_or(0);
    for (int dj = 0; dj < 2; ++dj)
      for (int di = 0; di < 2; ++di) f.t1.setCell(2 * c + di, 2 * r + dj, Tile1Lava + 7 * a);
  }
}

// Levels the four fine cells under a feature to the highest of them. They are rewritten as plain
// ground, so water or lava there is lost.
void ClearTileSc_F2(Field& f, int c, int r) {
  std::optional<int> top;
  for (int dj = 0; dj < 2; ++dj)
    for (int di = 0; di < 2; ++di)
      if (auto a = Altitude(f, 2 * c + di, 2 * r + dj)) top = std::max(top.value_or(0), *a);
  if (!top) return;
  for (int dj = 0; dj < 2; ++dj)
    for (int di = 0; di < 2; ++di) Ground(f, 2 * c + di, 2 * r + dj, *top);
}

// Decides the features of each coarse cell. The draws are independent and a later placement
// replaces an earlier tile, so the order of the tests is also their priority, with the trench and
// the barricade column last.
void FeaturePass(Field& f, eng::Random& rng, const FieldInput& in, const FieldResult& res) {
  const double L = in.L;
  const double N = res.BarricadeNumberV;
  for (int j = 0; j < kTile2Rows; ++j) {
    for (int i = 0; i < kTile2Columns; ++i) {
      f.states[CellKey(i, j)] = -1;
      // A sample outside "Tiles_1" is neither water nor lava.
      auto isWater = [&](int fi, int fj) { return f.t1.cell(fi, fj) == Tile1Water; };
      auto tl = f.t1.cell(2 * i, 2 * j);
      // One sample is enough for lava, because MakeVolcanoSc writes it in whole blocks aligned to
      // the coarse cells.
      const bool open = !(tl && GetTileMapSc(*tl) == Tile1Lava) && !isWater(2 * i, 2 * j) &&
                        !isWater(2 * i + 1, 2 * j) && !isWater(2 * i + 1, 2 * j + 1);
      auto place = [&](int code, bool flatten) {
        f.t2.setCell(i, j, code);
        if (flatten) ClearTileSc_F2(f, i, j);
      };
      const bool excluded = i == 9 || j == 9;
      if (open) {
        if (rng.unit() < 0.01 && !excluded) {
          place(Tile2FortNeutral, true);
          f.states[CellKey(i, j)] = 0;
        }
        const double forest = rng.unit();
        if (forest < in.ForestRateV || (L == 2 && i >= 3 && i <= 4 && j >= 4 && j <= 5)) place(Tile2Forest, false);
        if (in.attack && L > 2 && rng.unit() < 0.01 && !excluded && j != 8) place(Tile2Barricade, true);
        if (in.SwampKey == 1 && rng.unit() < 0.05 && !excluded) place(Tile2Swamp, true);
        if (in.SwampKey == 1 && rng.unit() < 0.01 && !excluded) place(Tile2Mire, true);
        if (in.ForestRateV >= 0.4 && rng.unit() < in.ForestRateV * 0.1 && !excluded) place(Tile2Thicket, true);
        if (in.MapV == 3 && rng.unit() < 0.04 && !excluded) place(Tile2MapHazard, true);
        if (res.TrenchKey == 1 && i == 6) place(Tile2Trench, true);
      }
      // This stands outside the open test, so the barricade also crosses the river and fills it
      // in. With N = 2 it takes rows 0 to 3 and from 13 on, leaving a gap in rows 4 to 12.
      if (in.attack && N > 0 && L > 2 && i == res.BarricadeX && (j <= 1 + N || j >= 15 - N))
        place(Tile2Barricade, true);
    }
  }
}

// Overwrites whatever the rows held, so it must follow the feature pass. Margin 6 and W = 5 keep
// rows 6 to 10.
void MarkOffField(Field& f, double margin, double W) {
  for (int j = 0; j < kTile2Rows; ++j)
    if (j < margin || j > margin + W - 1)
      for (int i = 0; i < kTile2Columns; ++i) f.t2.setCell(i, j, Tile2OffField);
}

FieldResult BuildBattlefield(Field& f, eng::Random& rng, const FieldInput& in) {
  FieldResult out;
  const double L = in.L;
  // A capital always gets the trench, other lands in three cases of ten. The draw stands first, so
  // it is used up for a capital too.
  if (in.playerLands >= 100) out.TrenchKey = (rng.unit() < 0.3 || in.targetIsCapital) ? 1 : 0;
  out.AIForestMoveKey = in.ForestRateV >= 0.3 ? 1 : 0;
  out.GroundMapV = in.MapV == 6 ? 4 : in.MapV;
  f.ground = std::fabs(out.GroundMapV);
  out.BattleWidthIntegerV = DrawWidth(rng, L, out.TrenchKey, in.targetIsCapital);
  MakeBattleTileScF1(f, rng, in, out);
  // Level 1 has a fixed hill of height 6 on four cells, smoothed like the random ones, and skips
  // river, lava and features.
  if (L == 1) {
    for (auto [px, py] : {std::pair{96, 256}, {112, 256}, {96, 272}, {112, 272}})
      f.t1.setAt(px, py, static_cast<int>(f.ground) + 6 * 7);
    ClearHillSc(f, rng, 6);
  } else if (f.ground != 2 && out.MakeAltitudeRandomV != 0 && L > 2) {
    MakeBattleTileScF1_Hill(f, rng, in, out);
  }
  if (in.RiverV > 0 && L != 1 && L != 3) MakeRiverSc(f, rng, in, out);
  if (L != 1 && L != 3) {
    // Both conditions can hold, which gives two rounds of lava.
    if (in.MapV == 6) MakeVolcanoSc(f, rng);
    if (in.VolcanoKey == 1) MakeVolcanoSc(f, rng);
    const double fl = std::floor(L);
    // Level 250 draws between 2 and 5 barricade rows; below level 50 the number is 0.
    out.BarricadeNumberV = static_cast<double>(
        rng.integer(static_cast<std::int64_t>(std::floor(fl / 100)), static_cast<std::int64_t>(std::floor(fl / 50))));
    out.BarricadeX = PickOf(rng, std::array<double, 3>{6, 7, 8});
    FeaturePass(f, rng, in, out);
  }
  const Band b = BandOf(out.BattleWidthIntegerV);
  out.MarginV = b.margin;
  out.BattleControlTopV = b.top;
  out.BattleControlBottomV = b.bottom;
  MarkOffField(f, b.margin, out.BattleWidthIntegerV);
  return out;
}

}  // namespace battle
