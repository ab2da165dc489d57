// A country's marker records only what can show in the rendered view: a
// marker beyond it draws none of its own parts, yet its lines that cross the
// view are drawn, and a marker just outside whose name reaches in draws it.
// (With the speed-up option on, the game itself hides every marker whose
// point lies outside the view.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/draw.h"
#include "engine/stored_number.h"
#include "map/map_objects.h"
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

// A marker whose drawing is unchanged shows what it drew before, without
// drawing it again; each thing it is drawn from must show at once when it
// changes, in the frame after the change.
TEST(MarkerView, AMarkerShownAgainFollowsEveryChangeItIsDrawnFrom) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  g.SpeedUpKey = 0;
  // A land of another country with a land neighbour, neither the player's.
  int r = -1, o = -1;
  for (int i = 0; i < g.CountryNumberV && r < 0; ++i) {
    const CountryRow& row = g.OrvaneGameInforG[i];
    if (row.CapitalCountryV == g.MyCountryV || row.CapitalCountryV != row.CountryNameV) continue;
    for (const std::string& n : row.OLandNeighbouringL) {
      const int j = g.countryRow(n);
      if (j >= 0 && g.OrvaneGameInforG[j].CapitalCountryV != g.MyCountryV) {
        r = i;
        o = j;
        break;
      }
    }
  }
  ASSERT_GE(r, 0);
  CountryRow& land = g.OrvaneGameInforG[r];
  CountryRow& other = g.OrvaneGameInforG[o];
  auto* m = dynamic_cast<CountryPointO*>(s.engine().get(land.CountryPointOID));
  ASSERT_NE(m, nullptr);
  eng::View& v = s.view();
  const eng::View home = v;
  auto centre = [&] {
    v.x = m->x - v.w / 2;
    v.y = m->y - v.h / 2;
  };
  centre();
  const double k = m->CountryPointScaleV;
  auto at = [&](std::string_view sprite, double x, double y) -> const eng::DrawCommand* {
    for (const eng::DrawCommand& c : s.drawn())
      if (c.space == eng::Space::Room && c.op == eng::DrawOp::Sprite && c.sprite == sprite && c.x == x && c.y == y)
        return &c;
    return nullptr;
  };
  auto flag = [&] {
    const eng::DrawCommand* c = at("FlagCountryS", m->x - 52 * k, m->y - 12 * k);
    return c ? c->frame : -1;
  };
  auto unit = [&] {
    const eng::DrawCommand* c = at("UnitsS", m->x, m->y);
    return c ? c->frame : -1;
  };
  auto ring = [&] {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.op == eng::DrawOp::Ellipse && c.x == m->x - 40 * k && c.y == m->y - 40 * k;
    });
  };
  auto lineColour = [&]() -> long long {
    for (const eng::DrawCommand& c : s.drawn())
      if (c.op == eng::DrawOp::Line && c.x == m->x && c.y == m->y && c.x2 == other.CountryX && c.y2 == other.CountryY)
        return c.state.colour;
    return -1;
  };
  const std::string mine = g.MyCountryV;
  const eng::Colour myColour = eng::StoredColour(g.MyColorV, eng::kWhite) & 0xFFFFFF;
  const eng::Colour newColour = 0x123456;

  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shows;
  };
  const Case cases[] = {
      {"the ruler's flag", [&] { land.CapitalCountryV = other.CountryNameV; }, [&] { return flag() == o; }},
      {"no ring once it is no capital", [] {}, [&] { return ring() == 0; }},
      {"its own flag and ring again", [&] { land.CapitalCountryV = land.CountryNameV; },
       [&] { return flag() == r && ring() == 1; }},
      {"the unit",
       [&] {
         m->UnitV = 3;
         MarkerDrawingChanged(g);
       },
       [&] { return unit() == 3; }},
      {"a line inside the player's realm", [&] { land.CapitalCountryV = other.CapitalCountryV = mine; },
       [&] { return lineColour() == myColour; }},
      {"the player's colour", [&] { g.MyColorV = static_cast<double>(newColour); },
       [&] { return lineColour() == newColour; }},
      {"a line out of the realm again", [&] { other.CapitalCountryV = other.CountryNameV; },
       [&] { return lineColour() == eng::kWhite; }},
      {"the neighbour's point moved", [&] { other.CountryX += 7; }, [&] { return lineColour() == eng::kWhite; }},
      {"the view moved away", [&] { v = home, v.x = m->x + 4000; }, [&] { return at("CountryBS", m->x, m->y) == nullptr; }},
      {"the view back", centre, [&] { return at("CountryBS", m->x, m->y) != nullptr; }},
  };
  s.frames(2);
  for (const Case& c : cases) {
    c.change();
    g.OrvaneGameInforG.noteChanged();
    s.frame();
    EXPECT_TRUE(c.shows()) << c.what;
    s.frame();  // and the frame after, drawn from what it kept
    EXPECT_TRUE(c.shows()) << c.what << ", a frame later";
  }
}

