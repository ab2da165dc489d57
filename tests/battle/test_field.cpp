// The battlefield's generation: width, band, off-field rows, relief, hills,
// river, volcano, features and levelling, each from its worked cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "battle/battle_field.h"
#include "engine/assets.h"

namespace {

using namespace battle;

// Each test works on a fresh pair of layers. Members are initialised in order of declaration, so f
// stays last: it is bound to t1, t2 and states. What a step does through f can be read straight
// from the layers, and a tile set on a layer is seen by the next step.
struct Layers {
  eng::TileLayer t1{Tiles1Def()};
  eng::TileLayer t2{Tiles2Def()};
  std::map<std::string, double> states;
  Field f{t1, t2, states, 1};
  int alt(int i, int j) const { return GetTileAltitudeSc(*t1.cell(i, j)); }
};

// An index packs kind and altitude as kind + 7 * altitude, so 62 = 6 + 7 * 8 is kind 6 at altitude
// 8. Index 64 is the exception: it is a kind of its own at altitude 0, where the plain split would
// give kind 1 at altitude 9.
TEST(BattleTiles, DecodersAndReadsOutside) {
  struct Case { int index, kind, altitude; } cases[] = {{64, 64, 0}, {62, 6, 8}, {7, 0, 1}, {6, 6, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GetTileMapSc(c.index), c.kind);
    EXPECT_EQ(GetTileAltitudeSc(c.index), c.altitude);
  }
  Layers l;
  // Coarse cell (11, 19) reaches past the fine layer: its bottom-right quarter has no value.
  EXPECT_FALSE(l.t1.at(11 * 32 + 20, 19 * 32 + 20).has_value());
  // Fine cells are 16 wide, so x 368 is the first position past column 22 and y 624 the first past
  // row 38. The -0.5 case matters because cutting it towards zero would land in column 0.
  EXPECT_FALSE(l.t1.at(368, 100).has_value());
  EXPECT_FALSE(l.t1.at(100, 624).has_value());
  EXPECT_FALSE(l.t1.at(-0.5, 10).has_value());
  l.t1.setAt(400, 10, 5);  // a write outside does nothing
  EXPECT_EQ(l.t1.at(0, 0), 0);
  EXPECT_EQ(CellKey(9, 8), "9_8");
}

// A layer's blank cells are left out of the drawing, which keeps the
// picture only while that tile's art is wholly transparent: every texel of
// its frame in the shipped sheet. The fine layer, whose tiles all show, has none.
TEST(BattleTiles, TheBlankFeatureTileIsWhollyTransparent) {
  EXPECT_LT(Tiles1Def().blank, 0);
  const eng::TileLayerDef def = Tiles2Def();
  ASSERT_GE(def.blank, 0);
  eng::Assets a;
  ASSERT_TRUE(a.load(ORVANE_ASSET_DIR)) << a.error();
  const eng::SpriteInfo info = a.sprite(def.tileSet);
  const eng::AlphaMask* m = a.alphaMask(def.tileSet);
  ASSERT_NE(m, nullptr);
  // Finds the blank frame as the sheet lays it out: left to right, then down, or in a single row
  // when no column count is given. The row count rounds up, so 10 frames in 4 columns take (10 +
  // 3) / 4 = 3 rows.
  const int cols = info.columns > 0 ? std::min(info.columns, info.frames) : info.frames;
  const int rows = (info.frames + cols - 1) / cols;
  const int fw = m->width / cols, fh = m->height / rows;
  const int left = def.blank % cols * fw, top = def.blank / cols * fh;
  int shown = 0;
  for (int y = top; y < top + fh; ++y)
    for (int x = left; x < left + fw; ++x) shown += m->alpha[static_cast<std::size_t>(y) * m->width + x] != 0;
  EXPECT_EQ(shown, 0);
  // A frame of no size would make the count above zero without looking at one texel.
  EXPECT_GT(fw * fh, 0);
}

// For the three narrower widths margin is (17 - W) / 2 coarse rows of 32, top is margin * 32 and
// bottom is (17 - margin) * 32: W 4 gives 6.5, 208 and 336. A row only half inside the band is off
// the field, so W 4 keeps rows 7 to 9, the same as W 3. Width 19 has its own top and bottom, and
// rows 18 and 19 stay off the field even then.
TEST(BattleField, BandAndOffFieldRows) {
  struct Case { double W, margin, top, bottom; int firstIn, lastIn; } cases[] = {
      {19, -1, 65, 475, 0, 17}, {3, 7, 224, 320, 7, 9}, {4, 6.5, 208, 336, 7, 9}, {9, 4, 128, 416, 4, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.W);
    const Band b = BandOf(c.W);
    EXPECT_DOUBLE_EQ(b.margin, c.margin);
    EXPECT_DOUBLE_EQ(b.top, c.top);
    EXPECT_DOUBLE_EQ(b.bottom, c.bottom);
    Layers l;
    MarkOffField(l.f, b.margin, c.W);
    for (int j = 0; j < kTile2Rows; ++j)
      EXPECT_EQ(*l.t2.cell(3, j), (j >= c.firstIn && j <= c.lastIn) ? Tile2Open : Tile2OffField) << j;
  }
}

TEST(BattleField, WidthDraw) {
  eng::Random rng(5);
  for (double L : {1.0, 2.0, 3.0}) EXPECT_EQ(DrawWidth(rng, L, 1, true), 19);
  std::map<double, int> seen;
  // The six widths below 15 have chances of 7, 11, 15, 19, 23 and 27 in 216, together 102 / 216,
  // which leaves 114 / 216 = 0.528 for 15, 17 and 19. With 20000 draws the tolerances are several
  // standard deviations wide, and the fixed seed makes each run the same.
  for (int n = 0; n < 20000; ++n) ++seen[DrawWidth(rng, 50, 0, false)];
  for (double w : {3.0, 5.0, 7.0, 9.0, 11.0, 13.0}) {
    const double p = (2 * w + 1) / 216;
    EXPECT_NEAR(seen[w] / 20000.0, p, 0.01) << w;
  }
  EXPECT_NEAR((seen[15] + seen[17] + seen[19]) / 20000.0, 0.528, 0.015);
  EXPECT_EQ(seen.count(4), 0u);
  for (int n = 0; n < 200; ++n) {
    // Unlike the draw above, this one may give even widths, so it is checked for range and
    // wholeness only.
    const double w = DrawWidth(rng, 50, 1, true);
    EXPECT_TRUE(w >= 3 && w <= 7 && w == std::floor(w));
  }
}

TEST(BattleField, TutorialLevelsAreFlatAndBare) {
  for (double L : {1.0, 2.0, 3.0}) {
    SCOPED_TRACE(L);
    Layers l;
    eng::Random rng(9);
    // The input asks for relief, hills, a wide river and, on levels 1 and 3, a volcano, so that
    // the checks below show these levels overriding what they are given.
    FieldInput in;
    in.L = L;
    in.MapV = 4;
    in.AltitudeRangeV = 3;
    in.HillsNumberV = 5;
    in.RiverV = 5;
    in.VolcanoKey = L == 2 ? 0 : 1;
    FieldResult r = BuildBattlefield(l.f, rng, in);
    EXPECT_EQ(r.BattleWidthIntegerV, 19);
    if (L != 2) { EXPECT_TRUE(l.states.empty()); }
    int water = 0, lava = 0;
    for (int j = 0; j < kTile1Rows; ++j)
      for (int i = 0; i < kTile1Columns; ++i) {
        const int v = *l.t1.cell(i, j);
        water += v == Tile1Water;
        // Water is compared by its index, lava by its kind, because lava can lie at more than one
        // altitude and then has another index.
        lava += v != Tile1Water && GetTileMapSc(v) == Tile1Lava;
        if (L == 3) { EXPECT_EQ(l.alt(i, j), 2); }
      }
    EXPECT_EQ(lava, 0);
    if (L == 2) {
      // The river of level 2: always one column, column 11 (a levelled fort may dry a stretch).
      int inColumn = 0;
      for (int j = 0; j < kTile1Rows; ++j) inColumn += *l.t1.cell(11, j) == Tile1Water;
      EXPECT_EQ(inColumn, water);
      // Levelling works on coarse cells, two fine rows each, so four dry rows leave room for two
      // levelled cells on the river.
      EXPECT_GE(water, kTile1Rows - 4);
      // Forest on columns 3..4 of rows 4..5.
      for (auto [i, j] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}}) EXPECT_EQ(*l.t2.cell(i, j), Tile2Forest);
    } else {
      EXPECT_EQ(water, 0);
    }
    if (L == 1) {
      // The altitude-6 spot at x 96..127, y 256..287, slopes of 5 around it.
      EXPECT_EQ(l.alt(6, 16), 6);
      EXPECT_EQ(l.alt(7, 17), 6);
      EXPECT_TRUE(l.alt(5, 16) == 5 || l.alt(5, 16) == 4);
    }
  }
}

