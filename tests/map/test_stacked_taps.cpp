// One tap, one taker: a tap that a board, a button or a room change takes is
// not also heard by a marker beneath it. In process, a table of stacked
// taps; through the binary, the two ways a played game got stuck on a save
// of France holding twelve lands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "data/stores.h"
#include "engine/engine.h"
#include "ai/ai_system.h"
#include "quests/notice_board.h"
#include "running_game.h"

namespace {

using mapt::GameSession;
using mapt::ScratchDir;

// France and eleven lands around it; Belgium and Luxembourg among them,
// whose markers overlap at the first zoom.
const char* const kLands[] = {"Spain",  "Portugal", "Italy",   "Belgium", "Luxembourg", "Netherlands",
                              "Switzerland", "Austria", "Denmark", "Ireland", "Greece"};

void GiveTwelveLands(Global& g) {
  CountryRow& me = *g.country("France");
  for (const char* l : kLands) {
    g.country(l)->CapitalCountryV = "France";
    me.UnitsOrderL.push_back(l);
  }
  g.OrvaneGameInforG.noteChanged();
}

struct Marker {
  int row = -1;
  double x = 0, y = 0;
};

Marker MarkerOf(GameSession& s, const std::string& country) {
  Marker m;
  m.row = s.g().countryRow(country);
  const eng::Handle h = s.g().OrvaneGameInforG[m.row].CountryPointOID;
  const eng::Instance* p = s.engine().get(h);
  m.x = p->x;
  m.y = p->y;
  return m;
}

// Moves the view so that the room point (RX, RY) lies under the virtual
// screen point (SX, SY).
void PutUnder(GameSession& s, double rx, double ry, double sx, double sy) {
  eng::View& v = s.view();
  v.x = rx - sx * v.w / eng::kScreenW;
  v.y = ry - sy * v.h / eng::kScreenH;
}

std::string TapAt(double sx, double sy) {
  return "tap " + std::to_string(sx) + " " + std::to_string(sy) + "\nframes 2\n";
}

class StackedTaps : public mapt::RunningGame {};

TEST_F(StackedTaps, OnlyTheTopmostTakerHearsTheTap) {
  struct Case {
    const char* name;
    // Opens what lies on top and returns the screen point to tap.
    std::function<std::pair<double, double>(GameSession&)> setUp;
    int attackBoards;      // attack boards after the tap
    double menuKey;
    const char* goneKind;  // what the tap closed (none: "")
  };
  const Case cases[] = {
      {"two markers: one board, the topmost land's",
       [](GameSession& s) {
         const Marker b = MarkerOf(s, "Belgium"), l = MarkerOf(s, "Luxembourg");
         PutUnder(s, (b.x + l.x) / 2, (b.y + l.y) / 2, 170, 300);
         return std::pair{170.0, 300.0};
       },
       1, 1, ""},
      {"the management board's close button over a marker",
       [](GameSession& s) {
         const Marker m = MarkerOf(s, "Germany");
         PutUnder(s, m.x, m.y, 295, 406);
         EXPECT_TRUE(s.run(TapAt(203, 489) + "expect count ManagementBoardO == 1\n"));
         return std::pair{295.0, 406.0};
       },
       0, 0, "ManagementBoardO"},
      {"the attack board's NO button over a marker",
       [](GameSession& s) {
         EXPECT_TRUE(s.run("tap-country Spain\nframes 1\nexpect count AttackSelectionBoardO == 1\n"));
         const eng::Instance* button = s.engine().get(s.engine().all("AttackNoBoardO").front());
         const double sx = s.engine().roomToScreenX(button->x), sy = s.engine().roomToScreenY(button->y);
         const Marker m = MarkerOf(s, "Germany");
         // The board stays pinned to the screen; the map moves under it.
         PutUnder(s, m.x, m.y, sx, sy);
         s.frame();
         return std::pair{sx, sy};
       },
       0, 0, "AttackSelectionBoardO"},
      {"the notice over a marker",
       [](GameSession& s) {
         const Marker m = MarkerOf(s, "Germany");
         PutUnder(s, m.x, m.y, 250, 180);
         OpenNoticeSc(*s.game, 2);
         s.frame();
         EXPECT_EQ(s.engine().count("NoticeBoardO"), 1);
         return std::pair{250.0, 180.0};
       },
       0, 0, "NoticeBoardO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSession s(c.name);
    ASSERT_TRUE(s.start("France"));
    const auto [sx, sy] = c.setUp(s);
    ASSERT_TRUE(s.run(TapAt(sx, sy)));
    EXPECT_EQ(s.engine().count("AttackSelectionBoardO"), c.attackBoards);
    EXPECT_EQ(s.g().MenuKey, c.menuKey);
    if (*c.goneKind) {
      EXPECT_EQ(s.engine().count(c.goneKind), 0);
    }
    if (c.attackBoards == 1) {
      const int top = std::max(s.g().countryRow("Belgium"), s.g().countryRow("Luxembourg"));
      EXPECT_EQ(s.g().SelectionCountryV, s.g().OrvaneGameInforG[top].CountryNameV)
          << "the marker made last lies on top";
    }
  }
}

// Through the binary on a save of France with twelve lands.
class StuckStates : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      GameSession s(dir);
      ASSERT_TRUE(s.start("France"));
      GiveTwelveLands(s.g());
      TurnSaveSc(s.g(), s.engine().ini());
      s.frames(2);  // the save is written as the next frame begins
    }
    // Where the save opens, seen in process on a copy of it.
    ScratchDir copy("copy");
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::copy(f.path(), copy.path() / f.path().filename());
    GameSession s(copy);
    s.open(5);
    ASSERT_TRUE(s.run(Opening()));
    // The save opens on the title its twelve lands earn: read to its end.
    for (; dialogueTaps < 12 && s.g().DialogueKey == 1; ++dialogueTaps) ASSERT_TRUE(s.run(kDialogueTap));
    ASSERT_EQ(s.g().DialogueKey, 0);
    lux = MarkerOf(s, "Luxembourg");
    belgium = MarkerOf(s, "Belgium");
    germany = MarkerOf(s, "Germany");
    view = s.view();
  }
  static std::string Opening() {
    return mapt::TitleScript() + "tap-instance StartO\nuntil room == room0 60\nframes 3\nexpect global.MenuKey == 0\n";
  }
  mapt::RunResult play(const std::string& body) {
    std::string text = Opening();
    for (int i = 0; i < dialogueTaps; ++i) text += kDialogueTap;
    return mapt::RunScriptText(dir.path(), text + "expect global.DialogueKey == 0\n" + body, "stuck.txt", 5);
  }
  static constexpr const char* kDialogueTap = "frames 16\ntap 170 206\nframes 1\n";
  int dialogueTaps = 0;
  // Held keys that move the opening view (20 room units a frame) so that
  // the room point (RX, RY) comes within 10 units of the screen point (SX, SY).
  std::string moveUnder(double rx, double ry, double sx, double sy) const {
    const double dx = rx - (view.x + sx * view.w / eng::kScreenW);
    const double dy = ry - (view.y + sy * view.h / eng::kScreenH);
    std::string out;
    const long nx = std::lround(dx / 20), ny = std::lround(dy / 20);
    if (nx != 0) out += std::string("hold ") + (nx > 0 ? "D " : "A ") + std::to_string(std::labs(nx)) + "\n";
    if (ny != 0) out += std::string("hold ") + (ny > 0 ? "S " : "W ") + std::to_string(std::labs(ny)) + "\n";
    return out + "frames 2\n";
  }
  // No board, MenuKey 0, and End Turn hands the turn over and gets it back.
  static std::string Unstuck() {
    return "expect global.MenuKey == 0\nexpect count AttackSelectionBoardO == 0\n"
           "expect count ManagementBoardO == 0\nexpect global.AttackSelectionBoardKey == 0\n"
           "frames 5\ntap-instance EndTurnO\nframes 2\nexpect global.MyTurnKey == 0\n"
           "countdowns release\nuntil global.MyTurnKey == 1 6000\n";
  }
  ScratchDir dir{"save"};
  Marker lux, belgium, germany;
  eng::View view;
};

