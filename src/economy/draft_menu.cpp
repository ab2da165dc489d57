// The Draft menu of the management board: the People button, one button per
// troop class held, and the class sheet the board draws for a picked class.
// The class buttons also serve the class picker, where a tap marks a class.
#include <cmath>

#include "data/class_sprites.h"
#include "data/text_helpers.h"
#include "economy/boards.h"
#include "economy/service_button_values.h"
#include "economy/tables.h"
#include "engine/value.h"
#include "data/map_layers.h"

namespace {

// Five columns by two rows give the ten slots a country can fill. Slot 7 takes column 7 % 5 = 2
// and row 7 / 5 = 1, so it stands at 195, 320.
constexpr double kClassColumns[] = {85, 140, 195, 250, 305};
constexpr double kClassRows[] = {259, 320};
// The People button stands left of the first class column, far enough in
// for its figures, in a readable size, to stay on the board.
constexpr double kPeopleX = 37, kPeopleY = 265;

}  // namespace

// The switch is at 100000000 exactly: 99999999 still goes through NumberText, and the next number
// up goes through NumberChangeSc.
std::string PopulationText(double population) {
  if (population >= 100000000) return NumberChangeSc(population);
  return eng::NumberText(population);
}

// Pool, maximum and happiness are rounded up, so a pool of 0.2 shows as 1 and a mean of 72.1 as
// 73%. The population is passed on unrounded.
std::string PeopleButtonText(double pool, double max, double population, double happyMean) {
  return NumberChangeSc(std::ceil(pool)) + "\n Max:\n" + NumberChangeSc(std::ceil(max)) + "\nPopulation:\n" +
         PopulationText(population) + "\nHappiness:\n" + eng::NumberText(std::ceil(happyMean)) + "%";
}

// Each class button learns its slot from TroopClassButtonNumberTV while it is being created, so
// the global is set before every create and the position is pinned afterwards. Without a player
// country only the People button appears.
void CreateDraftMenu(Game& game) {
  Global& g = game.global();
  eng::Engine& e = game.engine();
  e.create("ManageSubButtonO4_People", 0, 0, kAttackUnitsLayer);
  const CountryRow* me = g.country(g.MyCountryV);
  const int held = me ? static_cast<int>(me->TroopsClassIndexL.size()) : 0;
  for (int s = 0; s < 10 && s < held; ++s) {
    g.Economy.TroopClassButtonNumberTV = s;
    const eng::Handle h = e.create("ManageSubButtonO4_Foot", 0, 0, kAttackUnitsLayer);
    if (auto* b = e.get<ManageSubButtonO4_Foot>(h)) b->pinTo(kClassColumns[s % 5], kClassRows[s / 5]);
  }
}

// ---- The People button ----

void ManageSubButtonO4_People::onCreate() {
  ManageMenuItem::onCreate();
  Global& g = global();
  MainButtonSubV = "People";
  boxHalfW = boxHalfH = 15;
  pinTo(kPeopleX, kPeopleY);
  const int row = g.countryRow(g.MyCountryV);
  // Without a country row the figures keep their initial values and the text is still built.
  if (row >= 0) {
    const CountryRow& r = g.OrvaneGameInforG[row];
    PeopleV = r.PeopleV;
    PeopleMaxV = r.PeopleMaxV;
    // A local context carries the values between the routines: the population and a pointer to the
    // row's happiness list go in before HappyRateSc, which leaves the mean in HappyMeanV.
    econ::EconomyContext c;
    PopulationV = econ::GetPopulationSc(g, c, row);
    c.PopulationV = PopulationV;
    c.HappyL = &r.HappyL;
    econ::HappyRateSc(c);
    HappyMeanV = c.HappyMeanV;
  }
  // The text is put together once, here, and drawing only repeats it, so later changes to the
  // country don't show on a button that already stands.
  text = PeopleButtonText(PeopleV, PeopleMaxV, PopulationV, HappyMeanV);
}

void ManageSubButtonO4_People::onTap() {
  Global& g = global();
  g.Economy.MainButtonSubV = "People";
  // Choosing a menu entry drops the general picked by a tap on a unit card.
  g.MangeUnitCountryV = "-1";
}

