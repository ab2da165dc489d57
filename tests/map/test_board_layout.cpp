// Boards whose parts stay inside their boxes and off one another, measured
// with the shipped font and art: the country and name boards of a new game,
// a neighbour's attack board, the management and quest boards, the quest
// board's rows and its Industry tab's Arms card, and the Draft menu's People
// figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game.h"
#include "engine/engine.h"
#include "engine/sdl_backend.h"
#include "layout_boxes.h"
#include "map/map_objects.h"
#include "quests/quest_board.h"
#include "running_game.h"

namespace {

using layout::Box;
using layout::Inside;
using layout::Overlap;
using layout::Show;

class BoardLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(s.openPainted(11, err)) << err;
  }
  const eng::Draw& draw() { return s.engine().draw(); }
  // The GUI commands of the last frame that PRED picks.
  std::vector<const eng::DrawCommand*> gui(const std::function<bool(const eng::DrawCommand&)>& pred) {
    std::vector<const eng::DrawCommand*> out;
    for (const eng::DrawCommand& c : s.drawn())
      if (c.space == eng::Space::Gui && pred(c)) out.push_back(&c);
    return out;
  }
  std::vector<Box> sprites(const std::string& name) {
    std::vector<Box> out;
    for (const eng::DrawCommand* c : gui([&](const eng::DrawCommand& d) { return d.op == eng::DrawOp::Sprite && d.sprite == name; }))
      out.push_back(layout::SpriteBox(s.engine().assets(), *c));
    return out;
  }
  std::vector<const eng::DrawCommand*> texts() {
    return gui([](const eng::DrawCommand& d) { return d.op == eng::DrawOp::Text && !d.text.empty(); });
  }
  Box text(const eng::DrawCommand& c) { return layout::TextBox(draw(), c); }
  Box helpButton() {
    const auto all = s.engine().all("ExplanationButtonO");
    const auto* o = all.empty() ? nullptr : s.engine().get<ScreenObject>(all.front());
    EXPECT_TRUE(o);
    if (!o) return {};
    return {o->CameraMoveX - o->boxHalfW, o->CameraMoveY - o->boxHalfH, o->CameraMoveX + o->boxHalfW,
            o->CameraMoveY + o->boxHalfH};
  }
  mapt::GameSession s;
};

const Box kScreen{0, 0, eng::kScreenW, eng::kScreenH};

// The country board of a new game ends above the map buttons' row and hides
// the options gear beneath it; the ruler's name field, with the longest name
// of the widest letter, stays inside its board, which hides the map's names.
TEST_F(BoardLayout, NewGameBoardsKeepTheirPartsInside) {
  ASSERT_TRUE(s.run(mapt::TitleScript() + "tap-instance StartO\nuntil room == room0 60\nframes 3\n"
                    "tap-country France\nframes 2\n"));
  ASSERT_EQ(s.engine().count("SelectionBoardO1"), 1);
  const Box board{kCountryBoardLeft, kCountryBoardTop, kCountryBoardRight, kCountryBoardBottom};
  const auto fills = gui([&](const eng::DrawCommand& c) {
    return c.op == eng::DrawOp::RoundRect && !c.outline && c.x == board.l && c.y == board.t;
  });
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills.front()->y2, board.b);
  EXPECT_EQ(fills.front()->state.alpha, 1) << "the gear under the board shows through";
  const auto shop = sprites("ShopO1S");
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_FALSE(Overlap(shop.front(), board)) << "Shop " << Show(shop.front()) << " on the board " << Show(board);
  for (const eng::DrawCommand* c : texts()) {
    if (c->y < board.t || c->y > board.b) continue;
    EXPECT_TRUE(Inside(text(*c), board)) << c->text << " " << Show(text(*c));
  }

  ASSERT_TRUE(s.run("tap-instance YesBoardOCountrySelection\nframes 1\ntap-instance NameInputO\n"
                    "text \"WWWWWWWWWWWWWWWWWWWWWWWW\"\nframes 2\n"));
  ASSERT_EQ(s.g().MyNameV.size(), 24u);
  ASSERT_EQ(s.engine().count("NameBoardO"), 1);
  ASSERT_EQ(s.engine().count("NameInputO"), 1);
  const auto* nb = s.engine().get<ScreenObject>(s.engine().all("NameBoardO").front());
  const auto* field = s.engine().get<ScreenObject>(s.engine().all("NameInputO").front());
  ASSERT_TRUE(nb && field);
  const Box nameBoard{nb->CameraMoveX - 140, nb->CameraMoveY - 150, nb->CameraMoveX + 140, nb->CameraMoveY + 90};
  const Box fieldBox{field->CameraMoveX - field->boxHalfW, field->CameraMoveY - field->boxHalfH,
                     field->CameraMoveX + field->boxHalfW, field->CameraMoveY + field->boxHalfH};
  EXPECT_TRUE(Inside(fieldBox, nameBoard)) << Show(fieldBox) << " in " << Show(nameBoard);
  const auto nameFills = gui([&](const eng::DrawCommand& c) {
    return c.op == eng::DrawOp::RoundRect && !c.outline && c.x == nameBoard.l && c.y == nameBoard.t;
  });
  ASSERT_EQ(nameFills.size(), 1u);
  EXPECT_EQ(nameFills.front()->state.alpha, 1) << "the markers' names show through the name board";
  const auto greys = gui([](const eng::DrawCommand& c) {
    return c.op == eng::DrawOp::Rect && (c.state.colour & 0xFFFFFF) == (eng::kLtGray & 0xFFFFFF);
  });
  EXPECT_EQ(greys.size(), 1u) << "the field's frame";
  for (const eng::DrawCommand* r : greys)
    EXPECT_TRUE(Inside({r->x, r->y, r->x2, r->y2}, nameBoard)) << "the field drawn at x " << r->x << "-" << r->x2;
  int names = 0;
  for (const eng::DrawCommand* c : texts()) {
    if (c->text != s.g().MyNameV) continue;
    ++names;
    EXPECT_TRUE(Inside(text(*c), fieldBox)) << Show(text(*c)) << " in " << Show(fieldBox);
  }
  EXPECT_EQ(names, 1);
}

