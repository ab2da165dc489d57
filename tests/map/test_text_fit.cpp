// Every text inside the screen and its box, measured with the shipped font:
// the map's counts at the largest values the game can hold, the notice with
// the longest land names, and the shop menu's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "data/game.h"
#include "engine/engine.h"
#include "engine/sdl_backend.h"
#include "map/map.h"
#include "meta/switches.h"
#include "ai/ai_system.h"
#include "quests/notice_board.h"
#include "layout_boxes.h"
#include "running_game.h"

namespace {

using mapt::GameSession;

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(s.openPainted(11, err)) << err;
    ASSERT_TRUE(s.run(mapt::StartScript("France")));
  }
  const eng::Draw& draw() { return s.engine().draw(); }
  double width(const eng::DrawCommand& c, const std::string& line) { return draw().lineWidth(c.state.font, line); }
  // The GUI texts drawn last frame whose anchor is at (X, Y).
  std::vector<const eng::DrawCommand*> textsAt(double x, double y) {
    std::vector<const eng::DrawCommand*> out;
    for (const eng::DrawCommand& c : s.drawn())
      if (c.space == eng::Space::Gui && c.op == eng::DrawOp::Text && std::abs(c.x - x) < 0.01 &&
          std::abs(c.y - y) < 0.01)
        out.push_back(&c);
    return out;
  }
  // Every wrapped line of a text command starting at its x stays within [X, RIGHT].
  void expectWithin(const eng::DrawCommand& c, double right, const std::string& what) {
    for (const std::string& line : draw().wrapLines(c.state.font, c.text, c.width))
      EXPECT_LE(c.x + width(c, line), right) << what << ": \"" << line << "\"";
  }
  GameSession s;
};

TEST_F(TextFit, TheMapCountsStayInTheirCellsAtAnySize) {
  Global& g = s.g();
  CountryRow& me = *g.country("France");
  // Whole numbers at the cells' limits, fractions, and the largest a count can hold.
  for (double n : {3381.8, 999999.0, 123456.789, 9876543.21, 1e15 - 1, DBL_MAX}) {
    SCOPED_TRACE(n);
    for (double& r : me.ResourceL) r = n;
    g.DiamondV = n;
    me.MonyV = n;
    g.WillV = g.Map.ScreenWillV = n;
    s.frame();
    struct Cell {
      double x, y, w;
      const char* name;
    };
    const Cell cells[] = {{48, 23, kHudCellW, "crystals"}, {128, 23, kHudCellW, "money"},
                          {208, 23, kHudFoodCellW, "food (the OPEN button follows)"},
                          {48, 55, kHudCellW, "natural"}, {128, 55, kHudCellW, "animal"},
                          {208, 55, kHudCellW, "metal"}, {288, 55, kHudCellW, "jewelry"}};
    for (const Cell& cell : cells) {
      const auto texts = textsAt(cell.x, cell.y);
      ASSERT_FALSE(texts.empty()) << cell.name;
      for (const eng::DrawCommand* c : texts) {
        EXPECT_EQ(c->text.find('.') == std::string::npos || c->text.find('E') != std::string::npos, true)
            << cell.name << " shows a fraction: " << c->text;
        expectWithin(*c, cell.x + cell.w, cell.name);
      }
    }
    // WILL, centred at 255 in the band's cell between TURN and the loyalty flag.
    for (const eng::DrawCommand& c : s.drawn()) {
      if (c.space != eng::Space::Gui || c.op != eng::DrawOp::Text || c.text.rfind("WILL\n", 0) != 0) continue;
      for (const std::string& line : draw().wrapLines(c.state.font, c.text, c.width))
        EXPECT_LE(width(c, line), 2 * (255 - 212)) << line;
    }
  }
}

