/*
 * Opens, draws and closes the quest board. A tap on the map's button creates the board, which
 * copies the player's row, sets up an economy context over those copies and creates its buttons as
 * parts holding its handle. The tabs work through shared state: QuestSubKey names the current one,
 * and IndustryBuildingMakeKey and ArmyKey ask for cards, which the board's next onDrawBegin makes.
 * Closing destroys only the board itself; the two button types here notice that their owner is
 * gone and destroy themselves. While econ::Overlaid holds, the board and these buttons stay
 * invisible and ignore taps.
 */
#include "quests/quest_board_least.h"

#include "economy/board_neighbours_least.h"
#include "economy/boards.h"
#include "economy/manage_end.h"
#include "map/command_buttons_least.h"
#include "map/map.h"
#include "map/services.h"

// The map's Quest button opens the board.
void QuestO::onTap() {
  Global& g = global();
  if (g.GameStartKey != 1 || g.MenuKey != 0 || econ::Overlaid(g) || g.DialogueKey == 1 || g.GameOverKey == 1)
    return;
  // The guard above needs MenuKey at 0, so further taps cannot create a second board while it
  // stays 1.
  g.MenuKey = 1;
  engine().create("QuestBoardO", 0, 0, kSelectionBoardLayer);
}

void QuestBoardO::onCreate() {
  Global& g = global();
  g.QuestBoardKey = 1;
  // Only the current tab's flag is raised, so a board reopened on Industry gets its cards at its
  // first onDrawBegin; on MainQuest both flags stay 0.
  g.IndustryBuildingMakeKey = g.QuestSubKey == "Industry" ? 1 : 0;
  g.ArmyKey = g.QuestSubKey == "Army" ? 1 : 0;
  IndustrySubKey = "-1";
  AIKey = 0;
  boxHalfW = 170;
  boxHalfH = 190;
  pinTo(170, 279);
  CountryID = g.countryRow(g.MyCountryV);
  if (CountryID >= 0) {
    const CountryRow& r = g.OrvaneGameInforG[CountryID];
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
    // The context points at this board's own lists instead of holding copies, so it must not be
    // used after the board is destroyed.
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
  for (const char* kind : {"XButtonO_Quest", "SubButtonO_MainQuest", "SubButtonO_Industry", "SubButtonO_Army"})
    if (auto* b = e.get<BoardPart>(e.create(kind, 0, 0, kSelectionBoardB1Layer))) b->owner = handle();
}

void QuestBoardO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  Global& g = global();
  imageAlpha = econ::Overlaid(g) ? 0 : 1;
  // Without a country row onCreate left the context unfilled, so no cards may be made from it.
  if (CountryID < 0) return;
  if (g.QuestSubKey == "Industry" && g.IndustryBuildingMakeKey == 1) {
    // Cleared before the cards are made, so one request makes them once and not again at every
    // draw.
    g.IndustryBuildingMakeKey = 0;
    MakeIndustryCards(game(), handle(), c, OldResourceL, OldResourceIndexL, OldResourceRateL, CameraMoveX, CameraMoveY);
  }
  if (g.QuestSubKey == "Army" && g.ArmyKey == 1) {
    g.ArmyKey = 0;
    MakeArmyCards(game(), handle(), c, OldResourceL, OldResourceIndexL, OldResourceRateL, CameraMoveX, CameraMoveY);
  }
}

void QuestBoardO::onTap() {
  Global& g = global();
  if (g.QuestSubKey != "Industry" || econ::Overlaid(g)) return;
  const double sx = mouseX() - 5, sy = mouseY() - 131.5;
  // Tested before the cast, which truncates toward zero and would turn sx = -10 into column 0. A
  // tap at (75, 170) gives sx = 70 and sy = 38.5, hence i = 2 and j = 1.
  if (sx < 0 || sy < 0) return;
  const int i = static_cast<int>(sx / 33), j = static_cast<int>(sy / 32);
  if (i < 10 && j < 10) IndustrySubChangeSc(g, IndustrySubKey, i, j);
}

void QuestBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  d.setAlpha(0.95);
  d.setColour(eng::kWhite);
  d.roundRect(0, 40, 340, 520, 8, false);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.roundRect(0, 40, 340, 520, 8, true);
  d.setFont("font14");
  if (g.QuestSubKey == "MainQuest") CentredText(d, 170, 70, "Quests");
  if (g.QuestSubKey == "Industry" && g.IndustrySubKey == kNone) {
    // The five title cells share onTap's grid: origin (5, 131.5), 33 wide and 32 high, so the last
    // one ends at x = 170.
    for (int k = 0; k < 5; ++k) {
      const double x = 5 + 33 * k;
      d.spriteExt("IndustryTitleS", k, x + 16.5, 131.5 + 16, 1, 1, 0, eng::kWhite, 1);
      d.line(x + 33, 131.5, x + 33, 163.5);
    }
    d.line(5, 163.5, 170, 163.5);
  }
}

// ---- Tab and close buttons ----

void SubButtonO_MainQuest::onCreate() {
  boxHalfW = boxHalfH = 20;
  pinTo(29, 496);
}

void SubButtonO_MainQuest::onTap() {
  Global& g = global();
  if (econ::Overlaid(g) || g.QuestSubKey == "MainQuest") return;
  g.QuestSubKey = "MainQuest";
  g.IndustryBuildingMakeKey = g.ArmyKey = 0;
}

void SubButtonO_MainQuest::onDrawBegin(eng::Draw& d) {
  if (ownerGone()) {
    engine().destroy(handle());
    return;
  }
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void SubButtonO_MainQuest::onDrawGui(eng::Draw& d) {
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
  econ::ManageEndSc(game());
  g.QuestBoardKey = 0;
  engine().destroy(owner);
  // Closing moves a NavigationKey from 11.6 to 12 up to 12 and saves it; other values are left as
  // they are.
  if (g.NavigationKey >= 11.6 && g.NavigationKey <= 12) {
    g.NavigationKey = 12;
    mapsvc::SaveNavigation(game(), false);
  }
}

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

void RegisterQuestBoardLeast(Game& game) {
  eng::Engine& e = game.engine();
  e.registerKind<QuestBoardO>("QuestBoardO");
  e.registerKind<SubButtonO_MainQuest>("SubButtonO_MainQuest");
  e.registerKind<XButtonO_Quest>("XButtonO_Quest");
}
