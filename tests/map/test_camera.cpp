// The map camera as the player moves it: the drag keeps the map under the
// finger, a release in the border zone glides on, the zoom inputs stop at
// their limits, W/A/S/D pan, and the view comes back on every return to the
// map room. The starting view lets the zoom-out lesson be finished. Scripts
// reach any land by dragging the map as the player does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/screen.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "running_game.h"

namespace {

class Camera : public mapt::RunningGame {
 protected:
  // Puts the starting-size view at (X, Y), by default over the open South
  // Pacific, where no marker takes a press, away from the room's edges.
  void toOpenSea(double x = 300, double y = 2000, bool empty = true) {
    eng::View& v = s.view();
    ASSERT_EQ(v.w, 680);
    ASSERT_EQ(v.h, 1210);
    v.x = x;
    v.y = y;
    for (eng::Handle h : s.engine().all("CountryPointO")) {
      if (!empty) break;
      const auto* m = s.engine().get<CountryPointO>(h);
      ASSERT_FALSE(m->x > v.x - 50 && m->x < v.x + v.w + 50 && m->y > v.y - 50 && m->y < v.y + v.h + 50)
          << m->CountryNameV << " is in the sea chosen for the test";
    }
    s.frame();
    ASSERT_EQ(v.x, x);
    ASSERT_EQ(v.y, y);
  }
};

// A view 680 x 1210 shows 2 room units per screen unit on both axes; the
// border zone is 48.6 screen units wide at the sides and 90.3 high at the
// top and bottom.
struct DragCase {
  const char* name;
  double x1, y1, x2, y2;   // finger from, to (screen)
  double moveX, moveY;     // the view's move over the drag (room units)
  double glideX, glideY;   // the view's move per frame after the release
};

TEST_F(Camera, DragKeepsTheMapUnderTheFingerAndGlidesFromTheBorderZone) {
  const DragCase cases[] = {
      {"34 left, released mid-screen", 187, 250, 153, 250, 68, 0, 0, 0},
      {"34 left, released in the left border zone", 74, 250, 40, 250, 68, 0, 3.4, 0},
      {"60 right, released in the right border zone", 260, 250, 320, 250, -120, 0, -6, 0},
      {"100 down, released near the bottom", 170, 460, 170, 560, 0, -200, 0, -10},
      {"100 up, released near the top", 170, 180, 170, 80, 0, 200, 0, 10},
      {"diagonal, released mid-screen", 100, 200, 200, 300, -200, -200, 0, 0},
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(c.name);
    toOpenSea();
    if (HasFatalFailure()) return;
    eng::View& v = s.view();
    const double x0 = v.x, y0 = v.y;
    // The map point under the finger at the press.
    const double px = s.engine().screenToRoomX(c.x1), py = s.engine().screenToRoomY(c.y1);
    s.runner->press(c.x1, c.y1);
    s.frame();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
      const double fx = c.x1 + (c.x2 - c.x1) * i / kSteps, fy = c.y1 + (c.y2 - c.y1) * i / kSteps;
      s.runner->move(fx, fy);
      s.frame();
      EXPECT_NEAR(s.engine().roomToScreenX(px), fx, 1e-9) << "step " << i;
      EXPECT_NEAR(s.engine().roomToScreenY(py), fy, 1e-9) << "step " << i;
    }
    EXPECT_NEAR(v.x - x0, c.moveX, 1e-9);
    EXPECT_NEAR(v.y - y0, c.moveY, 1e-9);
    // The release frame already takes the first glide step.
    s.runner->release(c.x2, c.y2);
    s.frame();
    EXPECT_NEAR(v.x - x0, c.moveX + c.glideX, 1e-9);
    EXPECT_NEAR(v.y - y0, c.moveY + c.glideY, 1e-9);
    for (int f = 0; f < 3; ++f) {
      const double bx = v.x, by = v.y;
      s.frame();
      EXPECT_NEAR(v.x - bx, c.glideX, 1e-9) << "glide frame " << f;
      EXPECT_NEAR(v.y - by, c.glideY, 1e-9) << "glide frame " << f;
    }
    EXPECT_EQ(g().MenuKey, 0) << "a drag opens no board";
    // The next press stops a glide dead.
    s.runner->press(170, 250);
    s.frame();
    const double sx = v.x, sy = v.y;
    s.runner->release(170, 250);
    s.frames(2);
    EXPECT_EQ(v.x, sx);
    EXPECT_EQ(v.y, sy);
  }
}