class RunningLayout : public BoardLayout {
 protected:
  void SetUp() override {
    BoardLayout::SetUp();
    ASSERT_TRUE(s.run(mapt::StartScript("France")));
  }
};

// A neighbour's attack board, opened from the map, is opaque and reaches
// down over the options gear, so the gear neither shows through it nor peeps
// out beneath ATTACK; the Shop button stays clear of it.
TEST_F(RunningLayout, TheAttackBoardHidesTheGearBeneathIt) {
  ASSERT_TRUE(s.run("tap-country Belgium\nframes 2\n"));
  ASSERT_EQ(s.engine().count("AttackSelectionBoardO"), 1);
  const auto fills = gui([](const eng::DrawCommand& c) {
    return c.op == eng::DrawOp::RoundRect && !c.outline && c.x == 0 && c.x2 == eng::kScreenW;
  });
  ASSERT_EQ(fills.size(), 1u);
  const Box board{fills.front()->x, fills.front()->y, fills.front()->x2, fills.front()->y2};
  EXPECT_EQ(fills.front()->state.alpha, 1) << "the map and the gear show through the board";
  const auto gear = sprites("OptionOS");
  ASSERT_EQ(gear.size(), 1u);
  EXPECT_TRUE(Inside(gear.front(), board)) << "gear " << Show(gear.front()) << " under the board " << Show(board);
  const auto shop = sprites("ShopO1S");
  ASSERT_EQ(shop.size(), 1u);
  EXPECT_FALSE(Overlap(shop.front(), board)) << "Shop " << Show(shop.front()) << " on the board " << Show(board);
}

// The boards of the map's buttons are opaque, and none leaves the options
// gear half hidden beneath its edge: the gear lies wholly under a board or
// wholly clear of it.
TEST_F(RunningLayout, TheMapButtonsBoardsAreOpaqueAndCoverTheGearWhole) {
  struct Opened {
    const char* name;
    const char* open;
    const char* close;
  };
  const Opened kBoards[] = {
      {"management", "tap 203 489", "tap-instance XButtonO"},
      {"quests", "tap 137 489", "tap-instance XButtonO_Quest"},
  };
  for (const Opened& o : kBoards) {
    SCOPED_TRACE(o.name);
    ASSERT_TRUE(s.run(std::string(o.open) + "\nframes 2\nexpect global.MenuKey == 1\n"));
    const auto fills = gui([](const eng::DrawCommand& c) {
      return c.op == eng::DrawOp::RoundRect && !c.outline && c.x == 0 && c.x2 == eng::kScreenW;
    });
    ASSERT_EQ(fills.size(), 1u);
    const Box board{fills.front()->x, fills.front()->y, fills.front()->x2, fills.front()->y2};
    EXPECT_EQ(fills.front()->state.alpha, 1) << "the map shows through the board";
    for (const Box& gear : sprites("OptionOS"))  // the quest board hides the map's buttons
      EXPECT_TRUE(Inside(gear, board) || !Overlap(gear, board))
          << "gear " << Show(gear) << " half under the board " << Show(board);
    ASSERT_TRUE(s.run(std::string(o.close) + "\nframes 2\nexpect global.MenuKey == 0\n"));
  }
}

