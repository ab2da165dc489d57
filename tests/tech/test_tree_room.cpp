// The technology tree room played in process as France: the entry through
// the Manage board, a selection and a level-up by taps, the tap rules that
// keep a drag or an overlapped card from levelling, the room opened from the
// computer's half, the era splash on entry, and pictures of the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "../map/layout_boxes.h"
#include "../map/running_game.h"
#include "ai/ai_research.h"
#include "engine/sdl_backend.h"
#include "tech/tech_room.h"
#include "tech/tech_tables.h"

namespace {

using mapt::GameSession;

// Manage, then the Technology Tree button.
const char* kEnter = R"(tap-instance ManagementO
frames 1
expect global.MenuKey == 1
tap-instance TechnologyTreeButtonO
until room == TechTreeRoom 5
frames 2
)";

int Row(GameSession& s) { return s.g().countryRow("France"); }
double Level(GameSession& s, const char* index) { return tech::TechLevelOf(s.g(), Row(s), index); }

TEST(TechTreeRoom, SelectAndLevelAgricultureByTapsThenLeave) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  const double will = s.g().WillV;
  ASSERT_TRUE(s.run(kEnter));
  EXPECT_EQ(s.engine().count("TechItemO"), s.g().TechNumberV);
  EXPECT_EQ(s.g().Tech.TechItemsOL.size(), static_cast<std::size_t>(s.g().TechNumberV));
  // The centre selects; the lower-right corner levels.
  ASSERT_TRUE(s.run("tap-instance TechItemO 2\nframes 1\n"));
  EXPECT_EQ(s.g().Tech.TechCardMarkNumberV, 2);
  EXPECT_EQ(Level(s, "Agriculture"), 1);
  EXPECT_GT(s.guiText("Agriculture"), 0);  // the panel's title
  ASSERT_TRUE(s.run("tap-instance TechItemO 2 20 10\nframes 1\n"));
  EXPECT_EQ(Level(s, "Agriculture"), 2);
  EXPECT_EQ(s.g().WillV, will - 199);
  ASSERT_TRUE(s.run("expect ini Orvane.ini GameInfor_TechLvL FRA_2 == 2\n"
                    "expect ini Orvane.ini Will Will == " + eng::NumberText(will - 199) + "\n"));
  // Out through the exit button, to the map's own view.
  ASSERT_TRUE(s.run("tap-instance TechExitButtoO\nuntil room == room0 5\nframes 1\n"));
  EXPECT_EQ(s.view().w, s.g().Map.CameraWidthV);
}

TEST(TechTreeRoom, ADragEndingOnACardsCornerDoesNotLevelIt) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  ASSERT_TRUE(s.run(kEnter));
  auto* card = s.engine().get<TechItemO>(s.g().Tech.TechItemsOL[2]);
  ASSERT_TRUE(card);
  const double sx = s.engine().roomToScreenX(card->x + 20), sy = s.engine().roomToScreenY(card->y + 10);
  // The drag moves the view with the finger, so it ends where the card's corner has come to be.
  ASSERT_TRUE(s.run("drag " + eng::NumberText(sx - 60) + " " + eng::NumberText(sy) + " " + eng::NumberText(sx) +
                    " " + eng::NumberText(sy) + " 6\nframes 1\n"));
  EXPECT_EQ(Level(s, "Agriculture"), 1);
}

TEST(TechTreeRoom, ATapOnOverlappingCardsLevelsOnlyTheTopmost) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  ASSERT_TRUE(s.run(kEnter));
  // "Pastoralism" laid over "Agriculture": the later card is drawn on top.
  auto* under = s.engine().get<TechItemO>(s.g().Tech.TechItemsOL[1]);
  auto* over = s.engine().get<TechItemO>(s.g().Tech.TechItemsOL[2]);
  under->x = over->x;
  under->y = over->y;
  ASSERT_TRUE(s.run("tap-instance TechItemO 2 20 10\nframes 1\n"));
  EXPECT_EQ(Level(s, "Agriculture"), 2);
  EXPECT_EQ(Level(s, "Pastoralism"), 1);
}