TEST(BattleField, FlatKindsAndReliefOff) {
  // Kind 2 stays flat although a range of 4 is asked for; the other two kinds are flat because
  // their range is 0. Six hills are requested in each case and must not raise a cell either.
  for (auto [mapV, range] : {std::pair{2.0, 4.0}, {1.0, 0.0}, {4.0, 0.0}}) {
    Layers l;
    eng::Random rng(3);
    FieldInput in;
    in.L = 40;
    in.MapV = mapV;
    in.AltitudeRangeV = range;
    in.HillsNumberV = 6;
    FieldResult r = BuildBattlefield(l.f, rng, in);
    if (range == 0) { EXPECT_EQ(r.MakeAltitudeRandomV, 0); }
    for (int j = 0; j < kTile1Rows; ++j)
      for (int i = 0; i < kTile1Columns; ++i) ASSERT_EQ(l.alt(i, j), 2);
  }
}

TEST(BattleField, ReliefWithASteepLineStaysInRows) {
  // Many seeds: directions close to 90 degrees give huge slopes; every
  // cell still gets an altitude of the shape (0, 1, 2 or 4).
  for (unsigned seed = 1; seed < 60; ++seed) {
    Layers l;
    eng::Random rng(seed);
    FieldInput in;
    in.L = 30;
    in.MapV = seed % 2 ? 4 : 1;
    in.AltitudeRangeV = 2;
    FieldResult r;
    // The relief step runs here without BuildBattlefield, so the ground kind is put by hand into
    // both the result and the field.
    r.GroundMapV = in.MapV;
    l.f.ground = in.MapV;
    MakeBattleTileScF1(l.f, rng, in, r);
    for (int j = 0; j < kTile1Rows; ++j)
      for (int i = 0; i < kTile1Columns; ++i) {
        const int a = l.alt(i, j);
        ASSERT_TRUE(a == 0 || a == 1 || a == 2 || a == 4) << seed;
        ASSERT_EQ(GetTileMapSc(*l.t1.cell(i, j)), static_cast<int>(in.MapV));
      }
  }
}

