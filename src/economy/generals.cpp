// Generals: a land's general worked out from the country table, the
// draggable strip of the player's generals and the unit cards, which also
// stand in the attack board's two rows.
#include <algorithm>
#include <cmath>

#include "data/text_helpers.h"
#include "economy/boards.h"
#include "data/class_sprites.h"
#include "data/map_layers.h"

namespace econ {

// Level and map come from the land itself. Stats and class come from the same row when it has its
// own general, else from the row of BasicCountryV with picture 0. The land's level scales either:
// level 3 with a basic attack of 10 gives 30.
UnitInfo UnitBasicInforSc(const Global& g, int UnitCountryID) {
  UnitInfo u;
  if (!g.OrvaneGameInforG.valid(UnitCountryID)) return u;
  const CountryRow& land = g.OrvaneGameInforG[UnitCountryID];
  u.LvV = land.LvV;
  u.MapV = land.MapV;
  int stats = UnitCountryID;
  u.UnitV = land.UnitV;
  if (!(land.UnitV >= 0)) {
    stats = g.countryRow(g.Map.BasicCountryV);
    u.UnitV = 0;
  }
  // Without a stats row (damaged data) the general has no stats and no class.
  if (!g.OrvaneGameInforG.valid(stats)) return u;
  const CountryRow& s = g.OrvaneGameInforG[stats];
  u.AttackV = s.AttackV * u.LvV;
  u.HpV = s.HpV * u.LvV;
  u.LuckV = s.LuckV * u.LvV;
  u.ClassIndexV = s.ClassIndexV;
  return u;
}

}  // namespace econ

// ---- The strip ----

void ManagementSubBO::onCreate() {
  Global& g = global();
  boxHalfW = 170;
  boxHalfH = 18;
  pinTo(0, 333);
  const CountryRow* me = g.country(g.MyCountryV);
  if (me) ManagementUnitL = me->UnitsOrderL;
  ManagementUnitLC = static_cast<double>(ManagementUnitL.size());
  // Nine cards of 32 fit without scrolling. Twelve cards make the strip (12 - 9) * 32 = 96 wider,
  // which is also how far it can scroll left.
  SubBoardWidthV = ManagementUnitLC > 9 ? (ManagementUnitLC - 9) * 32 : 0;
  owner = engine().first<ManagementBoardO>();
  // The cards are made last because they take this strip's handle as their owner and follow its
  // scroll.
  ManagementUnitSc(game(), handle(), ManagementUnitL, 333, 1);
}

void ManagementSubBO::onStep() {
  const Global& g = global();
  if (g.MenuKey == 0 || g.MainButtonV != "UnitInformation" || ownerGone()) {
    engine().destroy(handle());
    return;
  }
  // The offset stays between -SubBoardWidthV and 0, so the strip can't be dragged past either end;
  // with nine cards or fewer it does not move.
  if (MovingKey == 1) MX = std::clamp(mouseX() - XX, -SubBoardWidthV, 0.0);
}

void ManagementSubBO::onPress() {
  // A press that is already held must not set the grab point again.
  if (SelectionKey == 1) return;
  SelectionKey = 1;
  // Storing the distance to the settled offset avoids a jump when the drag starts: pressed at 200
  // with SMX at -32, XX is 232, and the mouse at 180 gives -52.
  XX = mouseX() - SMX;
  setTimer(0, 4);
}

void ManagementSubBO::onTimer(int index) {
  if (index == 0) MovingKey = 1;
}

bool ManagementSubBO::hitTest(double px, double py) const {
  if (!visible) return false;
  const VirtualPoint p = GetCameraMoveSc(engine().view(), px, py);
  // CameraMoveX is the strip's left edge, not its centre. With 96 extra width scrolled fully left,
  // the touch area runs from -96 to 340.
  return p.x >= CameraMoveX && p.x <= CameraMoveX + 340 + SubBoardWidthV && p.y >= CameraMoveY - boxHalfH &&
         p.y <= CameraMoveY + boxHalfH;
}

void ManagementSubBO::onTap() {
  SelectionKey = 0;
  MovingKey = 0;
  // The dragged offset becomes the settled one, so nothing shifts when readers change from MX to
  // SMX. Leaving and releasing also come through here, and a repeat stores the same value.
  SMX = MX;
  // Without this, a press released before the timer ran out would still start a drag.
  stopTimer(0);
}

void ManagementSubBO::onLeave() { onTap(); }

void ManagementSubBO::onReleaseAnywhere() { onTap(); }