// Asked for in the computer's half, the room opens at the map controller's
// next step; back on the map the half goes on and the turn comes back.
TEST(TechTreeRoom, ARequestInTheComputersHalfOpensTheRoomAtOnce) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  ASSERT_TRUE(s.run("tap-instance EndTurnO\nframes 1\nexpect global.MyTurnKey == 0\n"
                    "tap-instance ManagementO\nframes 1\nexpect global.MenuKey == 1\n"
                    "tap-instance TechnologyTreeButtonO\n"));
  EXPECT_EQ(s.g().Turn.MyTurnKey, 0);
  EXPECT_EQ(s.engine().roomName(), "TechTreeRoom");
  ASSERT_TRUE(s.run("frames 2\ntap-instance TechExitButtoO\nuntil room == room0 5\n"
                    "countdowns release\nuntil global.MyTurnKey == 1 4000\nexpect global.TurnNumberV == 2\n"));
}

TEST(TechTreeRoom, EnteringWithTheErasConditionsMetShowsTheSplashForAtLeastASecond) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  CountryRow& me = s.g().OrvaneGameInforG[Row(s)];
  for (int i = 0; i < 20; ++i) me.OcupationCountriesL.push_back("L" + std::to_string(i));
  s.g().OrvaneGameInforG.noteChanged();
  me.TechIndexL.push_back("Monarchy");
  me.TechLvL.push_back(1);
  ASSERT_TRUE(s.run(kEnter));
  EXPECT_EQ(me.PeriodV, "Middle");
  EXPECT_EQ(s.g().Tech.OpenEraKey, 1);
  EXPECT_EQ(s.g().HighPeriodV, "Middle");
  ASSERT_TRUE(s.run("expect ini Orvane.ini HighPeriodV HighPeriodV == Middle\n"));
  EXPECT_GT(s.sprite(eng::Space::Gui, "EraSplashS"), 0);
  // Shown over the storage board, hidden under the help board.
  ASSERT_TRUE(s.run("tap 272 23\nframes 1\nexpect global.StorageBoardKey == 1\n"));
  EXPECT_GT(s.sprite(eng::Space::Gui, "EraSplashS"), 0) << "storage board";
  ASSERT_TRUE(s.run("tap 272 23\nframes 1\nexpect global.StorageBoardKey == 0\n"
                    "tap 322 20\nframes 1\nexpect global.ExplanationBoardKey == 1\n"));
  EXPECT_EQ(s.sprite(eng::Space::Gui, "EraSplashS"), 0) << "help board";
  ASSERT_TRUE(s.run("tap 322 20\nframes 1\nexpect global.ExplanationBoardKey == 0\n"));
  EXPECT_GT(s.sprite(eng::Space::Gui, "EraSplashS"), 0);
  ASSERT_TRUE(s.run("tap 170 302\nframes 1\n"));
  EXPECT_EQ(s.g().Tech.OpenEraKey, 1);  // too early
  ASSERT_TRUE(s.run("frames 30\ntap 170 302\nframes 1\n"));
  EXPECT_EQ(s.g().Tech.OpenEraKey, 0);
}

// Pictures of the room; kept in ORVANE_TECH_SHOTS when that names a folder.
TEST(TechTreeRoom, Pictures) {
  GameSession s;
  std::string err;
  ASSERT_TRUE(s.openPainted(11, err)) << err;
  ASSERT_TRUE(s.run(mapt::StartScript("France")));
  const char* keep = std::getenv("ORVANE_TECH_SHOTS");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : s.dir;
  ASSERT_TRUE(s.run(kEnter));
  ASSERT_TRUE(s.run("tap-instance TechItemO 6\nframes 1\n"));
  ASSERT_TRUE(s.engine().screenshot(dir / "tech_panel.png", err)) << err;
  ASSERT_TRUE(s.run("pinch in 11\nframes 4\ntap 335 600\nframes 30\n"));
  ASSERT_TRUE(s.engine().screenshot(dir / "tech_tree.png", err)) << err;
  EXPECT_GT(std::filesystem::file_size(dir / "tech_tree.png"), 10000u);
  ASSERT_TRUE(s.run("tap-instance TechExitButtoO\nuntil room == room0 5\nframes 2\n"));
  // Lands are set after the map's first frame, which recounts them.
  CountryRow& me = s.g().OrvaneGameInforG[Row(s)];
  for (int i = 0; i < 20; ++i) me.OcupationCountriesL.push_back("L" + std::to_string(i));
  s.g().OrvaneGameInforG.noteChanged();
  me.TechIndexL.push_back("Monarchy");
  me.TechLvL.push_back(1);
  ASSERT_TRUE(s.run(kEnter));
  EXPECT_GT(s.sprite(eng::Space::Gui, "EraSplashS"), 0);
  ASSERT_TRUE(s.run("frames 40\n"));
  ASSERT_TRUE(s.engine().screenshot(dir / "tech_era_splash.png", err)) << err;
}

}  // namespace

