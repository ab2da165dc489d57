/*
 * Runs the quest board: the map button that opens it, the board with its tabs, the page arrows,
 * and the rows that accept, restore or explain an offer. The parts talk through globals. A new
 * board, a tab or an arrow raises a flag such as MakeQuestsKey; the board's next onDrawBegin
 * clears it and creates the rows or cards. Rows destroy themselves once the tab, page or menu they
 * were made for changes, and tabs and arrows do so when their board is gone. Accepting an offer
 * copies it into the quest globals before its slot is removed.
 */
#include "quests/quest_board.h"

#include <cmath>

#include "data/data_files.h"
#include "data/text_helpers.h"
#include "economy/tables.h"
#include "economy/quest_amount.h"
#include "quests/quest_making.h"
#include "quests/dialogue.h"
#include "quests/notice_board.h"
#include "map/build_card.h"
#include "quests/trade_fail.h"

#include "economy/boards.h"
#include "data/manage_end.h"
#include "map/map.h"
#include "map/services.h"

namespace quests {

// Adding 3 rounds the division up: 0 quests give 0 pages, 4 give 1 and 5 give 2.
int QuestPageCount(std::size_t c) { return static_cast<int>((c + 3) / 4); }

// P counts from 0. With 5 quests there are 2 pages, so a kept page 2 becomes 1, which happens when
// the list has shrunk since. An empty list leaves P untouched.
double ClampQuestPage(double p, std::size_t c) {
  // ceil(c / 4) - 1: the last page, also when c is not a multiple of 4.
  if (c > 0 && QuestPageCount(c) <= p) return QuestPageCount(c) - 1;
  return p;
}

// The lower right end of a row centred on RX, RY: for RX 170 it starts past x 303.7. There is no
// right or bottom limit here, so the caller must already know the tap is on the row.
bool InAcceptArea(double px, double py, double rx, double ry) { return px > rx + 133.7 && py > ry; }

// A square of 24 by 24 units around the icon's middle, edges included.
bool InRestoreIcon(double px, double py, double rx, double ry) {
  return std::abs(px - (rx + kRestoreIconDX)) <= 12 && std::abs(py - (ry + kRestoreIconDY)) <= 12;
}

// T belongs to the caller and is passed by reference, so each user of a pointer keeps its own
// movement. The circling form is placed 5 units up and left of the point given.
void DrawQuestPointer(Game& game, eng::Draw& d, double& t, double x, double y, bool circle) {
  if (circle) game.hooks().pointer().CirclingPointer(game.global(), d, t, x - 5, y - 5);
  else game.hooks().pointer().NavigationDrawSc(game.global(), d, t, x, y, 1);
}

// The arrows need BOARD as their owner, since they watch it to know when to go.
void MakeQuestArrowSc(Game& game, eng::Handle board) {
  eng::Engine& e = game.engine();
  for (const char* kind : {"QuestArrowLeftButtonO", "QuestArrowRightButtonO"})
    if (auto* b = e.get<BoardPart>(e.create(kind, 0, 0, kSelectionBoardB1Layer))) b->owner = board;
}

}  // namespace quests

// QuestBoardOnSc for the Quest button, then the auction clock and the
// tutorial's first-trade check.
void QuestO::onStep() {
  MapButton::onStep();
  quests::AuctionClockStep(game());
  game().hooks().quests().TutorialAfterDefence(game(), true);
}

void QuestO::onDrawGui(eng::Draw& d) {
  drawFace(d, "QuestOS", "Quest");
  const Global& g = global();
  if (visible && g.NavigationKey == 3.5 && g.Turn.WaitingKey == 0 && g.Turn.RevoltingKey == 0)
    quests::DrawQuestPointer(game(), d, t, 142, 494, true);
}

void QuestO::onEnter() { global().InMenuManagementKey = 1; }
void QuestO::onLeave() { global().InMenuManagementKey = 0; }

// The map's Quest button opens the board.
void QuestO::onTap() {
  Global& g = global();
  if (g.DialogueKey == 0 && g.Turn.QuestWaitingKey == 0 && g.Map.GameWinTextKey == 0 && g.GameOverKey == 0 &&
      g.GameStartKey == 1 && g.MenuKey == 0 && !econ::Overlaid(g)) {
    // Set before the board exists, so a second tap fails the test above and can't open another.
    g.MenuKey = 1;
    game().hooks().quests().TutorialQuestBoardOpened(g);
    engine().create("QuestBoardO", 0, 0, kSelectionBoardLayer);
  }
  // Runs on every tap, also when the conditions above kept the board shut.
  game().hooks().pointer().Navi1819Sc(game());
}

