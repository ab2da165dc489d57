// The engine's tile layers at their depth, grid path finding, box, rectangle
// and point queries, particle systems, and the drag-path scripts with the
// instance expression.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/draw.h"
#include "engine/particles.h"
#include "engine/tile_layer.h"
#include "engine/path_grid.h"
#include "engine/queries.h"
#include "engine/script.h"
#include "probe.h"

namespace {

using probe::Fixture;

TEST(TileLayers, MadeWithTheRoomAndDrawnAtTheirDepth) {
  Fixture f;
  eng::RoomDef r;
  r.name = "Tiles";
  r.layers = {{"Front", 10}, {"Back", 1000}};
  r.tileLayers = {{"Ground", 16, 4, 3, "box", 500, 2}, {"Sky", 8, 2, 2, "", 5, 0}};
  f.e().addRoom(r);
  f.e().start();
  f.e().gotoRoom("Tiles");
  f.e().runFrame();
  eng::TileLayer* ground = f.e().tiles("Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->cell(3, 2), 2);
  EXPECT_EQ(ground->at(63.9, 47.9), 2);
  EXPECT_FALSE(ground->at(64, 0).has_value());
  EXPECT_FALSE(ground->cell(-1, 0).has_value());
  ground->setCell(0, 0, 0);
  EXPECT_EQ(ground->at(0, 0), 0);  // index 0 is a real tile
  ground->setAt(-5, 0, 7);
  EXPECT_EQ(f.e().tiles("Nothing"), nullptr);
  // Drawn after the back instance and before the front one.
  f.make("Behind", 0, 0);
  f.make("Before", 0, 0);
  for (eng::Handle h : f.e().all()) {
    auto* p = f.e().get<probe::Probe>(h);
    if (p->name == "Behind") p->setDepth(1000);
    if (p->name == "Before") p->setDepth(10);
  }
  f.e().runFrame();
  int firstTile = -1, lastTile = -1, i = 0;
  for (const eng::DrawCommand& c : f.e().draw().commands()) {
    if (c.op == eng::DrawOp::Sprite && c.x == 48 && c.y == 32) lastTile = i;
    if (c.op == eng::DrawOp::Sprite && c.x == 0 && c.y == 0 && c.frame == 0 && firstTile < 0) firstTile = i;
    ++i;
  }
  EXPECT_GE(firstTile, 0);
  EXPECT_GT(lastTile, firstTile);
}

// A layer's blank index (a tile that shows nothing) records no command
// under the Normal blend, where leaving it out keeps the picture, and one
// under any other; every other cell records its sprite at its place, the
// runs between blanks included, and a cell set later draws as set.
TEST(TileLayers, BlankCellsRecordNothingUnderTheNormalBlend) {
  eng::TileLayerDef def{"Features", 32, 4, 2, "FeatureS", 0, 0, 0};
  eng::TileLayer layer(def);
  layer.setCell(1, 0, 5);
  layer.setCell(2, 0, 6);
  layer.setCell(3, 1, 7);
  eng::Draw d;
  auto drawn = [&] {
    d.beginFrame();
    layer.draw(d);
    std::vector<std::tuple<int, double, double>> out;
    for (const eng::DrawCommand& c : d.commands()) out.emplace_back(c.frame, c.x, c.y);
    return out;
  };
  using Cells = std::vector<std::tuple<int, double, double>>;
  EXPECT_EQ(drawn(), (Cells{{5, 32, 0}, {6, 64, 0}, {7, 96, 32}}));
  layer.setCell(0, 1, 2);
  layer.setCell(2, 0, 0);
  EXPECT_EQ(drawn(), (Cells{{5, 32, 0}, {2, 0, 32}, {7, 96, 32}}));
  d.setBlend(eng::Blend::Max);
  EXPECT_EQ(drawn().size(), 8u);
  d.setBlend(eng::Blend::Normal);
  def.blank = -1;  // none: every cell
  eng::TileLayer all(def);
  d.beginFrame();
  all.draw(d);
  EXPECT_EQ(d.commands().size(), 8u);
}

TEST(PathGrid, EightNeighboursNoCutCornersExactEnds) {
  eng::PathGrid grid(0, 0, 10, 10, 16);
  std::vector<std::pair<double, double>> path;
  ASSERT_TRUE(grid.find(5, 5, 150, 150, path));
  EXPECT_EQ(path.front(), std::make_pair(5.0, 5.0));
  EXPECT_EQ(path.back(), std::make_pair(150.0, 150.0));
  EXPECT_EQ(path.size(), 10u);  // the diagonal: start, 8 cell centres, goal
  // A wall with one gap: the path goes through the gap and never cuts its corner.
  for (int r = 0; r < 10; ++r)
    if (r != 5) grid.block(4, r);
  ASSERT_TRUE(grid.find(8, 8, 150, 8, path));
  bool throughGap = false;
  for (auto [x, y] : path) {
    EXPECT_FALSE(grid.blocked(static_cast<int>(x / 16), static_cast<int>(y / 16)));
    if (static_cast<int>(x / 16) == 4) throughGap = static_cast<int>(y / 16) == 5;
  }
  EXPECT_TRUE(throughGap);
  for (std::size_t k = 1; k < path.size(); ++k) {
    const int c0 = static_cast<int>(path[k - 1].first / 16), r0 = static_cast<int>(path[k - 1].second / 16);
    const int c1 = static_cast<int>(path[k].first / 16), r1 = static_cast<int>(path[k].second / 16);
    if (c0 != c1 && r0 != r1) {
      EXPECT_FALSE(grid.blocked(c1, r0));
      EXPECT_FALSE(grid.blocked(c0, r1));
    }
  }
  // Closed wall: failure reported; a blocked goal too; the grid is reused.
  grid.block(4, 5);
  EXPECT_FALSE(grid.find(8, 8, 150, 8, path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(grid.find(8, 8, 4 * 16 + 1, 8, path));
  grid.clear();
  EXPECT_TRUE(grid.find(8, 8, 150, 8, path));
}

// After a search that found no way, goals on the start's own side are still
// found, and a changed grid is searched afresh; a re-laid grid takes its new
// place and size with every cell free.
TEST(PathGrid, FailedSearchesAndReLaying) {
  eng::PathGrid grid(0, 0, 10, 10, 16);
  std::vector<std::pair<double, double>> path;
  for (int r = 0; r < 10; ++r) grid.block(4, r);
  EXPECT_FALSE(grid.find(8, 8, 150, 8, path));
  EXPECT_FALSE(grid.find(8, 8, 150, 150, path));
  EXPECT_TRUE(grid.find(8, 8, 40, 150, path));
  EXPECT_FALSE(grid.find(8, 8, 150, 8, path));
  grid.clear();
  for (int r = 0; r < 9; ++r) grid.block(4, r);
  EXPECT_TRUE(grid.find(8, 8, 150, 8, path));
  grid.reset(100, 50, 3, 2, 16);
  EXPECT_EQ(grid.columns(), 3);
  EXPECT_EQ(grid.rows(), 2);
  EXPECT_FALSE(grid.blocked(2, 1));
  EXPECT_TRUE(grid.blocked(3, 0));
  ASSERT_TRUE(grid.find(101, 51, 147, 81, path));
  EXPECT_EQ(path.back(), std::make_pair(147.0, 81.0));
  EXPECT_FALSE(grid.find(90, 51, 147, 81, path));   // the start outside the re-laid grid
}

TEST(Queries, BoxRectAndPointByKind) {
  Fixture f;
  f.e().start();
  const eng::Handle a = f.make("A", 100, 100);
  f.make("B", 200, 100);
  EXPECT_TRUE(eng::BoxMeetsKind(f.e(), "Probe", 120, 120, 140, 140));
  EXPECT_FALSE(eng::BoxMeetsKind(f.e(), "Probe", 140, 140, 150, 150));
  EXPECT_FALSE(eng::BoxMeetsKind(f.e(), "Probe", 120, 120, 140, 140, a));
  std::vector<eng::Handle> out;
  eng::InstancesInRect(f.e(), "Probe", 150, 0, 250, 200, out);
  ASSERT_EQ(out.size(), 1u);
  eng::InstancesAtPoint(f.e(), "Probe", 110, 110, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], a);
  // Blocking a grid under an instance's box.
  eng::PathGrid grid(0, 0, 20, 20, 16);
  grid.blockKind(f.e(), "Probe");
  EXPECT_TRUE(grid.blocked(6, 6));
  EXPECT_TRUE(grid.blocked(8, 8));
  EXPECT_FALSE(grid.blocked(9, 9));
}

TEST(Particles, LifeColourSpeedAndEmitters) {
  eng::Random rng(4);
  eng::ParticleSystem ps("Effects");
  eng::ParticleType t;
  t.lifeMin = t.lifeMax = 10;
  t.speedMin = t.speedMax = 2;
  t.speedIncr = -0.5;
  t.dirMin = t.dirMax = 0;
  t.colours = {eng::kWhite, eng::kRed, eng::kBlack};
  t.alphas = {1, 0.5, 0};
  const int type = ps.addType(t);
  const int rim = ps.addEmitter({-10, -10, 10, 10, eng::ParticleEmitter::Region::Ellipse, eng::ParticleEmitter::Spread::Rim});
  const int box = ps.addEmitter({0, 0, 100, 50, eng::ParticleEmitter::Region::Rectangle, eng::ParticleEmitter::Spread::Uniform});
  ps.burst(rim, type, 200, rng);
  ps.burst(box, type, 50, rng);
  EXPECT_EQ(ps.count(), 250u);
  eng::Draw d;
  d.beginFrame();
  ps.draw(d);
  double rimMean = 0;
  int n = 0;
  for (const eng::DrawCommand& c : d.commands()) {
    const double cx = (c.x + c.x2) / 2, cy = (c.y + c.y2) / 2;
    if (n < 200) {
      EXPECT_LE(std::hypot(cx, cy), 10.0 + 1e-9);
      rimMean += std::hypot(cx, cy);
    } else {
      EXPECT_TRUE(cx >= 0 && cx <= 100 && cy >= 0 && cy <= 50);
    }
    ++n;
  }
  EXPECT_GT(rimMean / 200, 6.5);  // rim-weighted: most near the edge
  for (int k = 0; k < 9; ++k) ps.step(rng);
  EXPECT_EQ(ps.count(), 250u);
  ps.step(rng);
  EXPECT_EQ(ps.count(), 0u);
  // Speed slows to a stop and never turns back.
  eng::ParticleSystem one;
  one.addType(t);
  one.addEmitter({0, 0, 0, 0});
  one.burst(0, 0, 1, rng);
  for (int k = 0; k < 8; ++k) one.step(rng);
  d.beginFrame();
  one.draw(d);
  ASSERT_EQ(d.commands().size(), 1u);
  EXPECT_NEAR((d.commands()[0].x + d.commands()[0].x2) / 2, 2 + 1.5 + 1 + 0.5, 1e-9);
  EXPECT_LT(d.commands()[0].state.alpha, 0.5);
}

// Gravity adds to a particle's motion every frame along its direction
// (degrees counter-clockwise, y downwards on the screen): from rest, after K
// frames the particle has fallen g * K * (K - 1) / 2.
TEST(Particles, GravityPullsAlongItsDirection) {
  struct Row {
    double direction, dx, dy;
  } rows[] = {{270, 0, 1}, {90, 0, -1}, {0, 1, 0}, {180, -1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.direction);
    eng::Random rng(7);
    eng::ParticleSystem ps;
    eng::ParticleType t;
    t.lifeMin = t.lifeMax = 100;
    t.gravity = 0.5;
    t.gravityDir = row.direction;
    ps.addType(t);
    ps.addEmitter({50, 50, 50, 50});
    ps.burst(0, 0, 1, rng);
    for (int k = 0; k < 5; ++k) ps.step(rng);
    eng::Draw d;
    d.beginFrame();
    ps.draw(d);
    ASSERT_EQ(d.commands().size(), 1u);
    const eng::DrawCommand& c = d.commands()[0];
    const double fallen = 0.5 * 5 * 4 / 2;
    EXPECT_NEAR((c.x + c.x2) / 2, 50 + fallen * row.dx, 1e-9);
    EXPECT_NEAR((c.y + c.y2) / 2, 50 + fallen * row.dy, 1e-9);
  }
}

TEST(ScriptDragPath, EvenMovesAlongThePointsAndInstanceFields) {
  Fixture f;
  f.e().start();
  f.make("Box", 100, 100);
  std::ostringstream out, err;
  eng::ScriptRunner r(f.e(), out, err);
  EXPECT_EQ(r.runText("drag-path 4 0 0 40 0 40 40\nprint instance Probe 0 x\nprint instance Probe 0 y\n"), 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("instance Probe 0 x = 100"), std::string::npos) << out.str();
  EXPECT_EQ(f.e().pointer().sx, 40);
  EXPECT_EQ(f.e().pointer().sy, 40);
  EXPECT_EQ(r.runText("print instance Probe 3 x\n"), 2);
  EXPECT_EQ(r.runText("print instance Probe 0 HpV\n"), 2);
  EXPECT_EQ(r.runText("drag-path 4 0 0 40\n"), 2);
  // Room units go through the view.
  f.e().view().x = 50;
  EXPECT_EQ(r.runText("drag-room-path 2 60 10 90 10\n"), 0);
  EXPECT_EQ(f.e().pointer().sx, 40);
}

}  // namespace
