// The attack and build board of a country: its card, ATTACK or BUILD, CLOSE
// and the strip of both sides' generals.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/screen.h"
#include "engine/draw.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "map/build_card.h"
#include "economy/boards.h"
#include "data/map_data.h"
#include "map/map_objects.h"
#include "map/services.h"

namespace {

double Sum(const NumberList& l) { return std::accumulate(l.begin(), l.end(), 0.0); }

// The most buildings a land may hold in a realm of the given lands.
double BuildingStandard(const NameList& realm) {
  // The rule writes its result into a context, so a fresh one is used for each call and only that
  // one field is read back.
  econ::EconomyContext c;
  econ::BuildingStandardSc(c, realm);
  return c.BuildingStandardV;
}

// Extra width of a strip of K generals beyond the five that fit on the screen: 8 generals give 2 *
// 3 * 33 = 198, and five or fewer give 0.
double StripWidth(double k) { return k > 5 ? 2 * (k - 5) * 33 : 0; }

const eng::Cell& BuildingCell(const Global& g, int rec, std::string_view field) {
  return CellOf(g.BuildingItemL, g.BuildingInfG, rec, field);
}

// Position of the building in the landmark list, or -1 when it is not a landmark there.
int LandmarkSlot(const Global& g, std::string_view building) {
  auto at = std::find(g.LandmarkL.begin(), g.LandmarkL.end(), building);
  return at == g.LandmarkL.end() ? -1 : static_cast<int>(at - g.LandmarkL.begin());
}

// The notes may be shorter than the landmark list, as they grow only when a landmark is built; a
// slot past their end, or -1, counts as stage 0.
double LandmarkStage(const Global& g, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < g.LandmarkNoteL.size() ? g.LandmarkNoteL[slot] : 0;
}

}  // namespace

// ---- The board ----

void AttackSelectionBoardO::onCreate() {
  // Creates the strip and the two buttons, gives each the board's handle, and then collects the
  // figures that onDrawGui shows. These are read once here, so the drawn troops and stock do not
  // follow later changes.
  Global& g = global();
  g.ManageUnitV = -1;
  boxHalfW = boxHalfH = 0;
  pinTo(170, 302.5);
  imageAlpha = 1;  // opaque: neither the map nor the gear shows through
  const int me = g.countryRow(g.MyCountryV);
  if (me >= 0) {
    const CountryRow& r = g.OrvaneGameInforG[me];
    // Troops count only as far as there are people to fill them: 120 troops in a realm of 80
    // people show as 80.
    MyPeopleV = std::min(r.PeopleV, Sum(r.TroopsL));
  }
  strip = engine().create("AttackSubBO", 0, 0, kSelectionBoardB1Layer);
  if (auto* s = engine().get<AttackSubBO>(strip)) {
    s->board = handle();
    s->pinTo(170, 302.5 + 28);
  }
  left = engine().create("AttackYesBoardO", 0, 0, kSelectionBoardB1Layer);
  if (auto* b = engine().get<AttackYesBoardO>(left)) {
    b->board = handle();
    b->pinTo(170 - 62, 302.5 + 113);
  }
  right = engine().create("AttackNoBoardO", 0, 0, kSelectionBoardB1Layer);
  if (auto* b = engine().get<AttackNoBoardO>(right)) {
    b->board = handle();
    b->pinTo(170 + 62, 302.5 + 113);
  }
  card = CountryBasicInforSc(g, g.SelectionCountryV);
  if (card.CountryID >= 0) ProductionResourceL = g.OrvaneGameInforG[card.CountryID].ProductionResourceL;
  ClassDSc(g, card.ClassIndexV, ClassS);
  ownerRow = g.countryRow(card.CapitalCountryV);
  // Stock, population, troops and the building limit come from the row of the owner's capital, not
  // from the selected land's own row.
  if (ownerRow >= 0) {
    const CountryRow& o = g.OrvaneGameInforG[ownerRow];
    BuildingStandardV = BuildingStandard(o.OcupationCountriesL);
    OldResourceIndexL = o.ResourceIndexL;
    OldResourceL = o.ResourceL;
    PopulationL = o.PopulationL;
    EPeopleV = std::min(o.PeopleV, Sum(o.TroopsL));
  }
  // Must stay last: setup and its enabledNow read card.CountryID through the board, which is
  // filled only above.
  if (auto* b = engine().get<AttackYesBoardO>(left)) b->setup();
}

void AttackSelectionBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  // The second test also guards the row lookup below against a negative index.
  if (Overlaid(g) || card.CountryID < 0) return;
  const CountryRow& c = g.OrvaneGameInforG[card.CountryID];
  // Down to the map buttons' row, over the options gear.
  d.setAlpha(imageAlpha);
  d.setColour(eng::kWhite);
  d.roundRect(0, 185, 340, kBoardBottomOverGear, 8, false);
  d.setAlpha(1);
  d.setColour(eng::kBlack);
  d.roundRect(0, 185, 340, kBoardBottomOverGear, 8, true);
  d.setFont("font14");
  CentredText(d, 170, 201.5, card.CountryNameV);
  d.setFont("font12");
  CentredText(d, 170, 223.5, "CAPITAL: " + card.CapitalCountryV);
  DrawProductionResourceSc(game(), d, ProductionResourceL, 17, 241.5);
  d.setVAlign(eng::VAlign::Middle);
  d.setColour(eng::kBlue);
  d.text(5, 364.5, "Troops: " + eng::NumberText(std::floor(MyPeopleV)));
  d.setColour(eng::kBlack);
  d.setHAlign(eng::HAlign::Center);
  d.text(170, 364.5, "VS");
  d.setColour(eng::kRed);
  d.setHAlign(eng::HAlign::Right);
  d.text(335, 364.5, "Troops: " + eng::NumberText(std::floor(EPeopleV)));
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  CountryColorSc(d, 20, 200, 1.5, card.CountryID);
  DrawUnitIcon(d, card.UnitV, 250, 205, 1);
  if (!ClassS.empty()) d.spriteExt(ClassS, 0, 280, 205, 1, 1, 0, eng::kWhite, 1);
  // Swaps the two frames: map value 0 draws frame 1, and 1 draws frame 0.
  d.spriteExt("BackgroundS_Icon", std::fabs(card.MapV - 1), 310, 205, 0.5, 0.5, 0, eng::kWhite, 1);
  // The building row.
  const double built = static_cast<double>(c.BuildingIndexL.size());
  for (std::size_t k = 0; k < c.BuildingIndexL.size(); ++k) {
    const int rec = RecordOf(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, c.BuildingIndexL[k]);
    // Slots lie 33 apart from x 21, so the third building stands at 87. The empty bases and the
    // planned building below use the same spacing.
    const double x = 21 + 33.0 * static_cast<double>(k);
    d.spriteExt("BuildingS", rec, x, 293, 1, 1, 0, eng::kWhite, 1);
    const double stage = LandmarkStage(g, LandmarkSlot(g, c.BuildingIndexL[k]));
    // Stages 1 and 2 draw frames 0 and 1; stages 0 and 3 have no mark.
    if (stage == 1 || stage == 2) d.spriteExt("LandmarkNoteS", stage - 1, x, 293, 1, 1, 0, eng::kWhite, 1);
  }
  // Fills the remaining slots: with 2 built and a limit of 5, bases go to slots 2, 3 and 4.
  for (double k = built; k < BuildingStandardV; ++k)
    d.spriteExt("BuildingBaseS", 0, 21 + 33 * k, 293, 1, 1, 0, eng::kWhite, 1);
  if (g.Map.QuestBuildingIndexV != kNone && built < BuildingStandardV) {
    const int rec = RecordOf(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, g.Map.QuestBuildingIndexV);
    auto at = std::find(c.BuildingIndexL.begin(), c.BuildingIndexL.end(), g.Map.QuestBuildingIndexV);
    // The planned building is drawn faintly over its own slot if it already stands here, as a
    // landmark between stages does, and otherwise on the first empty slot.
    const double slot = at != c.BuildingIndexL.end() ? static_cast<double>(at - c.BuildingIndexL.begin()) : built;
    d.spriteExt("BuildingS", rec, 21 + 33 * slot, 293, 1, 1, 0, eng::kWhite, 0.3);
    d.setColour(eng::kWhite);
    // Wipes the troops line drawn above to make room for the build card, so it has to come after
    // that line and before DrawBuildSc.
    d.rect(0, 310, 340, 381, false);
    DrawBuildSc(g, d, 265, g.Map.QuestBuildingIndexV, card.CountryNameV, OldResourceIndexL, OldResourceL, PopulationL);
  }
}