void QuestBoardO::onCreate() {
  Global& g = global();
  // Clears what the last board left, so no old explanation shows before a row is tapped.
  g.Quests.BoardQuestBuildingIndexV = g.Quests.OcupationCountryV = g.Quests.QuestExplanationV = "-1";
  g.Quests.BoardQuestID = -1;
  g.Quests.QuestNumberInPageV = 4;
  // Only the open tab's flag is raised; the first onDrawBegin then builds that tab's contents and
  // no others.
  g.Quests.MakeQuestsKey = g.QuestSubKey == "MainQuest" ? 1 : 0;
  g.QuestBoardKey = 1;
  g.Quests.IndustryBuildingMakeKey = g.QuestSubKey == "Industry" ? 1 : 0;
  g.Quests.ArmyKey = g.QuestSubKey == "Army" ? 1 : 0;
  g.ManageUnitV = -1;
  g.MangeUnitCountryV = "-1";
  g.OrderChangeKey = 0;
  IndustrySubKey = "-1";
  AIKey = 0;
  boxHalfW = 170;
  boxHalfH = 190;
  pinTo(170, 279);
  // Negative when the player's country has no row. The lists then stay empty and onDrawBegin makes
  // no cards, but the quest rows still appear.
  CountryID = g.countryRow(g.MyCountryV);
  if (CountryID >= 0) {
    const CountryRow& r = g.OrvaneGameInforG[CountryID];
    // The board works on copies taken at opening, so what it hands to the cards doesn't follow
    // later changes to the country's row.
    IndustryIndexL = r.IndustryIndexL;
    IndustryProductivityL = r.IndustryProductivityL;
    OldResourceL = r.ResourceL;
    OldResourceIndexL = r.ResourceIndexL;
    OldResourceRateL = r.ResourceRateL;
    OcupationCountriesL = r.OcupationCountriesL;
    OcupationCountriesLC = static_cast<double>(OcupationCountriesL.size());
    PopulationL = r.PopulationL;
    TroopsClassIndexL = r.TroopsClassIndexL;
    HappyL = r.HappyL;
    HappyProvideL = r.HappyProvideL;
    ProductsIndexL = r.ProductsIndexL;
    c.CountryID = CountryID;
    c.CountryNameV = r.CountryNameV;
    c.questBoard = true;
    // These point into this board's own members, so C must not be used after the board is
    // destroyed, nor the lists be replaced by others elsewhere.
    c.OcupationCountriesL = &OcupationCountriesL;
    c.OcupationCountriesLC = static_cast<int>(OcupationCountriesL.size());
    c.PopulationL = &PopulationL;
    c.PopulationLC = static_cast<int>(PopulationL.size());
    c.HappyL = &HappyL;
    c.ProductsIndexL = &ProductsIndexL;
    for (double v : PopulationL) PopulationV += v;
    c.PopulationV = PopulationV;
  }
  eng::Engine& e = engine();
  for (const char* kind : {"XButtonO_Quest", "SubButtonO_Quest", "SubButtonO_Industry", "SubButtonO_Army"})
    if (auto* b = e.get<BoardPart>(e.create(kind, 0, 0, kSelectionBoardB1Layer))) b->owner = handle();
  // The other tabs start without arrows; the Quest tab makes them when it is chosen.
  if (g.QuestSubKey == "MainQuest") quests::MakeQuestArrowSc(game(), handle());
}

void QuestBoardO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  Global& g = global();
  imageAlpha = econ::Overlaid(g) ? 0 : 1;
  if (g.Quests.MakeQuestsKey == 1) {
    // Cleared first, so one raise makes one set of rows. Left at 1, every frame would lay another
    // set over the last.
    g.Quests.MakeQuestsKey = 0;
    const std::size_t c = quests::QuestListSize(g);
    if (c > 0) {
      g.Quests.QuestPageNumberV = quests::ClampQuestPage(g.Quests.QuestPageNumberV, c);
      // With 6 quests on page 1, FIRST is 4 and the loop makes two rows, for slots 4 and 5.
      const std::size_t first = static_cast<std::size_t>(g.Quests.QuestPageNumberV) * 4;
      for (std::size_t i = 0; i < 4 && first + i < c; ++i) {
        // The way a row learns its place: its onCreate reads this global, so it must be set before
        // each create.
        g.Quests.QuestYesNoButtonNumberV = static_cast<double>(i);
        engine().create("QuestYesNoButtonO", 0, 0, "AttackUnitsLayer");
      }
    }
  }
  // The cards below need the country's figures; the quest rows above did not.
  if (CountryID < 0) return;
  if (g.QuestSubKey == "Industry" && g.Quests.IndustryBuildingMakeKey == 1) {
    g.Quests.IndustryBuildingMakeKey = 0;
    MakeIndustryCards(game(), handle(), c, OldResourceL, OldResourceIndexL, OldResourceRateL, CameraMoveX, CameraMoveY);
  }
  if (g.QuestSubKey == "Army" && g.Quests.ArmyKey == 1) {
    g.Quests.ArmyKey = 0;
    MakeArmyCards(game(), handle(), c, OldResourceL, OldResourceIndexL, OldResourceRateL, CameraMoveX, CameraMoveY);
  }
}