TEST_F(Camera, ADragBeyondTheRoomsEdgeJumpsBackOnRelease) {
  // The room is 7200 wide: a 680-wide view may hang 204 over its east edge.
  toOpenSea(6600, 200);
  if (HasFatalFailure()) return;
  eng::View& v = s.view();
  s.runner->press(250, 250);
  s.frame();
  s.runner->move(150, 250);
  s.frame();
  EXPECT_EQ(v.x, 6800) << "the finger may pull the view past the overhang";
  s.runner->release(150, 250);
  s.frame();
  EXPECT_EQ(v.x, 7200 - 680 + 0.3 * 680);
}

struct ZoomCase {
  const char* name;
  const char* step;  // one input, as the script writes it
  double f;          // the factor of one step
  bool byHeight;     // the limit looks at the height, else the width
  double limit;
};

TEST_F(Camera, ZoomStepsStopAtTheirLimits) {
  const ZoomCase cases[] = {
      {"pinch together (wheel)", "pinch in 1\n", 1.05, true, 3792},
      {"pinch apart (wheel)", "pinch out 1\n", 1 / 1.05, false, 108.33},
      {"Up arrow", "key Up\n", 1.1, false, 3792},
      {"Down arrow", "key Down\n", 1 / 1.1, false, 108.33},
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.name);
    toOpenSea(3000, 1000, false);  // no press: markers do not matter
    if (HasFatalFailure()) return;
    eng::View& v = s.view();
    const double cx = v.x + v.w / 2, cy = v.y + v.h / 2;
    auto size = [&] { return c.byHeight ? v.h : v.w; };
    int steps = 0;
    for (; steps < 100; ++steps) {
      const double w = v.w, h = v.h;
      ASSERT_TRUE(s.run(c.step));
      if (v.w == w && v.h == h) break;
      EXPECT_NEAR(v.w, w * c.f, 1e-9);
      EXPECT_NEAR(v.h, h * c.f, 1e-9);
      EXPECT_NEAR(v.x + v.w / 2, cx, 1e-6) << "the zoom keeps the centre";
      EXPECT_NEAR(v.y + v.h / 2, cy, 1e-6);
    }
    ASSERT_LT(steps, 100) << "the zoom never stopped";
    // The last step that ran started inside the limit and ended past it.
    if (c.f > 1) {
      EXPECT_GE(size(), c.limit);
      EXPECT_LT(size() / c.f, c.limit);
    } else {
      EXPECT_LE(size(), c.limit);
      EXPECT_GT(size() / c.f, c.limit);
    }
    const double w = v.w;
    ASSERT_TRUE(s.run(std::string(c.step) + c.step));
    EXPECT_EQ(v.w, w) << "further steps change nothing";
    // Back to the starting size for the next case.
    v.w = 680;
    v.h = 1210;
    v.borderX = 680 / 7.0;
    v.borderY = 1210 / 6.7;
    s.frames(4);
  }
}

struct PanCase {
  const char* key;
  double dx, dy;
};

TEST_F(Camera, WasdPanTwentyRoomUnitsAFrame) {
  for (const PanCase& c : {PanCase{"W", 0, -200}, PanCase{"S", 0, 200}, PanCase{"A", -200, 0},
                           PanCase{"D", 200, 0}}) {
    SCOPED_TRACE(c.key);
    toOpenSea();
    if (HasFatalFailure()) return;
    const double x0 = s.view().x, y0 = s.view().y;
    ASSERT_TRUE(s.run(std::string("hold ") + c.key + " 10\n"));
    EXPECT_EQ(s.view().x - x0, c.dx);
    EXPECT_EQ(s.view().y - y0, c.dy);
    EXPECT_EQ(s.view().w, 680) << "panning keeps the size";
    // Typing a name: the same key is a letter, and the map stays.
    s.engine().keyboard().show();
    ASSERT_TRUE(s.run(std::string("hold ") + c.key + " 10\n"));
    s.engine().keyboard().hide();
    EXPECT_EQ(s.view().x - x0, c.dx) << "a key typed into the name moved the map";
    EXPECT_EQ(s.view().y - y0, c.dy) << "a key typed into the name moved the map";
  }
}

