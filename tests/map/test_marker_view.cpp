// A country's marker records only what can show in the rendered view: a
// marker beyond it draws none of its own parts, yet its lines that cross the
// view are drawn, and a marker just outside whose name reaches in draws it.
// (With the speed-up option on, the game itself hides every marker whose
// point lies outside the view.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/draw.h"
#include "running_game.h"

namespace {

using mapt::GameSession;

TEST(MarkerView, AMarkerOutsideTheViewRecordsOnlyWhatReachesIntoIt) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  g.SpeedUpKey = 0;  // every marker visible, as without the speed-up option
  auto marker = [&](int row) -> const eng::Instance& {
    const eng::Instance* i = s.engine().get(g.OrvaneGameInforG[row].CountryPointOID);
    EXPECT_NE(i, nullptr) << row;
    return *i;
  };
  // The pair of land neighbours farthest apart across the map.
  int far = -1, near = -1;
  double widest = 0;
  for (int r = 0; r < g.CountryNumberV; ++r)
    for (const std::string& n : g.OrvaneGameInforG[r].OLandNeighbouringL) {
      const int o = g.countryRow(n);
      if (o < 0) continue;
      const double dx = std::abs(marker(r).x - marker(o).x);
      if (dx > widest) {
        widest = dx;
        far = r;
        near = o;
      }
    }
  ASSERT_GT(widest, 400);
  const eng::Instance& m = marker(far);
  const eng::Instance& n = marker(near);
  const std::string& name = g.OrvaneGameInforG[far].CountryNameV;
  auto countAt = [&](eng::DrawOp op, double x, double y) {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.space == eng::Space::Room && c.op == op && c.x == x && c.y == y;
    });
  };
  auto namesAt = [&](double x) {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.space == eng::Space::Room && c.op == eng::DrawOp::Text && c.text == name && std::abs(c.x - x) <= 2;
    });
  };
  auto lines = [&](const eng::Instance& a, const eng::Instance& b) {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.space == eng::Space::Room && c.op == eng::DrawOp::Line && c.x == a.x && c.y == a.y &&
             c.x2 == b.x && c.y2 == b.y;
    });
  };
  eng::View& v = s.view();
  const double side = m.x < n.x ? 1 : -1;  // from the far marker towards its neighbour

  // The neighbour just inside the view's edge that faces the far marker.
  v.x = side > 0 ? n.x - 10 : n.x + 10 - v.w;
  v.y = n.y - v.h / 2;
  s.frame();
  ASSERT_TRUE(m.visible && n.visible);
  EXPECT_EQ(countAt(eng::DrawOp::Sprite, m.x, m.y), 0) << "the far marker's own sprite";
  EXPECT_EQ(namesAt(m.x), 0) << "the far marker's name";
  EXPECT_GT(countAt(eng::DrawOp::Sprite, n.x, n.y), 0) << "the marker in view";
  EXPECT_EQ(lines(m, n), 1) << "the far marker's line into the view";
  EXPECT_EQ(lines(n, m), 1);

  // The far marker's point a few units outside the view: its name reaches in.
  v.x = side > 0 ? m.x + 6 : m.x - 6 - v.w;
  v.y = m.y - v.h / 2;
  s.frame();
  EXPECT_EQ(namesAt(m.x), 2) << "the name and its shadow";
  EXPECT_GT(countAt(eng::DrawOp::Sprite, m.x, m.y), 0);
}

}  // namespace