// The Industry tab's extra Arms card, with its food figure, stands on the
// board inside the screen, off the help button and off the other cards.
TEST_F(RunningLayout, TheArmsCardStaysOnTheBoardOffTheHelpButton) {
  ASSERT_TRUE(s.run("tap 137 489\nframes 1\ntap 79 496\nframes 2\ntap 20 140\nframes 2\n"));
  ASSERT_EQ(s.g().Economy.IndustrySubKey, "Resource1");
  std::vector<Box> houses;
  Box arms;
  int found = 0;
  for (const eng::DrawCommand* c : gui([](const eng::DrawCommand& d) { return d.op == eng::DrawOp::Sprite && d.sprite == "IndustryHouseS"; })) {
    const Box b = layout::SpriteBox(s.engine().assets(), *c);
    if (c->xscale < 1) arms = b, ++found;
    else houses.push_back(b);
  }
  ASSERT_EQ(found, 1) << "one small Arms card";
  ASSERT_FALSE(houses.empty());
  EXPECT_TRUE(Inside(arms, kScreen)) << Show(arms);
  EXPECT_FALSE(Overlap(arms, helpButton())) << Show(arms) << " over the help button " << Show(helpButton());
  for (const Box& h : houses) EXPECT_FALSE(Overlap(arms, h)) << Show(arms) << " on a card " << Show(h);
  // Every figure of the tab inside the screen, and none of the other cards'
  // figures on the Arms card.
  for (const eng::DrawCommand* c : texts()) {
    const Box t = text(*c);
    EXPECT_TRUE(Inside(t, kScreen)) << c->text << " " << Show(t);
    if (Overlap(t, arms)) {
      EXPECT_TRUE(Inside(t, arms)) << c->text << " half on the Arms card " << Show(t);
    }
  }
}

// Quest rows: the title inside the row's border, and on a sold-out row the
// restore icon clear of every figure and of the title, with the longest land
// name and amounts of many digits.
TEST_F(RunningLayout, QuestRowsKeepTitleAndRestoreIconOffTheFigures) {
  Global& g = s.g();
  std::string longest = g.MyCountryV;
  for (int r = 0; r < g.CountryNumberV; ++r)
    if (g.OrvaneGameInforG[r].CountryNameV.size() > longest.size()) longest = g.OrvaneGameInforG[r].CountryNameV;
  const auto add = [&](double id, double soldOut) {
    g.Quests.QuestsIDL.push_back(id);
    g.Quests.QuestsCountryL.push_back(longest);
    g.Quests.QuestSoldOutL.push_back(soldOut);
    g.Quests.QuestTradeCountryLL.push_back({});
    g.Quests.QuestBuildingIndexL.push_back("-1");
    g.Quests.QuestTradeAllNumberL.push_back(100);
    g.Quests.QuestChangeL1.push_back(1);
    g.Quests.QuestChangeNumberL1.push_back(98765432);
    g.Quests.QuestChangeL2.push_back(3);
    g.Quests.QuestChangeNumberL2.push_back(12345678);
  };
  add(1, 1);  // a trade, sold out
  add(1, 0);
  add(0, 0);  // a tribute
  add(1, 1);
  g.Quests.TradeUndoKey = 0;
  ASSERT_TRUE(s.run("tap 137 489\nframes 2\n"));
  ASSERT_EQ(s.engine().count("QuestYesNoButtonO"), 4);
  const auto rows = sprites("QuestRowS");
  ASSERT_EQ(rows.size(), 4u);
  const auto icons = sprites("ResetUseS");
  ASSERT_EQ(icons.size(), 2u) << "one restore icon a sold-out row";
  for (const Box& row : rows) {
    const Box inner{row.l + 4, row.t + 1, row.r - 4, row.b - 1};
    for (const eng::DrawCommand* c : texts()) {
      const Box t = text(*c);
      if (!Overlap(t, row)) continue;
      EXPECT_TRUE(Inside(t, inner)) << "\"" << c->text << "\" " << Show(t) << " on the border of " << Show(row);
      for (const Box& icon : icons)
        EXPECT_FALSE(Overlap(t, icon)) << "the restore icon " << Show(icon) << " on \"" << c->text << "\"";
    }
    for (const Box& icon : icons)
      if (Overlap(icon, row)) {
        EXPECT_TRUE(Inside(icon, inner)) << Show(icon);
      }
  }
}

// The Draft menu's People figures, in a readable size, stay on the board
// left of the class buttons and their counts.
TEST_F(RunningLayout, TheDraftPeopleFiguresStayOnTheBoardBesideTheClasses) {
  CountryRow& me = *s.g().country("France");
  me.PeopleV = me.PeopleMaxV = 987654321;
  ASSERT_TRUE(s.run("tap 203 489\nframes 2\ntap 145 406\nframes 2\n"));
  ASSERT_EQ(s.engine().count("ManageSubButtonO4_People"), 1);
  const auto people = sprites("PeopleButtonS");
  ASSERT_EQ(people.size(), 1u);
  const Box board{0, 245, eng::kScreenW, 430};
  const auto classes = sprites("ClassButtonS");
  ASSERT_FALSE(classes.empty());
  int found = 0;
  for (const eng::DrawCommand* c : texts()) {
    if (c->text.find("Population:") == std::string::npos) continue;
    ++found;
    const Box t = text(*c);
    EXPECT_GE(s.engine().assets().font(c->state.font).size, 10) << "too small to read";
    EXPECT_TRUE(Inside(t, {board.l + 2, board.t, board.r - 2, board.b})) << Show(t);
    EXPECT_GE(t.t, people.front().b) << "under its button";
    for (const Box& k : classes) EXPECT_FALSE(Overlap(t, k)) << Show(t) << " on a class " << Show(k);
    for (const eng::DrawCommand* o : texts())
      if (o != c) {
        EXPECT_FALSE(Overlap(t, text(*o))) << Show(t) << " on \"" << o->text << "\"";
      }
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
