/*
 * Draws the panel of one technology: first what it requires, then, once the era is open, what the
 * next level brings. The requirement half shows the prices and pass marks that TechItem has just
 * left in the context, so the check must run before the drawing. The second half works out its
 * numbers from the country row with the engine's own rate rules, always for a single level, and
 * changes nothing in the row. A running y carries the position from block to block, so each block
 * must advance it by the height it used.
 */
#include "tech/tech_panel.h"

#include <cmath>
#include <string>

#include "data/global.h"
#include "data/text_helpers.h"
#include "economy/economy.h"
#include "engine/draw.h"
#include "engine/value.h"
#include "tech/tech_costs.h"
#include "data/tech_services.h"

namespace tech {

// The icon sets of the panel (and of the class button icon).
inline constexpr std::string_view kResourceIcons = "ResourcesS1";  // money 0, resource r + 1
// The frame in a kind set is the kind's position, without the shift by one that resources need for
// money.
inline constexpr std::string_view kKind1Icons = "ResourceKindS";
inline constexpr std::string_view kKind2Icons = "Kind2IconS";
inline constexpr std::string_view kIndustryIcons = "IndustryIconS";
inline constexpr std::string_view kBuildingIcons = "BuildingIconS";
inline constexpr std::string_view kCitizenIcons = "CitizenIconS";
inline constexpr std::string_view kElementIcons = "NewLetterS";
inline constexpr std::string_view kClassIcons = "ClassButtonS";

namespace {

constexpr double kColumn0 = 31, kColumnStep = 45;
const eng::Colour kPanelRed = eng::MakeColour(255, 0, 0);

// Icon columns stand at x 31, 76, 121 and so on.
double Column(int i) { return kColumn0 + kColumnStep * i; }

void Icon(eng::Draw& d, std::string_view set, double frame, double x, double y) {
  d.spriteExt(set, frame, x, y, 0.5, 0.5, 0, eng::kWhite, 1);
}

void TargetIcon(eng::Draw& d, Target target, int record, int kindPos, double x, double y) {
  switch (target) {
    case Target::Mony: Icon(d, kResourceIcons, 0, x, y); break;
    case Target::Resource: Icon(d, kResourceIcons, record + 1, x, y); break;
    case Target::Kind1: Icon(d, kKind1Icons, kindPos, x, y); break;
    case Target::Kind2: Icon(d, kKind2Icons, kindPos, x, y); break;
    case Target::None: break;
  }
}

// Puts the alignment back to left, which the plain text rows of the panel rely on.
void Centred(eng::Draw& d, double x, double y, const std::string& s) {
  d.setHAlign(eng::HAlign::Center);
  d.text(x, y, s);
  d.setHAlign(eng::HAlign::Left);
}

}  // namespace

void DrawTechPanel(TechEnv& env, const TechItemContext& c, const TechRec& rec, int row, eng::Draw& d) {
  Global& g = env.g;
  const CountryRow& r = g.OrvaneGameInforG[row];
  // The level before the study; the previews below therefore use L + 1.
  const double L = TechLevelOf(g, row, rec.Index);
  auto ink = [&](bool ok) { d.setColour(ok ? eng::kBlack : kPanelRed); };
  d.setAlpha(1);
  double y = 257 + c.YChangeV;

  if (c.TechPeriodOkKey != 1) {
    // The condition for opening an era belongs to the era before it: a technology of era 3 shows
    // the land count and the name of era 2. The first era falls back on itself, and a position
    // beyond PeriodL gives an empty name.
    const int before = std::max(0, rec.era - 1);
    const std::string era = before < static_cast<int>(g.PeriodL.size()) ? g.PeriodL[static_cast<std::size_t>(before)] : "";
    const double lands = econ::At(g.Tech.PeriodOcupationNL, before, 0);
    ink(false);
    d.textExt(20, y - 10,
              "Occupy " + eng::NumberText(lands) + " countries or more.\nOpen every golden tech in " + era + " era.",
              -1, 300);
    y += 55;
  }
  // The rows stand centred on their line, so that the frame's bottom
  // (10 below the last row) closes under the text.
  d.setVAlign(eng::VAlign::Middle);
  ink(c.lines.willOk);
  d.text(20, y, "Will: - " + NumberChangeSc(c.lines.will));
  for (int j = 0; j < rec.preCount; ++j) {
    const TechPrereq& p = rec.pre[j];
    // A prerequisite without a record has no display name, so its index is shown.
    const std::string name = p.record >= 0 ? GetTechTables(g).recs[static_cast<std::size_t>(p.record)].Name : p.Index;
    ink(c.lines.preOk[j]);
    d.text(20, y + 22, name + "  LV " + eng::NumberText(p.lv));
    y += 22;
  }
  // Citizens take the first column and move the resource needs one to the right: with citizens and
  // two needs the icons stand at 31, 76 and 121.
  int column = 0;
  if (rec.CitizenLevel != -1) {
    Icon(d, kCitizenIcons, rec.CitizenLevel, Column(0), y + 23);
    ink(c.lines.citizensOk);
    Centred(d, Column(0), y + 36, "-" + NumberChangeSc(c.lines.citizens));
    column = 1;
  }
  for (int i = 0; i < rec.needCount; ++i) {
    const TechNeed& nd = rec.need[i];
    TargetIcon(d, nd.target, nd.resourceRecord, nd.kindPos, Column(i + column), y + 23);
    ink(c.lines.needOk[i]);
    Centred(d, Column(i + column), y + 36, "-" + NumberChangeSc(c.lines.need[i]));
  }
  if (column + rec.needCount > 0) y += 36;
  d.setColour(kPanelRed);
  // Drawn after the requirement rows because its lower edge depends on where they ended. While the
  // era is closed the effects are left out and the lower edge is fixed.
  d.rect(10, 245 + c.YChangeV, 330, c.TechPeriodOkKey == 1 ? y + 10 : 450, true);
  if (c.TechPeriodOkKey != 1) {
    // Both ways out of the function set the vertical alignment back to top, so that later drawing
    // is not shifted.
    d.setVAlign(eng::VAlign::Top);
    return;
  }

  // The frame and any failed requirement left the colour red.
  d.setColour(eng::kBlack);
  // Elements granted at this level.
  bool due = L == 0 || (rec.EInterval != 0 && std::fmod(L + 1, rec.EInterval) == 0);
  // The same two conditions as in GrantElements, so the panel promises elements only for a level
  // that pays them; change both together.
  bool any = false;
  for (double v : rec.grant) any = any || v > 0;
  if (due && any) {
    // The column counts only the elements shown, so no gap appears, while i remains the icon's
    // frame: with only elements 1 and 3 granted they stand in columns 0 and 1.
    int col = 0;
    for (int i = 0; i < 4; ++i) {
      if (!(rec.grant[i] > 0)) continue;
      Icon(d, kElementIcons, i, Column(col), y + 23);
      Centred(d, Column(col), y + 38, "+" + eng::NumberText(rec.grant[i]));
      ++col;
    }
    y += 38;
  }
  // The raised rate after the level (1 for an entry not held; money 1).
  if (rec.increase != Target::None) {
    // An entry not held stays at 1, the rate with which RaiseRate will add it.
    double rate = 1;
    const NameList* names = nullptr;
    const NumberList* rates = nullptr;
    if (rec.increase == Target::Resource) { names = &r.ResourceIndexL; rates = &r.ResourceRateL; }
    if (rec.increase == Target::Kind1) { names = &r.ResourceGetKindIndex1L; rates = &r.ResourceGetRateKind1L; }
    if (rec.increase == Target::Kind2) { names = &r.ResourceGetKindIndex2L; rates = &r.ResourceGetRateKind2L; }
    if (names) {
      const int p = econ::StockPos(*names, rec.IncreaseResource);
      if (p >= 0) {
        const double v = econ::At(*rates, p, 1);
        // The 0 stands for P, which the rule ignores when there is no jump.
        rate = v <= 0 ? 1
                      : TechRateSubSc(v, rec.IncreaseResourceCoefficient, rec.IncreaseResourceCoefficientIndex, L, 0,
                                      false);
      }
    }
    TargetIcon(d, rec.increase, rec.increaseRecord, rec.increaseKindPos, Column(0), y + 23);
    Centred(d, Column(0), y + 38, "×" + eng::NumberText(rate));
    y += 38;
  }
  // Industries after the level.
  if (rec.IndustryIndex1 != kNone || rec.IndustryIndex2 != kNone) {
    const std::string* names[2] = {&rec.IndustryIndex1, &rec.IndustryIndex2};
    const int records[2] = {rec.industryRecord1, rec.industryRecord2};
    // The column follows the slot, so the second industry keeps column 1 even when the first slot
    // is empty.
    for (int k = 0; k < 2; ++k) {
      if (*names[k] == kNone) continue;
      const int p = econ::StockPos(r.IndustryIndexL, *names[k]);
      double v = 1;
      if (p >= 0) {
        const double old = econ::At(r.IndustryProductivityL, p, 1);
        v = old <= 0 ? 1 : TechRateSubSc(old, 1, 0.5, L, 0, false);
      }
      Icon(d, kIndustryIcons, records[k], Column(k), y + 23);
      Centred(d, Column(k), y + 38, "×" + eng::NumberText(v));
    }
    y += 38;
  }
  if (rec.IndustryProductivity != -1) {
    d.text(20, y + 22,
           "Productivity: x" + eng::NumberText(TechLinearSc(r.TechIndustryProductivityV, rec.IndustryProductivity, L, L + 1)));
    y += 22;
  }
  if (rec.House != -1) {
    // Rounded up for display only; the engine keeps the fraction in PeopleMaxV.
    d.text(20, y + 22, "Troops Max: " + eng::NumberText(std::ceil(TechLinearSc(r.PeopleMaxV, rec.House, L, L + 1))));
    y += 22;
  }
  if (rec.TradeVolumeRate != -1) {
    d.text(20, y + 22,
           "Trade Volume: x" + eng::NumberText(TechRateSubSc(r.TradeVolumeRateV, rec.TradeVolumeRate, 0.9, L, 0, false)));
    y += 22;
  }
  if (rec.HappyIndex != kNone) {
    // The total after the level, not the gain: a coefficient of 2 at level 3 shows 2 x 4 = 8,
    // while the level itself adds 2.
    const std::string supply = NumberChangeSc(rec.HappyCoefficient * (L + 1));
    if (rec.HappyIndex == "AllNumber") {
      d.text(20, y + 22, "Happy Citizens +" + supply);
    } else {
      double k = 0;
      eng::ParseNumber(rec.HappyIndex, k);
      Icon(d, kCitizenIcons, k, Column(0), y + 23);
      d.text(47, y + 23, "+" + supply);
    }
    y += 22;
  }
  for (int b = 0; b < 2; ++b) {
    if (rec.BuildingIndex[b] == kNone) continue;
    // A building without a record has no icon and gets a general label in place of its index.
    if (rec.buildingRecord[b] >= 0) {
      Icon(d, kBuildingIcons, rec.buildingRecord[b], 31, y + 23);
      d.text(23, y + 38, rec.BuildingIndex[b]);
    } else {
      d.text(23, y + 38, "Ancient Landmarks");
    }
    y += 37;
  }
  if (rec.Granary != -1) {
    d.text(20, y + 22, "Troops Increase: ×" + eng::NumberText(TechLinearSc(r.PeopleIncreaseRateV, rec.Granary, L, L + 1)));
    y += 22;
  }
  if (rec.ClassIncreaseIndex != kNone) {
    Icon(d, kClassIcons, rec.classRecord, Column(0), y + 23);
    // Only a class already fielded has a growth rate to raise; for others the icon alone announces
    // the class. As in ApplyEffects, the rate is found by the position in ClassIndexSaveL, with 1
    // if it is missing.
    if (econ::InList(r.TroopsClassIndexL, rec.ClassIncreaseIndex)) {
      const double v = econ::ValueOf(r.ClassIndexSaveL, r.TroopsClassIncreaseRateL, rec.ClassIncreaseIndex, 1);
      Centred(d, Column(0), y + 38, "×" + eng::NumberText(TechLinearSc(v, rec.ClassIncreaseCoefficient, L, L + 1)));
    }
  }
  // An extra line tied to this one Index, giving the factor for the level about to be reached.
  if (rec.Index == "Stirrups") d.text(20, y + 22, "Cavalries: ×" + eng::NumberText(StirrupsRateSc(L + 1)));
  d.setVAlign(eng::VAlign::Top);
}

}  // namespace tech