void QuestBoardO::onTap() {
  Global& g = global();
  if (g.QuestSubKey != "Industry" || econ::Overlaid(g)) return;
  const double sx = mouseX() - 5, sy = mouseY() - 131.5;
  // Tested before the casts, which cut toward zero: a tap 10 units left of the grid would
  // otherwise land in column 0.
  if (sx < 0 || sy < 0) return;
  // Cells are 33 by 32 units from the corner 5, 131.5. A tap at 80, 170 gives 75 / 33 and 38.5 /
  // 32, so column 2, row 1.
  const int i = static_cast<int>(sx / 33), j = static_cast<int>(sy / 32);
  if (i < 10 && j < 10) IndustrySubChangeSc(g, IndustrySubKey, i, j);
}

void QuestBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  d.setAlpha(1);  // opaque: neither the map nor End Turn shows through
  d.setColour(eng::kWhite);
  d.roundRect(0, 40, 340, 520, 8, false);
  d.setColour(eng::kBlack);
  d.roundRect(0, 40, 340, 520, 8, true);
  if (g.QuestSubKey == "MainQuest") {
    if (g.Quests.QuestExplanationV != kNone) {
      // Quest 13 shows its building and the country in place of the explanation text, using the
      // resources and population copied at opening.
      if (g.Quests.BoardQuestID == 13) {
        DrawBuildSc(g, d, 0, g.Quests.BoardQuestBuildingIndexV, g.Quests.OcupationCountryV, OldResourceIndexL, OldResourceL,
                    PopulationL);
      } else {
        d.setColour(eng::kBlack);
        d.setFont("font12");
        d.setHAlign(eng::HAlign::Left);
        d.setVAlign(eng::VAlign::Top);
        d.textExt(5, 45, TextExchangeSc(g, g.Quests.QuestExplanationV, g.Quests.OcupationCountryV, ""), -1, 300);
      }
      game().hooks().quests().TutorialQuestExplained(g);
    }
    if (g.NavigationKey == 7 && g.Turn.WaitingKey == 0 && g.Turn.RevoltingKey == 0)
      quests::DrawQuestPointer(game(), d, t, 149, 404, true);
    d.setColour(eng::MakeColour(226, 201, 162));
    d.rect(3, 38, 337, 127, true);
    const std::size_t c = quests::QuestListSize(g);
    d.setColour(eng::kBlack);
    d.setFont("font12");
    // Shown from 1 although pages count from 0: 5 quests on the first page read 1 / 2, an empty
    // list 0 / 0.
    const double p = c == 0 ? 0 : g.Quests.QuestPageNumberV + 1;
    CentredText(d, 170, 436, NumberChangeSc(p) + " / " + NumberChangeSc(quests::QuestPageCount(c)));
  }
  d.setFont("font14");
  if (g.QuestSubKey == "Industry" && g.Economy.IndustrySubKey == kNone) {
    for (int k = 0; k < 5; ++k) {
      const double x = 5 + 33 * k;
      d.spriteExt("IndustryTitleS", k, x + 16.5, 131.5 + 16, 1, 1, 0, eng::kWhite, 1);
      d.line(x + 33, 131.5, x + 33, 163.5);
    }
    d.line(5, 163.5, 170, 163.5);
  }
}

// ---- Tab and close buttons ----

void SubButtonO_Quest::onCreate() {
  boxHalfW = boxHalfH = 20;
  pinTo(29, 496);
}