// The first entry starts at 680 x 1210 with the player's country in view; every later
// entry brings back the view the room was left with, whichever way it was
// left.
TEST_F(Camera, TheViewComesBackOnEveryReturnToTheMap) {
  eng::View& v = s.view();
  EXPECT_EQ(v.w, 680);
  EXPECT_EQ(v.h, 1210);
  // A new game's view stays where the player chose the country.
  const int france = g().countryRow("France");
  const double fx = s.engine().roomToScreenX(CountryDataNumber(g(), france, "Longitude"));
  const double fy = s.engine().roomToScreenY(CountryDataNumber(g(), france, "Latitude"));
  EXPECT_TRUE(fx > 0 && fx < 340 && fy > 0 && fy < 605) << fx << ", " << fy;

  struct Visit {
    const char* name;
    const char* look;             // what the player does before leaving
    std::function<void()> leave;  // how the map room is left
  };
  const Visit visits[] = {
      {"to the technology tree after a pinch and a drag", "pinch in 3\ndrag 200 250 120 220 4\n",
       [&] { RoomMoveSc(*s.game, kRoomTechTree); }},
      {"to the technology tree again after the arrow keys and a pan", "key Up\nkey Up\nhold D 5\n",
       [&] { RoomMoveSc(*s.game, kRoomTechTree); }},
      {"into battle after zooming in", "pinch out 4\ntap-country Germany\nframes 1\n",
       [&] { ASSERT_TRUE(s.run("tap-instance AttackYesBoardO\n")); }},
  };
  for (const Visit& visit : visits) {
    SCOPED_TRACE(visit.name);
    ASSERT_TRUE(s.run(visit.look));
    s.frames(4);
    const eng::View before = v;
    ASSERT_FALSE(before.x == 5800 && before.y == 455 && before.w == 680) << "the view was not moved";
    visit.leave();
    if (HasFatalFailure()) return;
    s.frame();
    ASSERT_NE(s.engine().roomName(), "room0");
    s.engine().gotoRoom("room0");
    s.frames(2);
    ASSERT_EQ(s.engine().roomName(), "room0");
    EXPECT_NEAR(v.w, before.w, 1e-9);
    EXPECT_NEAR(v.h, before.h, 1e-9);
    EXPECT_NEAR(v.x, before.x, 1e-6);
    EXPECT_NEAR(v.y, before.y, 1e-6);
  }
}

// The zoom-out lesson (step 14) ends by the wheel alone, whatever the Up and
// Down keys did to the zoom before: each key step is x1.1, so it moves where
// the wheel's x1.05 steps meet the wheel's height limit (one Up press once
// left the wheel stopping at 2188 wide, short of the lesson's end).
struct LessonCase {
  int up, down;  // key presses before the lesson starts
};

TEST_F(Camera, TheZoomOutLessonEndsByTheWheelFromAnyKeyZoom) {
  const LessonCase cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {0, 1}, {0, 2}, {0, 3},
                              {0, 30}, {1, 1}, {2, 1}, {1, 2}, {4, 3}};
  for (const LessonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.up << " Up, " << c.down << " Down");
    eng::View& v = s.view();
    SetViewSize(v, 680, 1210);
    s.frames(4);
    std::string keys;
    for (int i = 0; i < c.up; ++i) keys += "key Up\n";
    for (int i = 0; i < c.down; ++i) keys += "key Down\n";
    ASSERT_TRUE(s.run(keys + "frames 4\n"));
    g().NavigationKey = 14;
    ASSERT_TRUE(s.run("pinch in 120\n"));
    EXPECT_GE(v.h, kZoomOutLimit) << "the wheel went to its limit";
    EXPECT_EQ(g().NavigationKey, 15) << "the view stopped " << v.w << " wide";
  }
  // The lesson goes on: the next release is step 16.
  ASSERT_TRUE(s.run("tap 170 250\n"));
  EXPECT_EQ(g().NavigationKey, 16);
}

}  // namespace