// ---- ATTACK / BUILD ----

void AttackYesBoardO::onCreate() {
  boxHalfW = 45;
  boxHalfH = 22;
}

// Works from the live rows each time instead of the board's copies, because onStep and onTap ask
// it while the board stays open. A missing board or row gives false, which lets onTap index both
// rows without checking again.
bool AttackYesBoardO::enabledNow() {
  Global& g = global();
  auto* b = engine().get<AttackSelectionBoardO>(board);
  const int me = g.countryRow(g.MyCountryV);
  if (!b || me < 0 || b->card.CountryID < 0) return false;
  const CountryRow& my = g.OrvaneGameInforG[me];
  const CountryRow& c = g.OrvaneGameInforG[b->card.CountryID];
  if (BuildingKey == 0) {
    // An attack needs troops, people, a battle list and enough will, on the player's own turn,
    // against a neighbouring land that the player does not hold yet.
    return Sum(my.TroopsL) > 0 && g.WillV >= BattleWillConsumeV && my.PeopleV >= 1 &&
           !Contains(my.OcupationCountriesL, c.CountryNameV) && Contains(my.NeighbouringL, c.CountryNameV) &&
           !my.UnitsOrderBattleL.empty() && g.Turn.MyTurnKey == 1 && g.GameOverKey == 0;
  }
  if (buildingRecord < 0) return false;
  const econ::BuildingRec* rec = econ::EconomyTables(g).building(building);
  const bool landmark = rec && rec->landmark;
  const double stage = rec ? LandmarkStage(g, rec->landmarkSlot) : 0;
  const double standard = BuildingStandard(my.OcupationCountriesL);
  // A landmark below stage 3 may be raised even in a full land, since a further stage takes no new
  // slot; any other building needs a free one.
  const bool room = static_cast<double>(c.BuildingIndexL.size()) < standard || (landmark && stage < 3);
  // An ordinary building may stand only once in a land, while a landmark may be chosen again until
  // stage 3.
  const bool fresh = !Contains(c.BuildingIndexL, building) || (landmark && stage < 3);
  return room && g.WillV >= BattleWillConsumeV && fresh && BuildingCostsCovered(g, my, building);
}

// Kept apart from onCreate because it needs the board handle, which the board assigns after
// creating the button. It chooses the build or attack form and fixes the will cost.
void AttackYesBoardO::setup() {
  Global& g = global();
  auto* b = engine().get<AttackSelectionBoardO>(board);
  if (!b) return;
  if (g.Map.QuestBuildingIndexV != kNone) {
    BuildingKey = 1;
    building = g.Map.QuestBuildingIndexV;
    buildingRecord = RecordOf(g.BuildingItemL, g.BuildingInfG, g.BuildingNumberV, building);
    const double built =
        b->card.CountryID >= 0 ? static_cast<double>(g.OrvaneGameInforG[b->card.CountryID].BuildingIndexL.size()) : 0;
    const bool landmark = BuildingCell(g, buildingRecord, "Landmark") == 1.0;
    // Each building already standing raises the price: the third one costs 300 will, or 3000 for a
    // landmark.
    BattleWillConsumeV = (built + 1) * (landmark ? 1000 : 100);
  } else {
    BuildingKey = 0;
    const int me = g.countryRow(g.MyCountryV);
    // One will for each hundred people, rounded up: 250 people cost 3.
    BattleWillConsumeV = me >= 0 ? std::ceil(g.OrvaneGameInforG[me].PeopleV / 100) : 0;
  }
  if (enabledNow()) OkKey = 1;
}

void AttackYesBoardO::onStep() {
  auto* b = engine().get<AttackSelectionBoardO>(board);
  if (!b) {
    engine().destroy(handle());
    return;
  }
  // Only switches the button on. Conditions that fail later are caught by the fresh test in onTap,
  // which switches it off again.
  if (OkKey == 0 && enabledNow()) OkKey = 1;
}

void AttackYesBoardO::onDrawBegin(eng::Draw& d) {
  ScreenObject::onDrawBegin(d);
  // Alpha 0 makes onDrawGui skip the button while something covers the board; 0.3 shows it dimmed
  // when it cannot be used.
  imageAlpha = Overlaid(global()) ? 0 : (OkKey == 1 ? 1 : 0.3);
}