TEST_F(StuckStates, AVisitTapOnOverlappingMarkersOpensOnlyTheAdventure) {
  // The target is the marker on top, so that its neighbour hears the tap
  // after the visit has ended; the tap lands where both markers are.
  const bool luxOnTop = lux.row > belgium.row;
  const Marker& target = luxOnTop ? lux : belgium;
  const Marker& other = luxOnTop ? belgium : lux;
  ASSERT_LT(std::fabs(target.x - other.x), 48);
  ASSERT_LT(std::fabs(target.y - other.y), 48);
  const std::string name = luxOnTop ? "Luxembourg" : "Belgium";
  const double mx = (target.x + other.x) / 2, my = (target.y + other.y) / 2;
  const auto r = play(moveUnder(mx, my, 170, 300) + "add-quest 3 " + name +
                      "\nframes 1\ntap 137 489\nframes 2\n"
                      "expect count QuestBoardO == 1\ntap 320 180\nuntil global.QuestWaitingKey == 1 10\n"
                      "tap-instance CountryPointO " + std::to_string(target.row) + " " +
                      std::to_string(mx - target.x) + " " + std::to_string(my - target.y) +
                      "\nuntil room == AdventureRoom 10\n"
                      // nothing else heard the tap that asked for the room
                      "expect global.MenuKey == 0\nexpect global.AttackSelectionBoardKey == 0\n"
                      "frames 16\ntap 170 206\nframes 16\ntap 170 206\nframes 16\ntap 170 206\n"
                      "until count AdventureSuccessBoardO == 1 4000\nframes 31\ntap 170 200\n"
                      "until room == room0 5\nframes 3\n" + Unstuck());
  EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(StuckStates, TheManagementCloseOverAMarkerClosesOnly) {
  const auto r = play(moveUnder(germany.x, germany.y, 295, 406) +
                      "tap 203 489\nframes 2\nexpect count ManagementBoardO == 1\n"
                      "tap 295 406\nframes 2\n" + Unstuck());
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