void ManagementSubBO::onDrawBegin(eng::Draw& d) {
  CameraMoveX = MovingKey == 1 ? MX : SMX;
  ScreenObject::onDrawBegin(d);
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void ManagementSubBO::onDrawGui(eng::Draw& d) {
  if (econ::Overlaid(global())) return;
  const double w = 340 * (1 + SubBoardWidthV / 340);
  d.setColour(eng::kLtGray);
  d.setAlpha(1);
  d.rect(CameraMoveX, CameraMoveY - 18, CameraMoveX + w, CameraMoveY + 18, false);
}

// ---- The cards ----

void ManagementUnitSc(Game& game, eng::Handle strip, const NameList& lands, double y, double ourUnit) {
  Global& g = game.global();
  for (std::size_t k = 0; k < lands.size(); ++k) {
    // These globals are the card's input and are read in its onCreate, so they must be set before
    // the create.
    g.Economy.UnitCountryV = lands[k];
    g.Economy.UnitOrderV = static_cast<double>(k);
    g.Economy.OurUnitV = ourUnit;
    const eng::Handle h = game.engine().create("UnitO", 0, 0, kAttackUnitsLayer);
    if (auto* u = game.engine().get<UnitO>(h)) {
      u->owner = strip;
      // Only the height is fixed here; the card works out its own x at each step from the owner
      // just given.
      u->pinTo(u->CameraMoveX, y);
    }
  }
}

void UnitO::onCreate() {
  Global& g = global();
  boxHalfW = boxHalfH = 14;
  UnitCountryV = g.Economy.UnitCountryV;
  UnitOrderV = g.Economy.UnitOrderV;
  UnitCountryID = g.countryRow(UnitCountryV);
  info = econ::UnitBasicInforSc(g, UnitCountryID);
  ClassDSc(g, info.ClassIndexV, ClassS);
  if (UnitCountryID >= 0) CountryCapitalCountryV = g.OrvaneGameInforG[UnitCountryID].CapitalCountryV;
  if (g.Map.AttackSelectionBoardKey == 1) OurV = g.Economy.OurUnitV;
  const CountryRow* owner = g.country(CountryCapitalCountryV);
  // A general whose owner has no row counts as outside the line-up and is drawn faded.
  InLineUp = owner && econ::InList(owner->UnitsOrderBattleL, UnitCountryV) ? 1 : 0;
}

void UnitO::onStep() {
  Global& g = global();
  eng::Instance* s = engine().get(owner);
  // The owner's type tells which board the card stands in. A vanished owner fails both casts, and
  // a closed tab or attack board fails the inner test; either way the card destroys itself below.
  if (const auto* strip = dynamic_cast<const ManagementSubBO*>(s)) {
    if (g.MainButtonV == "UnitInformation") {
      CameraMoveX = (strip->MovingKey == 1 ? strip->MX : strip->SMX) + 35 + 32 * UnitOrderV;
      place();
      return;
    }
  } else if (const auto* board = dynamic_cast<const GeneralStrip*>(s)) {
    if (g.Map.AttackSelectionBoardKey == 1) {
      const double home = 170 + (board->MovingKey == 1 ? board->MX : board->SMX);
      const double off = 33 * UnitOrderV + 20;
      // Our row runs left from the centre and the other runs right: with no scroll, card 2 is 33 *
      // 2 + 20 = 86 away, at 84 or 256.
      CameraMoveX = OurV == 1 ? home - off : home + off;
      place();
      return;
    }
  }
  engine().destroy(handle());
}

void UnitO::onTap() {
  Global& g = global();
  if (econ::Overlaid(g)) return;
  if (CountryCapitalCountryV == g.MyCountryV) g.MangeUnitCountryV = UnitCountryV;
}

void UnitO::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  if (econ::Overlaid(g)) return;
  // Generals outside their owner's battle line-up are drawn faded.
  const double alpha = InLineUp == 1 ? 1 : 0.3;
  const double mirror = g.Map.AttackSelectionBoardKey == 1 && OurV == 1 ? -1 : 1;
  d.spriteExt("UnitsS", info.UnitV, CameraMoveX, CameraMoveY, mirror, 1, 0, eng::kWhite, alpha);
  if (g.Map.QuestBuildingIndexV != kNone) return;
  const double by = CameraMoveY + 11;
  d.setColour(eng::MakeColour(240, 240, 230));
  d.setAlpha(alpha);
  d.rect(CameraMoveX - 14, by - 5, CameraMoveX - 4, by + 5, false);
  if (!ClassS.empty()) d.spriteExt(ClassS, 0, CameraMoveX - 9, by, 0.35, 0.35, 0, eng::kWhite, alpha);
  // The sign of MapV is ignored: -3 and 3 both use frame 2, and 0 draws no icon.
  if (info.MapV != 0)
    d.spriteExt("BackgroundS_Icon", std::fabs(info.MapV) - 1, CameraMoveX + 6, by, 0.2, 0.2, 0, eng::kWhite, alpha);
  // The level is read from the table at each draw, because info was filled at creation and would
  // miss a later level-up.
  const double lv = UnitCountryID >= 0 ? g.OrvaneGameInforG[UnitCountryID].LvV : info.LvV;
  d.setFont("font8");
  d.setColour(eng::kBlack);
  CentredText(d, CameraMoveX + 6, by - 9, NumberChangeSc(lv));
  d.setAlpha(1);
}