void AttackYesBoardO::onTap() {
  Global& g = global();
  if (Overlaid(g) || OkKey != 1) return;
  // The board may have been open while stock, will or the turn changed
  // underneath: the conditions are tested again on the press.
  if (!enabledNow()) {
    OkKey = 0;
    return;
  }
  auto* b = engine().get<AttackSelectionBoardO>(board);
  if (!b) return;
  if (BuildingKey == 0) {
    // The will is spent before the battle room is entered, and MyCountryAttackKey is set ahead of
    // the room change too.
    g.WillV -= BattleWillConsumeV;
    g.Map.AttackSelectionBoardKey = 0;
    g.MyCountryAttackKey = 1;
    RoomMoveCameraSc(global(), engine().view());
    engine().gotoRoom("BattleR");
    engine().destroy(board);
    return;
  }
  const int me = g.countryRow(g.MyCountryV);
  CountryRow& my = g.OrvaneGameInforG[me];
  CountryRow& c = g.OrvaneGameInforG[b->card.CountryID];
  // The record and the building name are still needed here and below; both are cleared at the end
  // of this method.
  const bool landmark = BuildingCell(g, buildingRecord, "Landmark") == 1.0;
  const int slot = LandmarkSlot(g, building);
  PayBuildingCosts(g, me, building);
  g.WillV -= BattleWillConsumeV;
  // A colour cell that is not a number counts as 0.
  const eng::Cell& colour = BuildingCell(g, buildingRecord, "Color");
  g.Map.BuildColorIndexIDV = colour.isNumber() ? colour.number() : 0;
  if (landmark && slot >= 0) {
    if (!Contains(g.Map.MyLandmarkL, building)) g.Map.MyLandmarkL.push_back(building);
    // Grows the notes up to this slot with stage 0, so that the indexing below stays in range.
    if (static_cast<std::size_t>(slot) >= g.LandmarkNoteL.size()) g.LandmarkNoteL.resize(static_cast<std::size_t>(slot) + 1, 0);
    // Each build lifts the landmark one stage, from 0 to 1, 2 and then 3, where it is capped.
    g.LandmarkNoteL[slot] = std::min(3.0, g.LandmarkNoteL[slot] + 1);
    if (g.LandmarkNoteL[slot] == 3) g.Map.BuildingLandmarkV += 1;
    // A landmark is listed once, at its first stage here; later stages change only its note.
    if (!Contains(c.BuildingIndexL, building)) c.BuildingIndexL.push_back(building);
  } else {
    c.BuildingIndexL.push_back(building);
  }
  g.Map.QuestBuildingIndexV = "-1";
  // The button turns to its attack form, disabled, with the attack's own cost.
  BuildingKey = 0;
  // This lasts only until the next onStep in which the attack conditions hold, which sets it to 1
  // again.
  OkKey = 0;
  building = "-1";
  buildingRecord = -1;
  BattleWillConsumeV = std::ceil(my.PeopleV / 100);
  g.FlashKey = 3;
}