TEST(BattleField, SmoothingAndHills) {
  Layers l;
  eng::Random rng(4);
  l.t1.fill(1);  // kind 1 altitude 0
  l.t1.setCell(10, 10, 1 + 7 * 6);
  // The peak has altitude 6, index 1 + 7 * 6 = 43. Smoothing from height 6 draws each of its eight
  // neighbours one or two steps lower, hence 5 or 4.
  ClearHillSc(l.f, rng, 6);
  for (int j = 9; j <= 11; ++j)
    for (int i = 9; i <= 11; ++i)
      if (i != 10 || j != 10) { EXPECT_TRUE(l.alt(i, j) == 5 || l.alt(i, j) == 4); }
  // A hill of height 1 is placed but never smoothed.
  Layers h;
  h.t1.fill(1);
  FieldInput in;
  in.AltitudeRangeV = 1;
  in.HillsNumberV = 3;
  FieldResult r;
  MakeBattleTileScF1_Hill(h.f, rng, in, r);
  int ones = 0, others = 0;
  // The conditional picks which counter to add to. Flat cells pick others but add 0, so others
  // counts only cells that are neither 0 nor 1, such as a slope left by smoothing.
  for (int j = 0; j < kTile1Rows; ++j)
    for (int i = 0; i < kTile1Columns; ++i) (h.alt(i, j) == 1 ? ones : others) += h.alt(i, j) != 0;
  EXPECT_GT(ones, 0);
  EXPECT_EQ(others, 0);
  for (double x : r.AIHillXL) EXPECT_GT(x, 180);
}