namespace {

// In the tree room as France, for the camera and exit rules.
struct InRoom {
  GameSession s;
  InRoom() {
    EXPECT_TRUE(s.start("France"));
    EXPECT_TRUE(s.run(kEnter));
  }
};

TEST(TechTreeRoomView, ZoomLimitsOfKeysAndPinch) {
  InRoom r;
  eng::View& v = r.s.view();
  for (int i = 0; i < 40; ++i) r.s.run("key Up\nframes 1\n");
  EXPECT_GE(v.w, 4000);
  EXPECT_LT(v.w, 4000 * 1.1);
  EXPECT_TRUE(r.s.run("pinch in 30\nframes 3\n"));
  EXPECT_GE(v.h, 14000);
  EXPECT_LT(v.h, 14000 * 1.155);
  for (int i = 0; i < 80; ++i) r.s.run("key Down\nframes 1\n");
  EXPECT_LE(v.w, 108.33);
  EXPECT_GT(v.w, 108.33 / 1.1);
}

TEST(TechTreeRoomView, ZoomStepsCloseTogetherKeepOneCentre) {
  InRoom r;
  eng::View& v = r.s.view();
  auto* sys = r.s.engine().get<TechSystemO>(r.s.engine().first<TechSystemO>());
  ASSERT_TRUE(sys);
  sys->onKeyPress(eng::Key::Up);
  const double cx = v.x + v.w / 2;
  r.s.frames(2);
  v.x += 100;  // the view moves between two steps less than 3 frames apart
  sys->onKeyPress(eng::Key::Up);
  EXPECT_NEAR(v.x + v.w / 2, cx, 1e-9);
  r.s.frames(4);
  v.x += 100;
  sys->onKeyPress(eng::Key::Up);
  EXPECT_NEAR(v.x + v.w / 2, cx + 100, 1e-9);
}

// A drag released on the central rectangle's edge stops; just outside it glides on.
TEST(TechTreeRoomView, GlideStartsOnlyOutsideTheCentralRectangle) {
  for (const char* endX : {"48", "47.9"}) {
    InRoom r;
    ASSERT_TRUE(r.s.run(std::string("drag 200 300 ") + endX + " 300 4\nframes 1\n"));
    const double after = r.s.view().x;
    ASSERT_TRUE(r.s.run("frames 5\n"));
    if (std::string(endX) == "48") EXPECT_EQ(r.s.view().x, after) << endX;
    else EXPECT_GT(r.s.view().x, after) << endX;
  }
}

// Over the storage button the view does not follow the pointer: a drag begun
// on it leaves the view, a drag passing over it holds still there. Entering
// the room clears the stop left from before.
TEST(TechTreeRoomView, TheViewDoesNotFollowThePointerOverTheStorageButton) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  s.g().Tech.TechMoveStopKey = 1;
  ASSERT_TRUE(s.run(kEnter));
  EXPECT_EQ(s.g().Tech.TechMoveStopKey, 0);
  eng::View& v = s.view();
  const double x0 = v.x, y0 = v.y;
  ASSERT_TRUE(s.run("drag 272 23 150 200 6\nframes 1\nexpect global.TechMoveStopKey == 0\n"));
  EXPECT_EQ(v.x, x0);
  EXPECT_EQ(v.y, y0);
  // Pressed elsewhere, moved onto the button, moved on beyond it.
  ASSERT_TRUE(s.run("press 150 200\nframes 1\nmove 200 150\nframes 1\n"));
  const double x1 = v.x;
  EXPECT_NE(x1, x0) << "the drag follows";
  ASSERT_TRUE(s.run("move 272 23\nframes 1\nexpect global.TechMoveStopKey == 1\n"));
  const double x2 = v.x, y2 = v.y;
  ASSERT_TRUE(s.run("move 270 25\nframes 1\n"));
  EXPECT_EQ(v.x, x2) << "over the button";
  EXPECT_EQ(v.y, y2);
  ASSERT_TRUE(s.run("move 150 200\nframes 1\nexpect global.TechMoveStopKey == 0\nrelease 150 200\nframes 1\n"));
  EXPECT_NE(v.x, x2) << "off the button it follows again";
}