void ManageSubButtonO4_People::onDrawBegin(eng::Draw&) {
  if (!ManageSubButtonStepSC()) return;
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void ManageSubButtonO4_People::onDrawGui(eng::Draw& d) {
  if (econ::Overlaid(global())) return;
  d.spriteExt("PeopleButtonS", 0, CameraMoveX, CameraMoveY, 1, 1, 0, eng::kWhite, 1);
  d.setFont("font10");
  d.setColour(eng::kBlack);
  d.setHAlign(eng::HAlign::Center);
  d.text(CameraMoveX, CameraMoveY + 17, text);
  // Left alignment is put back because the class sheet draws its stat lines without setting one.
  d.setHAlign(eng::HAlign::Left);
}

// ---- The class buttons ----

void ManageSubButtonO4_Foot::onCreate() {
  ManageMenuItem::onCreate();
  Global& g = global();
  MainButtonSubV = "Drift";
  // The slot is copied now because the creating loop overwrites the global for the next button.
  TroopClassButtonNumberV = g.Economy.TroopClassButtonNumberTV;
  ServiceButtonValues v;
  ServiceButtonCrSc(g, static_cast<int>(TroopClassButtonNumberV), v);
  ClassIndexV = v.ClassIndexV;
  ClassID = v.ClassID;
  UnitNumberV = v.UnitNumberV;
  ClassTroopIncreaseV = v.klass.ClassTroopIncreaseV;
  XScaleV = YScaleV = 0.5;
  boxHalfW = boxHalfH = 10;
  // Troops are rounded up and the increase down: 120.3 troops with an increase of 4.9 give 121 and
  // +4 before shortening.
  text = NumberChangeSc(std::ceil(UnitNumberV)) + "\n(+" + NumberChangeSc(std::floor(ClassTroopIncreaseV)) + ")";
}

void ManageSubButtonO4_Foot::onTap() {
  Global& g = global();
  // In the Draft menu a tap stores the slot to show; in the picker it only moves the mark and
  // leaves the menu's selection alone.
  if (!picker) {
    g.Economy.MainButtonSubV = "Drift";
    g.Economy.TroopClassButtonNumberV = TroopClassButtonNumberV;
    g.MangeUnitCountryV = "-1";
    return;
  }
  // Unseen under the storage or help board, the picker's buttons take no taps.
  if (econ::Overlaid(g)) return;
  // One global holds the mark, so at most one class is marked. A tap on the marked class clears
  // it, and a tap on another moves it there.
  g.Economy.TroopRemoveIndexV = g.Economy.TroopRemoveIndexV == ClassIndexV ? std::string(kNone) : ClassIndexV;
}

void ManageSubButtonO4_Foot::onDrawBegin(eng::Draw&) {
  // A picker button lives as long as its board and skips the menu's step check, so it tests the
  // board itself and calls place() on its own.
  if (picker) {
    if (!engine().exists(pickerBoard)) {
      engine().destroy(handle());
      return;
    }
    place();
  } else if (!ManageSubButtonStepSC()) {
    return;
  }
  imageAlpha = econ::Overlaid(global()) ? 0 : 1;
}

void ManageSubButtonO4_Foot::onDrawGui(eng::Draw& d) {
  const Global& g = global();
  const double scale = XScaleV;
  if (picker) {
    d.spriteExt("ClassButtonS", ClassID, CameraMoveX, CameraMoveY, scale, scale, 0, eng::kWhite, imageAlpha);
    // The mark is compared at each draw, so the red cross leaves one button as soon as another is
    // tapped.
    if (g.Economy.TroopRemoveIndexV == ClassIndexV)
      d.spriteExt("CloseButtonS2", 0, CameraMoveX, CameraMoveY, scale, scale, 0, eng::kRed, imageAlpha);
    return;
  }
  if (econ::Overlaid(g)) return;
  d.spriteExt("ClassButtonS", ClassID, CameraMoveX, CameraMoveY, scale, scale, 0, eng::kWhite, 1);
  d.setFont("font8");
  d.setColour(eng::kBlack);
  d.setHAlign(eng::HAlign::Center);
  d.text(CameraMoveX, CameraMoveY + 12, text);
  d.setHAlign(eng::HAlign::Left);
}

// ---- The class sheet ----

std::string DraftBonusText(const std::string& bonus, double percent, bool missile) {
  // With a bonus of "5" and 20 percent this gives "(+5, +20%)", or "(+5), (+20%)" for missiles;
  // with 0 percent it gives "(+5)". The negated test also sends a NaN to the short form.
  if (!(percent > 0)) return "(+" + bonus + ")";
  if (missile) return "(+" + bonus + "), (+" + eng::NumberText(percent) + "%)";
  return "(+" + bonus + ", +" + eng::NumberText(percent) + "%)";
}

// The slot's values are worked out afresh at each draw, so the sheet follows the country's current
// state. A slot whose class has no record draws nothing.
void DrawClassSheet(Game& game, eng::Draw& d, int slot) {
  Global& g = game.global();
  ServiceButtonValues v;
  ServiceButtonCrSc(g, slot, v);
  const econ::ClassRec* rec = econ::EconomyTables(g).klass(v.ClassIndexV);
  if (!rec) return;
  const econ::ClassValues& c = v.klass;
  // Head line: the body and its weapon, the name, the icons and the elements.
  const ServiceSprite body = ServiceSpriteSc(g, v.ClassIndexV, "Army", ServiceSprite{});
  const ServiceSprite arm = ServiceSpriteSc(g, v.ClassIndexV, "Arm", ServiceSprite{});
  d.spriteExt(body.sprite, body.frame, 25, 170, 1, 1, 0, eng::kWhite, 1);
  d.spriteExt(arm.sprite, arm.frame, 30 + c.ClassDrawX_In, 175 + c.ClassDrawY_In, -1, 1, 0, eng::kWhite, 1);
  d.setFont("font14");
  d.setColour(eng::kBlack);
  CentredText(d, 150, 160, c.ClassNameV);
  // Each icon has a fixed place at 250, 270, 290 or 310. The position moves on even when an icon
  // is absent, so a missing one leaves a gap.
  double ix = 250;
  std::string unitIcon;
  ClassDSc(g, c.UnitClassV, unitIcon);
  if (!unitIcon.empty()) d.spriteExt(unitIcon, 0, ix, 160, 0.6, 0.6, 0, eng::kWhite, 1);
  ix += 20;
  if (c.SpecialtyFrameV >= 0) d.spriteExt("UnitSpecialtyS", c.SpecialtyFrameV, ix, 160, 1, 1, 0, eng::kWhite, 1);
  ix += 20;
  // Tile numbers start at 1 and frames at 0, so tile 3 uses frame 2; -1 means no tile.
  if (c.AdvantageTileV1 != -1)
    d.spriteExt("BackgroundS_Icon", c.AdvantageTileV1 - 1, ix, 160, 0.33, 0.33, 0, eng::kWhite, 1);
  ix += 20;
  if (c.AdvantageTileV2 != -1) d.spriteExt("Tile2_Icon", 0, ix, 160, 1, 1, 0, eng::kWhite, 1);
  // Reason, Emotion, Idea and Sense, in this order.
  const double element[4] = {rec->Reason, rec->Emotion, rec->Idea, rec->Sense};
  double ex = 250;
  d.setFont("font8");
  for (int i = 0; i < 4; ++i) {
    // Unlike the icons above, absent elements leave no gap. With only Emotion and Sense present,
    // they stand at 250 and 270 but keep frames 1 and 3.
    if (!(element[i] > 0)) continue;
    d.spriteExt("NewLetterS", i, ex, 180, 0.45, 0.45, 0, eng::kWhite, 1);
    CentredText(d, ex, 193, eng::NumberText(element[i]));
    ex += 20;
  }
  // Stat line, with the bonuses in green under their stats.
  const bool ranged = c.ClassRangeV > 0;
  constexpr double kCol[] = {10, 95, 180, 265};
  d.setFont("font10");
  d.text(kCol[0], 200, "HP: " + NumberChangeSc4(c.OneHpV));
  // The factor 50 * 0.7 turns a damage of 2 into 70. The bonus lines below use the same factor, so
  // stat and bonus stay on one scale.
  d.text(kCol[1], 200, "Att: " + NumberChangeSc4(c.ClassPhysicalShortDamageV * 50 * 0.7));
  if (ranged) {
    d.text(kCol[2], 200, "R. Att: " + NumberChangeSc4(c.ClassPhysicalLongDamageV * 50 * 0.7));
    d.text(kCol[3], 200, "Range: " + eng::NumberText(c.ClassRangeV));
  }
  d.setFont("font8");
  d.setColour(eng::MakeColour(0, 150, 0));
  // The amount added decides whether a bonus line appears; a percentage without an amount shows
  // nothing.
  if (c.FClassElementHpPlusV > 0) {
    const std::string b = c.ClassElementHpPercentV > 0 ? eng::NumberText(c.FClassElementHpPlusV)
                                                       : NumberChangeSc4(c.FClassElementHpPlusV);
    d.text(kCol[0], 213, DraftBonusText(b, c.ClassElementHpPercentV, false));
  }
  if (c.ClassElementShortDamagePlusV > 0)
    d.text(kCol[1], 213,
           DraftBonusText(NumberChangeSc4(c.ClassElementShortDamagePlusV * 50 * 0.7),
                          c.ClassElementShortDamagePercentV, false));
  if (ranged && c.ClassElementLongDamagePlusV > 0)
    d.text(kCol[2], 213,
           DraftBonusText(NumberChangeSc4(c.ClassElementLongDamagePlusV * 50 * 0.7),
                          c.ClassElementLongDamagePercentV, true));
  // Black has to be restored here, or the skill and speed line would come out green.
  d.setColour(eng::kBlack);
  d.setFont("font10");
  d.text(kCol[0], 226, "Skill: " + c.SkillV);
  d.text(kCol[1], 226, "Speed: " + eng::NumberText(c.ClassBasicSpeedV * 30));
  d.text(kCol[2], 226, "Maneuverability: " + eng::NumberText(c.ManeuverabilityV * 30));
}