namespace {

// tap-country drags the map as a player would until a tap reaches the
// marker: from one end of the map to the other at the closest zoom, and off
// an interface button lying over the marker.
class ScriptReach : public mapt::RunningGame {
 protected:
  const eng::Instance& marker(const std::string& land) {
    const eng::Instance* i = s.engine().get(g().OrvaneGameInforG[g().countryRow(land)].CountryPointOID);
    EXPECT_NE(i, nullptr) << land;
    return *i;
  }
  // The land of least and of greatest x.
  std::pair<std::string, std::string> ends() {
    std::string west, east;
    double wx = 1e9, ex = -1e9;
    for (int r = 0; r < g().CountryNumberV; ++r) {
      const eng::Instance* i = s.engine().get(g().OrvaneGameInforG[r].CountryPointOID);
      if (!i) continue;
      if (i->x < wx) wx = i->x, west = g().OrvaneGameInforG[r].CountryNameV;
      if (i->x > ex) ex = i->x, east = g().OrvaneGameInforG[r].CountryNameV;
    }
    return {west, east};
  }
  void opened(const std::string& land) {
    EXPECT_EQ(s.engine().count("AttackSelectionBoardO"), 1) << land;
    EXPECT_EQ(g().SelectionCountryV, land);
    EXPECT_EQ(s.engine().count("OptionBoardO"), 0) << land;
  }
};

TEST_F(ScriptReach, FromOneEndOfTheMapToTheOtherFullyZoomedIn) {
  const auto [west, east] = ends();
  eng::View& v = s.view();
  ASSERT_TRUE(s.run("pinch out 60\nframes 3\n"));
  ASSERT_LT(v.w, 120) << "the closest zoom";
  const eng::Instance& from = marker(west);
  v.x = from.x - v.w / 2;
  v.y = from.y - v.h / 2;
  ASSERT_TRUE(s.run("frames 2\ntap-country \"" + east + "\"\nframes 1\n"));
  opened(east);
}

// The answer to a held defence countdown reaches the attacked land the same
// way, wherever it lies.
TEST_F(ScriptReach, AnAnsweredCountdownReachesAFarLand) {
  const auto [west, east] = ends();
  Global& G = g();
  CountryRow& far = *G.country(east);
  far.CapitalCountryV = "France";
  G.country("France")->OcupationCountriesL.push_back(east);
  G.OrvaneGameInforG.noteChanged();
  eng::View& v = s.view();
  ASSERT_TRUE(s.run("pinch out 60\nframes 3\n"));
  const eng::Instance& from = marker(west);
  v.x = from.x - v.w / 2;
  v.y = from.y - v.h / 2;
  // A held attack on that land in the computer's half.
  G.Turn.MyTurnKey = 0;
  G.Turn.WaitingKey = G.Turn.HoldingKey = 1;
  G.Turn.DefenceCountryV = east;
  ASSERT_TRUE(s.run("countdowns answer\nframes 1\n"));
  EXPECT_EQ(G.Turn.WaitingOffWinKey, 1) << "the defence was answered in time";
}

TEST_F(ScriptReach, AMarkerUnderTheOptionButtonIsDraggedClearFirst) {
  const double jx = marker("Japan").x, jy = marker("Japan").y;
  eng::View& v = s.view();
  v.x = jx - 137 * v.w / eng::kScreenW;
  v.y = jy - 425 * v.h / eng::kScreenH;
  ASSERT_TRUE(s.run("frames 2\n"));
  ASSERT_NEAR(s.engine().roomToScreenX(jx), 137, 1);
  ASSERT_TRUE(s.run("tap-country Japan\nframes 1\n"));
  opened("Japan");
}

}  // namespace

namespace {

// The map follows the finger, so a drag begun on a marker also ends on it:
// only a release where the press came down opens the land's board.
class MarkerGesture : public mapt::RunningGame {};

struct GestureCase {
  const char* name;
  double dx, dy;  // the finger's move between press and release (screen)
  bool opens;
  bool outAndBack = false;  // 80 up first, then back down through the start
};

TEST_F(MarkerGesture, OnlyATapOnAMarkerOpensItsBoardNotADragBegunThere) {
  const GestureCase cases[] = {
      {"a tap", 0, 0, true},
      {"a tap whose finger trembles 3 units", 3, -2, true},
      {"a drag 70 to the left", -70, 0, false},
      {"a drag 80 up and back down again", 0, 0, false, true},
      {"a drag 40 down", 0, 40, false},
  };
  Global& G = g();
  const eng::Instance* m = s.engine().get(G.OrvaneGameInforG[G.countryRow("Switzerland")].CountryPointOID);
  ASSERT_NE(m, nullptr);
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    eng::View& v = s.view();
    v.x = m->x - 220 * v.w / eng::kScreenW;
    v.y = m->y - 300 * v.h / eng::kScreenH;
    ASSERT_TRUE(s.run("frames 2\n"));
    const double sx = s.engine().roomToScreenX(m->x), sy = s.engine().roomToScreenY(m->y);
    ASSERT_NEAR(sx, 220, 1);
    s.runner->press(sx, sy);
    s.frame();
    const bool outAndBack = c.outAndBack;
    const double tx = outAndBack ? 0 : c.dx, ty = outAndBack ? -80 : c.dy;
    for (int i = 1; i <= 4; ++i) {
      s.runner->move(sx + tx * i / 4, sy + ty * i / 4);
      s.frame();
    }
    if (outAndBack) {
      for (int i = 3; i >= 0; --i) {
        s.runner->move(sx, sy + ty * i / 4);
        s.frame();
      }
    }
    s.runner->release(sx + c.dx, sy + c.dy);
    s.frames(2);
    EXPECT_EQ(s.engine().count("AttackSelectionBoardO"), c.opens ? 1 : 0);
    EXPECT_EQ(G.MenuKey, c.opens ? 1 : 0);
    if (c.opens) {
      EXPECT_EQ(G.SelectionCountryV, "Switzerland");
      ASSERT_TRUE(s.run("tap-instance AttackNoBoardO\nframes 3\n"));
      ASSERT_EQ(G.MenuKey, 0) << "the board closed for the next case";
    }
    s.frames(20);  // the map takes taps again, the glide is over
  }
}

}  // namespace
