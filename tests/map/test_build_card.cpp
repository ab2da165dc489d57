// The construction card of the build form: the explanation with the country
// filled in, each need as its icon and "-N", the will cost and the citizens,
// red where the payer falls short; the same card at dy 0 for the quest board.
// A picture of the build form is written for a look by eye.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/game.h"
#include "engine/draw.h"
#include "engine/sdl_backend.h"
#include "map/build_card.h"
#include "map/map.h"
#include "data/map_data.h"
#include "running_game.h"

namespace {

double& Stock(CountryRow& row, const std::string& resource) {
  auto at = std::find(row.ResourceIndexL.begin(), row.ResourceIndexL.end(), resource);
  if (at == row.ResourceIndexL.end()) {
    row.ResourceIndexL.push_back(resource);
    row.ResourceL.resize(row.ResourceIndexL.size(), 0);
    row.ResourceRateL.resize(row.ResourceIndexL.size(), 0);
    at = row.ResourceIndexL.end() - 1;
  }
  return row.ResourceL[static_cast<std::size_t>(at - row.ResourceIndexL.begin())];
}

// The interface text drawn at (x, y), or null.
const eng::DrawCommand* TextAt(const std::vector<eng::DrawCommand>& cmds, const std::string& text, double x,
                               double y) {
  for (const eng::DrawCommand& c : cmds)
    if (c.space == eng::Space::Gui && c.op == eng::DrawOp::Text && c.text == text && c.x == x && c.y == y) return &c;
  return nullptr;
}

bool SpriteAt(const std::vector<eng::DrawCommand>& cmds, const std::string& sprite, int frame, double x, double y) {
  for (const eng::DrawCommand& c : cmds)
    if (c.space == eng::Space::Gui && c.op == eng::DrawOp::Sprite && c.sprite == sprite && c.frame == frame &&
        c.x == x && c.y == y && c.xscale == 0.5)
      return true;
  return false;
}

// "Walls" needs Stone 30 (slot 1), Wood 10 (slot 2) and 100 citizens of
// level 0 and up, for 100 will on a land without buildings.
TEST(BuildCard, TheBuildFormShowsTheCostsRedWhereThePlayerIsShort) {
  mapt::GameSession s;
  std::string err;
  const bool pictures = s.openPainted(5, err);
  ASSERT_TRUE(s.run(mapt::StartScript("France")));
  Global& g = s.g();
  CountryRow& me = *g.country("France");
  me.BuildingIndexL.clear();
  Stock(me, "Stone") = 29;
  Stock(me, "Wood") = 10;
  me.PopulationL.assign(6, 0);
  me.PopulationL[0] = 150;
  g.WillV = 99;
  g.Map.QuestBuildingIndexV = "Walls";
  g.SelectionCountryV = "France";
  g.Map.AttackSelectionBoardKey = 1;
  g.MenuKey = 1;
  s.engine().create("AttackSelectionBoardO", 0, 0, kSelectionBoardLayer);
  s.frames(2);
  const std::vector<eng::DrawCommand>& cmds = s.drawn();

  const eng::DrawCommand* text = TextAt(cmds, "Stone walls round the capital of France.", 5, 310);
  ASSERT_NE(text, nullptr) << "the explanation with its country filled in";
  EXPECT_EQ(text->width, 300);
  const int stone = RecordOf(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV, "Stone");
  const int wood = RecordOf(g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV, "Wood");
  EXPECT_TRUE(SpriteAt(cmds, "ResourcesS1", stone + 1, 32, 346));
  EXPECT_TRUE(SpriteAt(cmds, "ResourcesS1", wood + 1, 112, 346));
  EXPECT_TRUE(SpriteAt(cmds, "CitizenLevelS", 0, 192, 373));
  struct Line {
    const char* text;
    double x, y;
    eng::Colour colour;
  } lines[] = {
      {"-30", 48, 346, eng::kRed},        // 29 stone
      {"-10", 128, 346, eng::kBlack},     // exactly the wood
      {"Will: -100", 5, 373, eng::kRed},  // 99 will
      {"-100", 208, 373, eng::kBlack},    // 150 citizens
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.text);
    const eng::DrawCommand* c = TextAt(cmds, l.text, l.x, l.y);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->state.colour & 0xFFFFFFu, l.colour & 0xFFFFFFu);
  }
  // The will of the button and the card agree.
  EXPECT_EQ(s.guiText("(Will: -100)"), 1);

  if (pictures) {
    const mapt::ScratchDir shots("shot");
    const auto shot = shots / "build_form.png";
    ASSERT_TRUE(s.engine().screenshot(shot, err)) << err;
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
  }
}

// The quest board draws the same card at dy 0: every command is the board's
// shifted up by 265, nothing else differs.
TEST(BuildCard, OneCardAtAnyHeight) {
  mapt::GameSession s;
  ASSERT_TRUE(s.start("France"));
  Global& g = s.g();
  const CountryRow& me = *g.country("France");
  eng::Draw board, quest;
  board.beginFrame();
  quest.beginFrame();
  board.setSpace(eng::Space::Gui);
  quest.setSpace(eng::Space::Gui);
  DrawBuildSc(g, board, 265, "Fort", "Spain", me.ResourceIndexL, me.ResourceL, me.PopulationL);
  DrawBuildSc(g, quest, 0, "Fort", "Spain", me.ResourceIndexL, me.ResourceL, me.PopulationL);
  ASSERT_EQ(board.commands().size(), quest.commands().size());
  ASSERT_GE(quest.commands().size(), 5u);
  for (std::size_t i = 0; i < quest.commands().size(); ++i) {
    const eng::DrawCommand& a = board.commands()[i];
    const eng::DrawCommand& b = quest.commands()[i];
    EXPECT_EQ(a.op, b.op);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y + 265);
    EXPECT_EQ(a.state.colour, b.state.colour);
  }
  EXPECT_NE(TextAt(quest.commands(), "Will: -100", 5, 108), nullptr);
}

}  // namespace