TEST(BattleField, RiverWidths) {
  int dryEdges = 0;
  for (unsigned seed = 1; seed < 40; ++seed) {
    Layers l;
    eng::Random rng(seed);
    l.t1.fill(1 + 7 * 2);
    FieldInput in;
    in.L = 100;  // never the column-13 river
    in.RiverV = 5;
    FieldResult r;
    MakeRiverSc(l.f, rng, in, r);
    int waterCols = 0;
    for (int i = 0; i < kTile1Columns; ++i) {
      int w = 0;
      for (int j = 0; j < kTile1Rows; ++j) w += *l.t1.cell(i, j) == Tile1Water;
      if (w > 0) ++waterCols;
      // A column with water in some rows but not all is an edge with dry cells. The total over all
      // seeds must be above zero, which shows that the random drying was really reached.
      if (w > 0 && w < kTile1Rows) ++dryEdges;
    }
    EXPECT_TRUE(waterCols == 0 || waterCols == 1 || waterCols == 3 || waterCols == 5) << seed;
    EXPECT_EQ(*l.t1.cell(13, 0) == Tile1Water, false);
  }
  EXPECT_GT(dryEdges, 0);
  // A one-column river has no dry cells and lowers its banks by one step.
  Layers l;
  eng::Random rng(2);
  l.t1.fill(1 + 7 * 2);
  FieldInput in;
  in.L = 2;
  in.RiverV = 1;
  FieldResult r;
  MakeRiverSc(l.f, rng, in, r);
  for (int j = 0; j < kTile1Rows; ++j) {
    EXPECT_EQ(*l.t1.cell(11, j), Tile1Water);
    // The ground starts at altitude 2, so a bank one step lower stands at 1 on both sides of
    // column 11.
    EXPECT_EQ(l.alt(10, j), 1);
    EXPECT_EQ(l.alt(12, j), 1);
  }
}

TEST(BattleField, VolcanoAndLevelling) {
  for (unsigned seed = 1; seed < 30; ++seed) {
    Layers l;
    eng::Random rng(seed);
    l.t1.fill(1 + 7);
    for (int j = 0; j < kTile1Rows; ++j) l.t1.setCell(4, j, Tile1Water);
    MakeVolcanoSc(l.f, rng);
    for (int j = 0; j < kTile1Rows; ++j)
      for (int i = 0; i < kTile1Columns; ++i) {
        const int v = *l.t1.cell(i, j);
        if (v != Tile1Water && GetTileMapSc(v) == Tile1Lava) {
          EXPECT_NE(i / 2, 9);
          EXPECT_NE(j / 2, 9);
          // The ground is at altitude 1 and lava keeps it, except in coarse column 2 (fine columns
          // 4 and 5), where the water column lies: there it goes down to 0. Coarse column 9 and
          // coarse row 9 never take lava.
          EXPECT_EQ(GetTileAltitudeSc(v), i / 2 == 2 ? 0 : 1);
        }
      }
  }
  Layers l;
  l.t1.setCell(2, 2, 1);
  l.t1.setCell(3, 2, 1 + 7);
  l.t1.setCell(2, 3, 1 + 21);
  l.t1.setCell(3, 3, Tile1Water);
  // Coarse cell (1, 1) covers fine cells 2 to 3 both ways. Their land altitudes are 0, 1 and 3, so
  // all four quarters become 1 + 7 * 3 = 22, the water one included.
  ClearTileSc_F2(l.f, 1, 1);
  for (auto [i, j] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) EXPECT_EQ(*l.t1.cell(i, j), 1 + 21);
  // The last coarse cell reaches outside: its missing quarters stay out of the maximum.
  l.t1.setCell(22, 38, 1 + 7 * 2);
  ClearTileSc_F2(l.f, 11, 19);
  EXPECT_EQ(*l.t1.cell(22, 38), 1 + 14);
}

