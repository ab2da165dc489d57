/*
 * Draws a building's construction card, tests whether a country can cover its costs, and takes the
 * payment. Each of the three entry points finds the building's record by name, puts its row in a
 * fresh EconomyContext and walks the same four need slots. PricedNeed fills in a slot's resource
 * and amount, then NeedHeld looks up the payer's stock of it. The context carries these answers
 * from call to call, so the order of the steps matters.
 */
#include "map/build_card.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/draw.h"

namespace {

// Negative when the name is not in the table. Callers test this before casting the result to an
// unsigned index.
int BuildingRecord(const econ::Tables& t, std::string_view building) {
  return econ::RecordOf(t.buildingByIndex, building);
}

// Slot I (0 to 3) of the building in C.ID, priced by its landmark stage;
// false for an empty slot.
bool PricedNeed(Global& g, econ::EconomyContext& c, int i, const NameList& indexes) {
  // Only the slot is set here; C.ID must already hold the building's row.
  c.NeedResourcei = i;
  econ::NeedResourcesc(g, c, indexes);
  return c.BuildingNeedResource1V != kNone;
}

// The payer's amount of the need just priced: the stock of that resource, or
// the sum over the resources of that category. Leaves its icon in C.
double NeedHeld(Global& g, econ::EconomyContext& c, const NameList& indexes, const NumberList& amounts) {
  c.ResourceIndexV = c.BuildingNeedResource1V;
  // Cleared so that an icon found for an earlier slot is not taken for this one's. The card reads
  // a frame still at -1 as no icon found.
  c.DrawResourcesSpriteFrameV = -1;
  econ::GetResourceVKindSc(g, c, indexes, amounts);
  return c.ResourceV;
}

}  // namespace

void DrawBuildSc(Global& g, eng::Draw& d, double dy, std::string_view building, std::string_view country,
                 const NameList& OldResourceIndexL, const NumberList& OldResourceL,
                 const NumberList& PopulationL) {
  const econ::Tables& t = econ::EconomyTables(g);
  const int rec = BuildingRecord(t, building);
  // An unknown building draws nothing and leaves the drawing state as it was.
  if (rec < 0) return;
  const econ::BuildingRec& b = t.buildings[static_cast<std::size_t>(rec)];
  econ::EconomyContext c;
  c.ID = rec;
  d.setFont("font12");
  d.setHAlign(eng::HAlign::Left);
  d.setVAlign(eng::VAlign::Top);
  d.setColour(eng::kBlack);
  if (b.Explanation != kNone) d.textExt(5, 45 + dy, TextExchangeSc(g, b.Explanation, country, ""), -1, 300);

  d.setVAlign(eng::VAlign::Middle);
  // The column follows the slot number, so an empty slot leaves a gap: slot 2 has its icon at x
  // 192 and its amount at 208, whether or not slot 1 is used.
  for (int i = 0; i < 4; ++i) {
    if (!PricedNeed(g, c, i, OldResourceIndexL)) continue;
    const double amount = c.BuildingNeedCoefficient1V;
    const double held = NeedHeld(g, c, OldResourceIndexL, OldResourceL);
    // A name that is neither a resource nor a category ("Mony") shows the
    // resource strip's frame 0, the coin.
    const bool icon = c.DrawResourcesSpriteFrameV >= 0;
    d.spriteExt(icon ? std::string_view(c.DrawResourcesSpriteV) : econ::kResourceIconS,
                icon ? c.DrawResourcesSpriteFrameV : 0, 32 + 80.0 * i, 81 + dy, 0.5, 0.5, 0, eng::kWhite, 1);
    // Holding exactly the amount is enough: with a need of 50, a stock of 50 stays black and 49
    // turns red.
    d.setColour(held < amount ? eng::kRed : eng::kBlack);
    d.text(48 + 80.0 * i, 81 + dy, "-" + NumberChangeSc(amount));
  }

  // The will cost depends on how many buildings the country already has, so the count goes into
  // the context before BuildWillConsumeV. A country that is not found counts as having none.
  const int row = g.countryRow(country);
  c.BuildingIndexLC = row >= 0 ? static_cast<int>(g.OrvaneGameInforG[row].BuildingIndexL.size()) : 0;
  econ::BuildWillConsumeV(g, c);
  d.setColour(g.WillV < c.BattleWillConsumeV ? eng::kRed : eng::kBlack);
  d.text(5, 108 + dy, "Will: -" + NumberChangeSc(c.BattleWillConsumeV));

  if (b.CitizenLevel != -1) {
    // The level goes in first; the lookup leaves the matching citizens in NowCitizenNumberV.
    c.CitizenLevelV = b.CitizenLevel;
    econ::GetDemandingPopulationSc(c, PopulationL);
    d.spriteExt("CitizenLevelS", b.CitizenLevel, 192, 108 + dy, 0.5, 0.5, 0, eng::kWhite, 1);
    d.setColour(c.NowCitizenNumberV < b.CitizenNumber ? eng::kRed : eng::kBlack);
    d.text(208, 108 + dy, "-" + NumberChangeSc(b.CitizenNumber));
  }
  // Puts back the black colour and top alignment changed above, for whatever draws next.
  d.setColour(eng::kBlack);
  d.setVAlign(eng::VAlign::Top);
}