void AttackYesBoardO::onDrawGui(eng::Draw& d) {
  Global& g = global();
  if (imageAlpha <= 0) return;
  d.setAlpha(imageAlpha);
  d.spriteExt("AttackYesBoardS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, imageAlpha);
  d.setColour(eng::kBlack);
  d.setFont("font12");
  CentredText(d, CameraMoveX, CameraMoveY - 12, BuildingKey == 1 ? "BUILD" : "ATTACK");
  // Red points to a shortage of will alone; a dimmed button with a black cost is held back by
  // another condition.
  d.setColour(g.WillV >= BattleWillConsumeV ? eng::kBlack : eng::kRed);
  CentredText(d, CameraMoveX, CameraMoveY + 12, "(Will: -" + eng::NumberText(BattleWillConsumeV) + ")");
  d.setAlpha(1);
}

// ---- CLOSE ----

void AttackNoBoardO::onStep() {
  // Destroying the board does not remove its parts directly: each of them finds the board gone in
  // its own step and then removes itself.
  if (!engine().exists(board)) engine().destroy(handle());
}

// Closing costs nothing. The menu and board flags and the planned building are reset before the
// board goes.
void AttackNoBoardO::onTap() {
  Global& g = global();
  if (Overlaid(g)) return;
  const int me = g.countryRow(g.MyCountryV);
  if (me >= 0) Order_BattleLSc(g.OrvaneGameInforG[me]);
  g.MenuKey = 0;
  g.Map.AttackSelectionBoardKey = 0;
  g.Map.QuestBuildingIndexV = "-1";
  engine().destroy(board);
}

void AttackNoBoardO::onDrawGui(eng::Draw& d) {
  if (Overlaid(global())) return;
  d.setColour(eng::kBlack);
  d.setFont("font12");
  CentredText(d, CameraMoveX, CameraMoveY, "CLOSE");
}

// ---- The generals' strip ----

void AttackSubBO::onCreate() {
  Global& g = global();
  boxHalfW = 170;
  boxHalfH = 20;
  imageAlpha = 0.9;
  const int me = g.countryRow(g.MyCountryV);
  // The counts set how wide the strip is and how far it can be dragged.
  ourCount = me >= 0 ? static_cast<double>(g.OrvaneGameInforG[me].UnitsOrderBattleL.size()) : 0;
  const int target = g.countryRow(g.SelectionCountryV);
  enemyCount = 0;
  if (target >= 0) {
    const std::string& owner = g.OrvaneGameInforG[target].CapitalCountryV;
    const int o = g.countryRow(owner);
    // Stays 0 when the player owns the target, so the same generals are not placed on both sides.
    if (o >= 0 && owner != g.MyCountryV) enemyCount = static_cast<double>(g.OrvaneGameInforG[o].UnitsOrderBattleL.size());
  }
  // AttackSubBUnitSc: the player's battle list, then the owner's.
  constexpr double kStripY = 302.5 + 28;
  // The height has to match the one the board pins this strip to, or the generals would stand off
  // their background.
  if (me >= 0) ManagementUnitSc(game(), handle(), g.OrvaneGameInforG[me].UnitsOrderBattleL, kStripY, 1);
  if (enemyCount > 0) {
    const CountryRow* o = g.country(g.OrvaneGameInforG[target].CapitalCountryV);
    if (o) ManagementUnitSc(game(), handle(), o->UnitsOrderBattleL, kStripY, 0);
  }
}

void AttackSubBO::onStep() {
  if (!engine().exists(board)) engine().destroy(handle());
}

// Remembers where the strip was gripped, so it does not jump: a press at 200 with an offset of 30
// stores 170, and moving to 210 gives 40. Dragging starts only when the timer ends, so a short tap
// moves nothing.
void AttackSubBO::onPress() {
  if (MovingKey == 1 || timerRunning(0)) return;
  XX = mouseX() - SMX;
  setTimer(0, 4);
}

void AttackSubBO::onTimer(int index) {
  if (index == 0) MovingKey = 1;
}

void AttackSubBO::onEndStep() {
  if (MovingKey != 1) return;
  // Each side may be pulled in by half of its extra width: 7 enemy generals allow 66 to the left.
  // With five or fewer on both sides the range is 0 and the strip stays put.
  MX = std::clamp(mouseX() - XX, -StripWidth(enemyCount) / 2, StripWidth(ourCount) / 2);
}

// Keeps the dragged offset for the next press. Leaving and releasing end up here as well, and a
// second call changes nothing because MovingKey is already 0. Stopping the timer keeps a short
// press from turning into a drag later.
void AttackSubBO::onTap() {
  if (MovingKey == 1) SMX = MX;
  MovingKey = 0;
  stopTimer(0);
}

void AttackSubBO::onLeave() { onTap(); }

void AttackSubBO::onReleaseAnywhere() { onTap(); }

void AttackSubBO::onDrawBegin(eng::Draw& d) {
  const double home = 170;
  // Follows the live offset during a drag and the kept one otherwise.
  CameraMoveX = home + (MovingKey == 1 ? MX : SMX);
  ScreenObject::onDrawBegin(d);
}

void AttackSubBO::onDrawGui(eng::Draw& d) {
  // In the build form the construction card stands where the strip would.
  if (Overlaid(global()) || global().Map.QuestBuildingIndexV != kNone) return;
  const double n = std::max(ourCount, enemyCount);
  // The background is as wide as the longer side needs: 8 generals give 340 + 198 = 538. Pulled
  // right by the full 99, its left edge lies exactly at 0, so no gap opens.
  const double w = 340 * (1 + StripWidth(n) / 340);
  d.setColour(eng::kLtGray);
  d.setAlpha(1);
  d.rect(CameraMoveX - w / 2, CameraMoveY - 18, CameraMoveX + w / 2, CameraMoveY + 18, false);
}