void SubButtonO_Quest::onTap() {
  Global& g = global();
  // A tap on the tab already open must stop here: its rows are still valid, and raising
  // MakeQuestsKey again would put a second set over them.
  if (econ::Overlaid(g) || g.QuestSubKey == "MainQuest") return;
  g.QuestSubKey = "MainQuest";
  g.Quests.IndustryBuildingMakeKey = g.Quests.ArmyKey = 0;
  g.Quests.MakeQuestsKey = 1;
  g.Quests.QuestExplanationV = "-1";
  // Arrows go only at their next draw after a tab change, so after a quick switch away and back
  // the old pair may still stand and is kept.
  if (engine().count("QuestArrowLeftButtonO") == 0) quests::MakeQuestArrowSc(game(), owner);
}

void SubButtonO_Quest::onDrawBegin(eng::Draw& d) {
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void SubButtonO_Quest::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (econ::Overlaid(g)) return;
  d.spriteExt("QuestTabS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, g.QuestSubKey == "MainQuest" ? eng::kYellow : eng::kWhite, 1);
}

void XButtonO_Quest::onCreate() {
  boxHalfW = boxHalfH = 20;
  pinTo(305, 496);
}

void XButtonO_Quest::onTap() {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  // Ends the board's management state before the board goes; the tab buttons and cards are not
  // destroyed by hand here.
  econ::ManageEndSc(game());
  g.QuestBoardKey = 0;
  // The markers under the button ignore this release (they are shown again
  // from now on); the button clears the flag when it goes.
  g.InMenuManagementKey = 1;
  // No tutorial step moves here: the guide has no step between 11.6 and 12,
  // and at 12 itself a rewrite would change nothing.
  engine().destroy(owner);
}

// Also covers a board closed by another path, such as accepting a quest, so the flag can't stay
// raised without its button.
void XButtonO_Quest::onRemove(eng::RemoveCause) { global().InMenuManagementKey = 0; }

void XButtonO_Quest::onDrawBegin(eng::Draw& d) {
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void XButtonO_Quest::onDrawGui(eng::Draw& d) {
  if (econ::Overlaid(global())) return;
  d.spriteExt("CloseButtonS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
}

// ---- Page arrows ----

void QuestArrowButtonO::onCreate() {
  boxHalfW = boxHalfH = 16;
  // DIR is -1 or 1, which puts the arrows at x 138 and 202, either side of the page count at 170,
  // 436.
  pinTo(170 + 32 * dir, 279 + 157);
}

void QuestArrowButtonO::onTap() {
  Global& g = global();
  if (econ::Overlaid(g) || g.DialogueKey == 1) return;
  const std::size_t c = quests::QuestListSize(g);
  const double p = g.Quests.QuestPageNumberV;
  if (dir < 0 && p > 0) g.Quests.QuestPageNumberV = p - 1;
  else if (dir > 0 && p + 1 < quests::QuestPageCount(c)) g.Quests.QuestPageNumberV = p + 1;
  else return;
  // Reached only after a real page change. The old rows see that the page differs from their own
  // and leave, while the board makes the new ones.
  g.Quests.MakeQuestsKey = 1;
}

void QuestArrowButtonO::onDrawBegin(eng::Draw& d) {
  // Unlike the tab buttons, an arrow also goes when another tab is chosen.
  if (ownerGone() || global().QuestSubKey != "MainQuest") {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void QuestArrowButtonO::onDrawGui(eng::Draw& d) {
  if (econ::Overlaid(global())) return;
  d.spriteExt("QuestArrowS", dir < 0 ? 0 : 1, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
}

// ---- Quest rows ----

void QuestYesNoButtonO::onCreate() {
  Global& g = global();
  k = g.Quests.QuestYesNoButtonNumberV;
  PageV = g.Quests.QuestPageNumberV;
  // Row 1 of page 2 is slot 1 + 2 * 4 = 9 in the quest lists.
  slot = static_cast<std::size_t>(k + PageV * 4);
  MainButtonV = g.MainButtonV;
  boxHalfW = 165;
  boxHalfH = 30;
  // The four rows stand 62 units apart, at y 169, 231, 293 and 355; onDrawGui uses the same step
  // for its texts.
  pinTo(170, 169 + 62 * k);
  // Everything below indexes the parallel quest lists by slot, so a row without a quest must leave
  // first.
  if (slot >= quests::QuestListSize(g)) {
    engine().destroy(handle());
    return;
  }
  QuestID = g.Quests.QuestsIDL[slot];
  CountryV = g.Quests.QuestsCountryL[slot];
  BuildingIndexV = g.Quests.QuestBuildingIndexL[slot];
  cost = g.Quests.QuestChangeL1[slot];
  price = g.Quests.QuestChangeNumberL1[slot];
  reward = g.Quests.QuestChangeL2[slot];
  amount = g.Quests.QuestChangeNumberL2[slot];
  soldOut = g.Quests.QuestSoldOutL[slot];
  const econ::Tables& t = econ::EconomyTables(g);
  if (const econ::BuildingRec* b = t.building(BuildingIndexV)) {
    // The distance from the start of the table is the record number, which the name look-up needs.
    const int rec = static_cast<int>(b - t.buildings.data());
    const std::string name = FIndVariableSc("Name", g.BuildingItemL, g.BuildingInfG, rec).text();
    // A landmark keeps its bare name in the title; an ordinary building is spoken of as "a"
    // building.
    BuildingTextV = b->landmark ? name : "a " + name;
  }
  const int id = static_cast<int>(QuestID);
  QuestKindV = econ::QuestKindOf(g, QuestID);
  ExplanationV = FIndVariableSc("Explanation", g.QuestItemL, g.QuestInfG, id).text();
  const eng::Cell& text = FIndVariableSc("Text", g.QuestItemL, g.QuestInfG, id);
  TextV = text.text() == kNone ? std::string() : text.text();
  const int me = g.countryRow(g.MyCountryV);
  // Without a row for the player's country, the Will cost is worked out as for a single land.
  WillCostV = econ::QuestWillCost(g, QuestID, me >= 0 ? g.OrvaneGameInforG[me].OcupationCountriesL.size() : 1);
}

void QuestYesNoButtonO::onStep() {
  Global& g = global();
  // The row is tied to the page and main button it was made under; a change in either, or leaving
  // the tab, ends it.
  if (g.QuestBoardKey == 0 || g.QuestSubKey != "MainQuest" || g.Quests.QuestPageNumberV != PageV || g.MenuKey == 0 ||
      g.MainButtonV != MainButtonV) {
    engine().destroy(handle());
    return;
  }
  imageAlpha = econ::Overlaid(g) ? 0 : 1;
  // Only quests with ID 1 are stepped by the auction clock, which lowers their price and may sell
  // them out, so the copies are refreshed for them alone.
  if (QuestID == 1 && slot < quests::QuestListSize(g)) {
    price = g.Quests.QuestChangeNumberL1[slot];
    soldOut = g.Quests.QuestSoldOutL[slot];
  }
}

void QuestYesNoButtonO::onTap() {
  Global& g = global();
  // The slot is checked again because the list may have become shorter since the row was made.
  if (econ::Overlaid(g) || g.DialogueKey == 1 || slot >= quests::QuestListSize(g)) return;
  const double px = mouseX(), py = mouseY();
  const double rx = CameraMoveX, ry = CameraMoveY;
  // A restored offer has soldOut 2 and passes here; only 1 blocks it.
  if (quests::InAcceptArea(px, py, rx, ry) && g.WillV >= WillCostV && soldOut != 1) {
    g.WillV -= WillCostV;
    g.Turn.QuestStartKey = 1;
    g.Quests.QuestID = QuestID;
    // All of the offer is copied out before RemoveQuestSlot, after which this slot no longer
    // stands for it.
    g.Quests.QuestTradeCountryL = g.Quests.QuestTradeCountryLL[slot];
    g.Quests.ProductionAllNumberV = g.Quests.QuestTradeAllNumberL[slot];
    g.Turn.QuestCountryV = CountryV;
    g.Quests.ProductionV1 = cost;
    // The auction leaves fractional prices, so the amount asked is rounded up as on the row: 12.3
    // becomes 13. A quest without a cost resource asks 0.
    g.Quests.ProductionNumberV1 = cost >= 0 ? econ::SafeCeil(price) : 0;
    g.Quests.ProductionV2 = reward;
    g.Quests.ProductionNumberV2 = amount;
    g.Map.QuestBuildingIndexV = BuildingIndexV;
    quests::RemoveQuestSlot(g, slot);
    econ::ManageEndSc(game());
    g.QuestBoardKey = 0;
    for (eng::Handle h : engine().all("QuestBoardO")) engine().destroy(h);
    return;
  }
  if (quests::InRestoreIcon(px, py, rx, ry) && soldOut == 1 && g.Quests.TradeUndoKey == 0) {
    g.Quests.TradeUndoKey = 1;
    game().hooks().quests().UseDiamondSc(game(), -1);
    // 2 is neither open nor sold: the auction clock serves only offers at 0, so the price now
    // stands still and no computer buyer takes it, while the player can still accept.
    g.Quests.QuestSoldOutL[slot] = 2;
    soldOut = 2;
    return;
  }
  // Every other tap ends here, including one on the accept end when there is too little Will, and
  // the board then shows this quest's explanation.
  g.Quests.QuestExplanationV = ExplanationV;
  g.Quests.OcupationCountryV = CountryV;
  g.Quests.BoardQuestBuildingIndexV = BuildingIndexV;
  g.Quests.BoardQuestID = QuestID;
}

void QuestYesNoButtonO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  const double y = 62 * k;
  d.spriteExt("QuestRowS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setFont("font12");
  d.setColour(eng::kBlack);
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Middle);
  // One line: a title longer than its room (a long land name) is narrowed.
  const std::string title = TextExchangeSc(g, TextV, CountryV, BuildingTextV);
  const double room = soldOut == 1 ? quests::kQuestTitleSoldOutW : quests::kQuestTitleW;
  const double tw = d.textWidth(title);
  // Only the width shrinks: a title 250 wide in a room of 200 is drawn at 0.8, while a shorter one
  // keeps scale 1.
  d.textTransformed(quests::kQuestTitleX, 150 + y, title, tw > room ? room / tw : 1, 1, 0);
  const int me = g.countryRow(g.MyCountryV);
  if (cost >= 0) {
    const double held = me >= 0 ? econ::ValueOf(g.OrvaneGameInforG[me].ResourceIndexL, g.OrvaneGameInforG[me].ResourceL,
                                                 econ::EconomyTables(g).resources[static_cast<std::size_t>(cost)].Index)
                                : 0;
    // The picture index is the record number plus 1.
    d.spriteExt("ResourcesS1", cost + 1, 15, 183 + y, 0.5, 0.5, 0, eng::kWhite, 1);
    d.setColour(held < price ? eng::kRed : eng::kBlack);
    d.text(30, 183 + y, "-" + NumberChangeSc(econ::SafeCeil(price)));
  }
  if (reward >= 0) {
    // A kind 0 reward takes the left place at 15; for other kinds it moves to 100, leaving that
    // place to the cost.
    const double x = QuestKindV == 0 ? 15 : 100;
    d.spriteExt("ResourcesS1", reward + 1, x, 183 + y, 0.5, 0.5, 0, eng::kWhite, 1);
    d.setColour(eng::kBlack);
    d.text(x + 15, 183 + y, "+" + NumberChangeSc(amount));
  }
  d.setColour(g.WillV < WillCostV ? eng::kRed : eng::kBlack);
  d.setHAlign(eng::HAlign::Right);
  d.text(292, 183 + y, "Will: -" + NumberChangeSc(WillCostV));
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  if (soldOut == 1) {
    d.spriteExt("SoldOutS", 0, 178, 171 + y, 1, 1, 0, eng::kWhite, 0.6);
    if (g.Quests.TradeUndoKey == 0)
      d.spriteExt("ResetUseS", 0, CameraMoveX + quests::kRestoreIconDX, CameraMoveY + quests::kRestoreIconDY, 0.5,
                  0.5, 0, eng::kWhite, 1);
  }
  // The quest lesson's pointers at the first row (on the row, then on its
  // accept end), drawn by the page's last row so that no row covers them.
  if (k == 3 || slot + 1 >= quests::QuestListSize(g)) {
    if (g.NavigationKey == 3.6) quests::DrawQuestPointer(game(), d, t, 50, 170, false);
    if (g.NavigationKey == 3.7) quests::DrawQuestPointer(game(), d, t, 315, 190, false);
  }
}

void RegisterQuestKinds(Game& game) {
  // Objects are created by these names elsewhere in the code, so a name here must match the one
  // given to create, and registration must come before the first use.
  eng::Engine& e = game.engine();
  RegisterNoticeKinds(game);
  e.registerKind<QuestArrowLeftButtonO>("QuestArrowLeftButtonO");
  e.registerKind<QuestArrowRightButtonO>("QuestArrowRightButtonO");
  e.registerKind<QuestYesNoButtonO>("QuestYesNoButtonO");
  e.registerKind<DialogueO>("DialogueO");
  e.registerKind<QuestBoardO>("QuestBoardO");
  e.registerKind<SubButtonO_Quest>("SubButtonO_Quest");
  e.registerKind<XButtonO_Quest>("XButtonO_Quest");
  e.registerKind<QuestO>("QuestO");
}