// Citizens are tested first, then the slots in order, and the first shortage ends the test. A
// stock equal to the need passes. The will cost shown on the card takes no part here.
bool BuildingCostsCovered(Global& g, const CountryRow& payer, std::string_view building) {
  const econ::Tables& t = econ::EconomyTables(g);
  const int rec = BuildingRecord(t, building);
  if (rec < 0) return false;
  const econ::BuildingRec& b = t.buildings[static_cast<std::size_t>(rec)];
  if (b.CitizenLevel == -1) return false;
  econ::EconomyContext c;
  c.ID = rec;
  c.CitizenLevelV = b.CitizenLevel;
  econ::GetDemandingPopulationSc(c, payer.PopulationL);
  if (c.NowCitizenNumberV < b.CitizenNumber) return false;
  for (int i = 0; i < 4; ++i) {
    if (!PricedNeed(g, c, i, payer.ResourceIndexL)) continue;
    if (NeedHeld(g, c, payer.ResourceIndexL, payer.ResourceL) < c.BuildingNeedCoefficient1V) return false;
  }
  return true;
}

void PayBuildingCosts(Global& g, int payerRow, std::string_view building) {
  const econ::Tables& t = econ::EconomyTables(g);
  const int rec = BuildingRecord(t, building);
  if (rec < 0 || !g.OrvaneGameInforG.valid(payerRow)) return;
  const econ::BuildingRec& b = t.buildings[static_cast<std::size_t>(rec)];
  // A reference, so the stock is reduced directly in the country table.
  CountryRow& payer = g.OrvaneGameInforG[payerRow];
  econ::EconomyContext c;
  c.ID = rec;
  for (int i = 0; i < 4; ++i) {
    if (!PricedNeed(g, c, i, payer.ResourceIndexL)) continue;
    const double amount = c.BuildingNeedCoefficient1V;
    // The need's position in the payer's own stock lists, negative when the payer has no entry of
    // that name.
    const int held = c.BuildingNeedResource1ID;
    if (held >= 0) {
      // The index comes from the list of names, so it is checked against the list of amounts too.
      // Stock stops at zero: taking 50 from 30 leaves 0, not -20.
      if (static_cast<std::size_t>(held) < payer.ResourceL.size())
        payer.ResourceL[held] = std::max(0.0, payer.ResourceL[held] - amount);
      continue;
    }
    // A resource of the table that the payer does not hold has nothing to
    // give; any other name is a category.
    if (t.resourceRecord(c.BuildingNeedResource1V) >= 0) continue;
    // Called for what it leaves in the context; the returned sum is not used.
    NeedHeld(g, c, payer.ResourceIndexL, payer.ResourceL);
    c.DemandingResouceV = amount;
    econ::ConsumeKindResourceSc(g, c, c.BuildingNeedResource1V, econ::Mode::GetTroop, payer.ResourceIndexL,
                                payer.ResourceL);
  }
  // CitizenUseSc takes the level and number from the context, so both are set before the call.
  c.CitizenLevelV = b.CitizenLevel;
  c.DemandingCitizenV = b.CitizenNumber;
  econ::CitizenUseSc(g, c, payerRow);
}