// The computer turns' counter on the End Turn button, at the first land and
// at the last of all 193.
TEST_F(TextFit, TheTurnCounterStaysOnTheEndTurnButton) {
  Global& g = s.g();
  ASSERT_GE(g.CountryNumberV, 100) << "the data's land count";
  for (double i : {0.0, 98.0, static_cast<double>(g.CountryNumberV) - 1}) {
    SCOPED_TRACE(i);
    g.Turn.MyTurnKey = 0;
    g.Turn.AICountryi = i;
    s.frame();
    const auto texts = textsAt(kEndTurnX, kEndTurnCounterY);
    ASSERT_EQ(texts.size(), 1u);
    const eng::DrawCommand& c = *texts.front();
    EXPECT_EQ(c.text.find(" / "), c.text.size() - 6) << c.text;
    EXPECT_LE(width(c, c.text) * c.xscale, kEndTurnFaceW) << c.text;
    EXPECT_EQ(c.yscale, 1) << "kept at its height";
    // Beneath the waiting wheel, on the button's face.
    const layout::Box counter = layout::TextBox(draw(), c);
    int wheels = 0;
    for (const eng::DrawCommand& w : s.drawn())
      if (w.space == eng::Space::Gui && w.op == eng::DrawOp::Sprite && w.sprite == "WaitingWheelS") {
        ++wheels;
        EXPECT_FALSE(layout::Overlap(counter, layout::SpriteBox(s.engine().assets(), w)))
            << layout::Show(counter) << " crosses the wheel";
      }
    EXPECT_EQ(wheels, 1);
    EXPECT_TRUE(layout::Inside(counter, {kEndTurnX - 30, 489 - 30, kEndTurnX + 30, 489 + 30})) << layout::Show(counter);
  }
}

TEST_F(TextFit, TheNoticeWrapsInsideTheScreen) {
  Global& g = s.g();
  // The longest land names the data holds.
  std::string longest, second;
  for (int r = 0; r < g.CountryNumberV; ++r) {
    const std::string& name = g.OrvaneGameInforG[r].CountryNameV;
    if (name.size() > longest.size()) second = longest, longest = name;
    else if (name.size() > second.size()) second = name;
  }
  for (double kind : {0.0, 1.0}) {
    for (double win : {0.0, 1.0}) {
      for (double turn : {1.0, 9.0}) {
        for (double choice : {0.0, 1.0}) {
          g.Turn.AttackCountryV = second;
          g.Turn.DefenceCountryV = longest;
          g.Turn.RevoltingCountryV = longest;
          g.Turn.WaitingOffWinKey = win;
          g.Turn.NoteWinKey = win;
          g.Turn.RevoltingOffKey = win;
          g.TurnNumberV = turn;
          g.Map.RandomV = choice;
          OpenNoticeSc(*s.game, kind);
          s.frame();
          const auto texts = textsAt(kNoticeTextX, 127);
          ASSERT_EQ(texts.size(), 1u);
          const eng::DrawCommand& c = *texts.front();
          SCOPED_TRACE(c.text);
          expectWithin(c, eng::kScreenW, "notice");
          const auto lines = draw().wrapLines(c.state.font, c.text, c.width);
          EXPECT_LE(127 + draw().lineHeight(c.state.font) * static_cast<double>(lines.size()), 227)
              << "below the notice's box";
        }
      }
    }
  }
}

TEST_F(TextFit, TheShopRowsStayInTheirPlaces) {
  Global& g = s.g();
  g.DiamondV = DBL_MAX;
  ASSERT_TRUE(s.run("tap 71 489\nframes 2\nexpect count ShopMenuO == 1\n"));
  // The crystal counts end before the boosts' descriptions at 137, and the
  // descriptions inside the board (5..335).
  for (double y : {205.0, 255.0}) {
    const auto count = textsAt(89, y);
    ASSERT_EQ(count.size(), 1u);
    expectWithin(*count.front(), 137, "crystals");
    for (const eng::DrawCommand* c : textsAt(137, y)) expectWithin(*c, 335, "boost");
  }
  for (const eng::DrawCommand* c : textsAt(137, 355)) expectWithin(*c, 335, "video");
  // The bottom row below the ADVERTISEMENT box (to 380), every part inside the board.
  eng::Assets& art = s.engine().assets();
  int parts = 0;
  for (const eng::DrawCommand& c : s.drawn()) {
    if (c.space != eng::Space::Gui || c.op != eng::DrawOp::Sprite || std::abs(c.y - kShopBottomRowY) > 0.01) continue;
    ASSERT_TRUE(art.hasSprite(c.sprite)) << c.sprite;
    const eng::SpriteInfo& info = art.sprite(c.sprite);
    const double halfW = info.width * std::abs(c.xscale) / 2, halfH = info.height * std::abs(c.yscale) / 2;
    EXPECT_GE(c.y - halfH, 380) << c.sprite;
    EXPECT_GE(c.x - halfW, 5) << c.sprite;
    EXPECT_LE(c.x + halfW, 335) << c.sprite;
    ++parts;
  }
  EXPECT_EQ(parts, 4) << "speed-up, sound, music and exit";
}

}  // namespace