TEST(TechTreeRoomView, ADragBeyondTheRoomIsPulledBackOnRelease) {
  InRoom r;
  eng::View& v = r.s.view();
  v.x = 10;
  ASSERT_TRUE(r.s.run("press 100 300\nframes 1\nmove 300 300\nframes 1\n"));
  EXPECT_LT(v.x, 0);
  ASSERT_TRUE(r.s.run("release 300 300\nframes 2\n"));
  EXPECT_EQ(v.x, 0);
}

// The panel of the card to develop at step 9.7 names it as its card does,
// and its red frame blinks on while the panel's counter mod 16 is above 8:
// 7 drawings of every 16 (as the citizen frame of step 9.9 does).
TEST(TechTreeRoomTutorial, TheStep97NoteNamesTheCardAndItsFrameBlinks) {
  InRoom r;
  Global& g = r.s.g();
  const tech::TechTables& t = tech::GetTechTables(g);
  const int bow = t.record("Bow");
  ASSERT_GE(bow, 0);
  const std::string shown = t.recs[static_cast<std::size_t>(bow)].Name;
  g.NavigationKey = 9.7;
  ASSERT_TRUE(r.s.run("tap-instance TechItemO " + std::to_string(bow) + "\nframes 1\n"));
  ASSERT_EQ(g.NavigationKey, 9.7);
  const std::string head = "In order to develop " + shown + ", the conditions";
  EXPECT_EQ(r.s.countDrawn([&](const eng::DrawCommand& c) {
              return c.op == eng::DrawOp::Text && c.text.rfind(head, 0) == 0;
            }),
            1)
      << head;
  // The same blink frames the citizen requirement at step 9.9; the view
  // zoomed out (Up) to show the second era's card too.
  ASSERT_TRUE(r.s.run("key Up\nkey Up\nkey Up\nkey Up\nkey Up\nframes 4\n"));
  struct Case { double step; const char* card; double x2, y1; };
  for (const Case& k : {Case{9.7, "Bow", 104, 216}, Case{9.9, "Iron Working", 44, 241}}) {
    g.NavigationKey = k.step;
    ASSERT_TRUE(r.s.run("tap-instance TechItemO " + std::to_string(t.record(k.card)) + "\nframes 1\n")) << k.card;
    std::string pattern;
    for (int i = 0; i < 32; ++i) {
      r.s.frame();
      const int frames = r.s.countDrawn([&](const eng::DrawCommand& c) {
        return c.op == eng::DrawOp::Rect && c.x == 17 && c.y == k.y1 && c.x2 == k.x2 && c.y2 == 271;
      });
      pattern += frames > 0 ? '#' : '.';
    }
    EXPECT_EQ(std::count(pattern.begin(), pattern.end(), '#'), 14) << k.step << " " << pattern;
    EXPECT_EQ(pattern.find("########"), std::string::npos) << "never 8 in a row: " << pattern;
  }
}

TEST(TechTreeRoomExit, TheTreeTutorialEndsAtStep12AndOtherStepsStay) {
  for (double step : {9.7, 6.0}) {
    InRoom r;
    r.s.g().NavigationKey = step;
    ASSERT_TRUE(r.s.run("tap-instance TechExitButtoO\nuntil room == room0 5\n"));
    EXPECT_EQ(r.s.g().NavigationKey, step == 9.7 ? 12 : 6) << step;
    ASSERT_TRUE(r.s.run(std::string("expect ini OrvaneOpen.ini Velmorrow NavigationKey ") +
                        (step == 9.7 ? "== 12" : "!= 12") + "\n"));
  }
}

}  // namespace