// Every game the tests play checks the table's change count: a frame that
// the count lets off compares the rows all the same, and a land's point
// written without noteChanged() stops the game, naming the row and field.
TEST(MarkerViewDeathTest, APointWrittenUncountedStopsAGameThatChecks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool x : {true, false}) {
    GameSession s;
    ASSERT_TRUE(s.start("France"));
    s.frames(2);
    CountryRow& row = *s.g().country("Germany");
    (x ? row.CountryX : row.CountryY) += 7;
    EXPECT_DEATH(s.frame(), "the map's markers: row " + std::to_string(s.g().countryRow("Germany")) +
                                " \\(Germany\\) changed its " + (x ? "CountryX" : "CountryY"));
  }
}

}  // namespace

namespace {

// The visible markers' drawings are shown again together while none of them
// changed: which markers show, and each marker's own drawing, must still
// follow at once (the frame after the change and the one after that).
TEST(MarkerView, TheMarkersShownAgainTogetherFollowWhichOfThemShow) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  auto lines = [&] {
    return s.countDrawn([](const eng::DrawCommand& c) { return c.space == eng::Space::Room && c.op == eng::DrawOp::Line; });
  };
  auto bodiesAt = [&](double x, double y) {
    return s.countDrawn([&](const eng::DrawCommand& c) {
      return c.space == eng::Space::Room && c.op == eng::DrawOp::Sprite && c.sprite == "CountryBS" && c.x == x && c.y == y;
    });
  };
  g.SpeedUpKey = 1;
  s.frames(3);
  const int inViewOnly = lines();
  g.SpeedUpKey = 0;
  s.frames(3);
  const int every = lines();
  // Markers beyond the view draw the lines that cross into it.
  ASSERT_GT(every, inViewOnly);
  // A marker in the middle of the view.
  const eng::View& v = s.view();
  eng::Instance* mid = nullptr;
  for (int r = 0; r < g.CountryNumberV && !mid; ++r) {
    eng::Instance* i = s.engine().get(g.OrvaneGameInforG[r].CountryPointOID);
    if (i && std::abs(i->x - (v.x + v.w / 2)) < v.w / 4 && std::abs(i->y - (v.y + v.h / 2)) < v.h / 4) mid = i;
  }
  ASSERT_NE(mid, nullptr);
  const double mx = mid->x, my = mid->y;
  const eng::Handle midHandle = mid->handle();
  const auto step = g.NavigationKey;
  ASSERT_FALSE(step <= 0 || step == 2 || step == 4) << "the game is to start past the marker pointer's steps";

  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shows;
  };
  const Case cases[] = {
      {"only the markers in view", [&] { g.SpeedUpKey = 1; }, [&] { return lines() == inViewOnly; }},
      {"every marker again", [&] { g.SpeedUpKey = 0; }, [&] { return lines() == every; }},
      // A tutorial step that points at a marker draws each marker alone,
      // every one of them, and the step after it shows them together again.
      {"a step that points at a marker", [&] { g.NavigationKey = 2; }, [&] { return lines() == every; }},
      {"the step after it", [&] { g.NavigationKey = step; }, [&] { return lines() == every; }},
      {"the middle marker moved",
       [&] {
         s.engine().get(midHandle)->x += 30;
         MarkerDrawingChanged(g);
       },
       [&] { return bodiesAt(mx, my) == 0 && bodiesAt(mx + 30, my) == 1; }},
      {"the middle marker back",
       [&] {
         s.engine().get(midHandle)->x -= 30;
         MarkerDrawingChanged(g);
       },
       [&] { return bodiesAt(mx, my) == 1 && bodiesAt(mx + 30, my) == 0; }},
      {"the middle marker removed", [&] { s.engine().destroy(midHandle); }, [&] { return bodiesAt(mx, my) == 0; }},
  };
  for (const Case& c : cases) {
    c.change();
    s.frame();
    EXPECT_TRUE(c.shows()) << c.what;
    s.frame();
    EXPECT_TRUE(c.shows()) << c.what << ", a frame later";
  }
}

}  // namespace