TEST(BattleField, FeatureExclusionsAndBarricadeLine) {
  int features = 0;
  for (unsigned seed = 1; seed < 40; ++seed) {
    Layers l;
    eng::Random rng(seed);
    l.t1.fill(3 + 7 * 2);
    FieldInput in;
    in.L = 150;
    in.MapV = 3;
    in.SwampKey = 1;
    in.ForestRateV = 0.5;
    FieldResult r;
    r.BarricadeNumberV = 1;
    r.BarricadeX = 7;
    FeaturePass(l.f, rng, in, r);
    // One state for each coarse cell: 12 columns by 20 rows.
    EXPECT_EQ(l.states.size(), 240u);
    for (int j = 0; j < kTile2Rows; ++j)
      for (int i = 0; i < kTile2Columns; ++i) {
        const int c = *l.t2.cell(i, j);
        // The barricade line leaves rows 3 to 13 of its column open to the ordinary draw. Its own
        // cells skip the count, so features shows only what was drawn at random.
        if (i == 7 && (j <= 2 || j >= 14)) { EXPECT_EQ(c, Tile2Barricade); continue; }
        if (i == 9 || j == 9) { EXPECT_TRUE(c == Tile2Open || c == Tile2Forest) << i << "," << j << "=" << c; }
        if (j == 8) { EXPECT_NE(c, Tile2Barricade); }
        features += c != Tile2Open && c != Tile2Forest;
      }
  }
  EXPECT_GT(features, 0);
  // Water or lava under a cell keeps every feature of the table away; the trench ignores exclusions.
  Layers l;
  eng::Random rng(1);
  l.t1.fill(1);
  // Water fills only the right half of coarse column 3 and lava only the left half of column 4.
  // One such half is enough to keep the whole cell open, even at a forest rate of 1.
  for (int j = 0; j < kTile1Rows; ++j) l.t1.setCell(2 * 3 + 1, j, Tile1Water);
  for (int j = 0; j < kTile1Rows; ++j) l.t1.setCell(2 * 4, j, Tile1Lava);
  FieldInput in;
  in.ForestRateV = 1;
  in.L = 20;
  FieldResult r;
  r.TrenchKey = 1;
  FeaturePass(l.f, rng, in, r);
  for (int j = 0; j < kTile2Rows; ++j) {
    EXPECT_EQ(*l.t2.cell(3, j), Tile2Open);
    EXPECT_EQ(*l.t2.cell(4, j), Tile2Open);
    EXPECT_EQ(*l.t2.cell(6, j), Tile2Trench);
    EXPECT_TRUE(*l.t2.cell(0, j) == Tile2Forest || *l.t2.cell(0, j) == Tile2Thicket);
  }
}

TEST(BattleField, OneSeedOneField) {
  // Layers and generator are made anew in each call, so nothing carries over between fields. The
  // commas keep neighbouring numbers apart: 1, 12 and 11, 2 would otherwise read the same. Fields
  // are compared with each other and not with a stored one, so a new order of draws passes if it
  // repeats.
  auto make = [](unsigned seed) {
    Layers l;
    eng::Random rng(seed);
    FieldInput in;
    in.L = 60;
    in.MapV = 6;
    in.AltitudeRangeV = 2;
    in.HillsNumberV = 4;
    in.ForestRateV = 0.3;
    in.RiverV = 3;
    in.SwampKey = 1;
    BuildBattlefield(l.f, rng, in);
    std::string s;
    for (int j = 0; j < kTile1Rows; ++j)
      for (int i = 0; i < kTile1Columns; ++i) s += std::to_string(*l.t1.cell(i, j)) + ",";
    for (int j = 0; j < kTile2Rows; ++j)
      for (int i = 0; i < kTile2Columns; ++i) s += std::to_string(*l.t2.cell(i, j)) + ",";
    return s;
  };
  EXPECT_EQ(make(77), make(77));
  EXPECT_NE(make(77), make(78));
}

}  // namespace