namespace {

TEST(TechCards, ButtonLevelLineAndColours) {
  InRoom r;
  Global& g = r.s.g();
  auto card = [&](const char* index) {
    return r.s.engine().get<TechItemO>(g.Tech.TechItemsOL[static_cast<std::size_t>(tech::GetTechTables(g).record(index))]);
  };
  auto textAt = [&](const TechItemO* c, const std::string& text) {
    return r.s.countDrawn([&](const eng::DrawCommand& k) {
      return k.space == eng::Space::Room && k.op == eng::DrawOp::Text && k.text == text &&
             std::fabs(k.x - c->x) < 60 && std::fabs(k.y - c->y) < 30;
    });
  };
  r.s.frames(1);
  EXPECT_EQ(textAt(card("Agriculture"), "LV UP"), 1);
  EXPECT_EQ(textAt(card("Agriculture"), "LV 1"), 1);
  EXPECT_EQ(textAt(card("Logging"), "STUDY"), 1);
  EXPECT_EQ(textAt(card("Logging"), "LV 0"), 0);
  EXPECT_EQ(textAt(card("Feudalism"), "STUDY"), 0);  // a later era: no button
  // A class technology is grey with black text; one granting nothing is black with white text.
  EXPECT_EQ(card("Warriors")->CardColourV, eng::MakeColour(204, 204, 204, 168));
  EXPECT_EQ(card("Warriors")->TextColorV, eng::kBlack);
  EXPECT_EQ(card("Chiefdom")->CardColourV, g.Tech.TechColorL[0]);
  EXPECT_EQ(card("Chiefdom")->TextColorV, eng::kWhite);
}

// The tree as the player first sees it: the names and tags of the cards in
// view read at the window's scale, every arrow lies under the opaque cards
// and ends at its card's edge, off the names, and every name stands out
// from its card.
TEST(TechCards, TheFirstViewReadsAtTheWindowsScale) {
  GameSession s;
  std::string err;
  ASSERT_TRUE(s.openPainted(11, err)) << err;
  ASSERT_TRUE(s.run(mapt::StartScript("France")));
  ASSERT_TRUE(s.run(kEnter));
  s.frames(1);
  const eng::View& v = s.view();
  const double scale = eng::kScreenW / v.w;  // window pixels a room unit, at 1:1
  const eng::Draw& d = s.engine().draw();
  const auto& cmds = s.drawn();
  auto inView = [&](double x, double y) { return x >= v.x && x <= v.x + v.w && y >= v.y && y <= v.y + v.h; };
  // The cards' name boxes, from the name pieces drawn on them.
  std::vector<layout::Box> names;
  std::size_t firstCard = cmds.size();
  int cardsInView = 0, tags = 0;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    const eng::DrawCommand& c = cmds[i];
    if (c.space != eng::Space::Room) continue;
    if (c.op == eng::DrawOp::Sprite && c.sprite == "TechItemS") {
      firstCard = std::min(firstCard, i);
      EXPECT_EQ(c.alpha, 1) << "a see-through card at " << c.x << ", " << c.y;
      if (inView(c.x, c.y)) ++cardsInView;
    }
    if (c.op != eng::DrawOp::Text || !inView(c.x, c.y)) continue;
    // The font's size in window pixels: its letters' em at this zoom.
    const double px = s.engine().assets().font(c.state.font).size * scale;
    if (c.text == "STUDY" || c.text == "LV UP") {
      ++tags;
      EXPECT_GE(px, 9) << c.text << " is " << px << " px tall";
      // On its button.
      bool onButton = false;
      for (const eng::DrawCommand& b : cmds)
        if (b.op == eng::DrawOp::Sprite && b.sprite == "TechLvButtonS" && b.x == c.x && b.y == c.y)
          onButton = layout::Inside(layout::TextBox(d, c), layout::SpriteBox(s.engine().assets(), b));
      EXPECT_TRUE(onButton) << c.text << " " << layout::Show(layout::TextBox(d, c));
    } else if (c.text.rfind("LV ", 0) != 0) {
      EXPECT_GE(px, 9) << "\"" << c.text << "\" is " << px << " px tall";
      names.push_back(layout::TextBox(d, c));
    }
  }
  EXPECT_GE(cardsInView, 3);
  EXPECT_GT(tags, 0);
  ASSERT_FALSE(names.empty());
  int arrows = 0;
  for (std::size_t i = 0; i < cmds.size(); ++i) {
    const eng::DrawCommand& c = cmds[i];
    if (c.space != eng::Space::Room || (c.op != eng::DrawOp::Arrow && c.op != eng::DrawOp::Line)) continue;
    if (c.op == eng::DrawOp::Arrow) ++arrows;
    EXPECT_LT(i, firstCard) << "a line drawn over a card";
    if (c.op != eng::DrawOp::Arrow) continue;
    for (const layout::Box& n : names)
      EXPECT_FALSE(c.x2 > n.l && c.x2 < n.r && c.y2 > n.t && c.y2 < n.b)
          << "an arrow's head on a name " << layout::Show(n);
  }
  EXPECT_GT(arrows, 0);
  // Each arrow's head stays in sight: it ends at its card's edge, not under a card.
  std::vector<layout::Box> cards;
  for (const eng::DrawCommand& c : cmds)
    if (c.space == eng::Space::Room && c.op == eng::DrawOp::Sprite && c.sprite == "TechItemS")
      cards.push_back(layout::SpriteBox(s.engine().assets(), c));
  for (const eng::DrawCommand& c : cmds) {
    if (c.space != eng::Space::Room || c.op != eng::DrawOp::Arrow || !inView(c.x2, c.y2)) continue;
    for (const layout::Box& k : cards)
      EXPECT_FALSE(c.x2 > k.l + 0.5 && c.x2 < k.r - 0.5 && c.y2 > k.t + 0.5 && c.y2 < k.b - 0.5)
          << "an arrow's head hidden under the card " << layout::Show(k);
  }
  // Contrast of each card's name on its card, as the two colours' luminance ratio.
  auto lum = [](eng::Colour c) {
    auto lin = [](double u) { return u <= 0.04045 ? u / 12.92 : std::pow((u + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(eng::Red(c) / 255.0) + 0.7152 * lin(eng::Green(c) / 255.0) + 0.0722 * lin(eng::Blue(c) / 255.0);
  };
  for (eng::Handle h : s.g().Tech.TechItemsOL) {
    const auto* card = s.engine().get<TechItemO>(h);
    ASSERT_TRUE(card);
    const double a = lum(card->CardColourV), b = lum(card->TextColorV);
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5) << "card " << card->TechCardNumberV;
  }
}

TEST(TechCards, ACornerTapOnACardThatCannotLevelChangesNothing) {
  InRoom r;
  Global& g = r.s.g();
  const int feud = tech::GetTechTables(g).record("Feudalism");
  auto* c = r.s.engine().get<TechItemO>(g.Tech.TechItemsOL[static_cast<std::size_t>(feud)]);
  r.s.view().x = c->x - r.s.view().w / 2;
  r.s.view().y = c->y - r.s.view().h / 2;
  const double will = g.WillV;
  ASSERT_TRUE(r.s.run("tap-instance TechItemO " + std::to_string(feud) + " 20 10\nframes 1\n"));
  EXPECT_EQ(c->SelectionKey, 0);
  EXPECT_EQ(g.WillV, will);
  EXPECT_EQ(tech::TechLevelOf(g, Row(r.s), "Feudalism"), 0);
}

}  // namespace

namespace {

// The same road through the real binary, with its pictures.
TEST(TechTreeRoomScript, ByTapsAsFrance) {
  const mapt::ScratchDir save("save");
  const auto script = std::filesystem::path(ORVANE_TEST_DIR) / "scripts" / "tree_room.txt";
  const std::string cmd = "cd \"" + save.path().string() + "\" && \"" + ORVANE_BINARY +
                          "\" --headless --seed 5 --script \"" + script.string() + "\" --save-dir \"" +
                          save.path().string() + "\" > out.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0) << mapt::ReadFile(save / "out.txt");
  for (const char* shot : {"tech_panel.png", "tech_tree.png"})
    EXPECT_GT(std::filesystem::exists(save / shot) ? std::filesystem::file_size(save / shot) : 0, 10000u) << shot;
}

TEST(ResearchFrame, APlannersActionLevelsAComputerAndBeginEmptiesTheBlocks) {
  GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  const int spain = g.countryRow("Spain");
  g.OrvaneGameInforG[spain].WillV = 10000;
  g.Tech.AITechBlockL = {1};
  tech::TechItemContext c;
  ai::AIResearchBegin(*s.game, c, spain);
  EXPECT_TRUE(g.Tech.AITechBlockL.empty());
  ai::AIResearchAction(*s.game, c, tech::GetTechTables(g).record("Agriculture"), 4);
  EXPECT_EQ(tech::TechLevelOf(g, spain, "Agriculture"), 4);
  EXPECT_EQ(c.AITechSuccessKey, 1);
  ai::AIResearchEnd(c);
  EXPECT_TRUE(c.DemandingTechIndexL.empty());
}

}  // namespace
