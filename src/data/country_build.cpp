/*
 * Turns one record of the loaded country file into a fresh CountryRow, taking some fields from
 * cells found by name and giving the rest fixed starting values. OrvaneItemL and OrvaneG have to
 * be loaded first, since each lookup goes through them. The build also drops the table's name
 * index, so name searches walk the rows until indexNames is called again.
 */
#include "data/country_build.h"

#include <string>

#include "data/data_files.h"
#include "data/global.h"

namespace {

// Slot names: BASE, then BASE followed by FIRST..LAST.
void SlotValues(const Global& g, int x, const std::string& base, bool withBase, int first, int last,
                std::vector<const eng::Cell*>& out) {
  // The pointers lead into the grid's own cells, so they hold only while the grid is not reset. A
  // slot the file lacks reads -1 and is skipped by the callers like an empty one.
  if (withBase) out.push_back(&FIndVariableSc(base, g.OrvaneItemL, g.OrvaneG, x));
  for (int i = first; i <= last; ++i)
    out.push_back(&FIndVariableSc(base + std::to_string(i), g.OrvaneItemL, g.OrvaneG, x));
}

}  // namespace

void SetCountryInforSc(Global& g, int x) {
  // A row outside the table returns before anything is touched, so the name index and the change
  // count stay as they are.
  if (!g.OrvaneGameInforG.valid(x)) return;
  auto cell = [&](const char* name) -> const eng::Cell& {
    return FIndVariableSc(name, g.OrvaneItemL, g.OrvaneG, x);
  };
  auto num = [&](const char* name) { return cell(name).number(); };
  CountryRow& row = g.OrvaneGameInforG[x];
  g.OrvaneGameInforG.dropIndex();  // the row is named anew
  g.OrvaneGameInforG.noteChanged();  // and made afresh, point, ruler and lists with it
  // Starting from a default row keeps nothing of an earlier build: the lists below are appended
  // to, and would otherwise double on a second call. Fields not set here, such as NeighbouringL,
  // keep their start values.
  row = CountryRow{};

  // 1.
  row.CountryNameV = cell("CountryName").text();
  row.CountryX = num("Longitude");
  row.CountryY = num("Latitude");
  // 2. Land slots feed both adjacency lists, island slots only the first.
  std::vector<const eng::Cell*> land, islands;
  // The bare name counts as a slot too: "NearbyCountries" and 1 to 13 make 14 land slots,
  // "Islands" and "Islands1" make two.
  SlotValues(g, x, "NearbyCountries", true, 1, 13, land);
  SlotValues(g, x, "Islands", true, 1, 1, islands);
  for (const eng::Cell* c : land) {
    if (*c == -1.0) continue;
    row.ONeighbouringL.push_back(c->text());
    row.OLandNeighbouringL.push_back(c->text());
  }
  for (const eng::Cell* c : islands)
    if (!(*c == -1.0)) row.ONeighbouringL.push_back(c->text());
  // 3.
  row.CountryColorV = -1;
  // Each land starts as its own ruler, which is why this must come after CountryNameV is read.
  row.CapitalCountryV = row.CountryNameV;
  // 4.
  row.UnitV = num("Unit");
  row.MapV = num("Map");
  row.CastleHpV = 0;
  row.LvV = 1;
  row.UnitsOrderL = {row.CountryNameV};
  // 5.
  row.DistributionV = num("Distribution");
  row.VarianceV = num("Variance");
  row.CastleLvV = 1;
  row.ResourceLvV = 1;
  row.AttackV = num("Att");
  row.HpV = num("Hp");
  row.LuckV = num("Luck");
  row.ClassIndexV = cell("Class").text();
  row.Spare30V = 0;
  // 6.
  row.TroopsL = {0};
  row.StrengthLv = row.PerceptionLv = row.IntelligenceLv = row.ServiceLv = 1;
  row.TroopsClassIndexL = {"Warriors"};
  row.Spare37V = row.Spare38V = row.Spare39V = 1;
  row.PeopleV = 500;
  row.PeopleIncreaseRateV = 1;
  row.TroopsClassIncreaseRateL = {1};
  row.PeopleMaxV = 500;
  row.ClassIndexSaveL = {"Warriors"};
  // 7.
  row.TechIndexL = {"Chiefdom", "Pastoralism", "Agriculture", "Religion", "Warriors"};
  row.TechLvL = {1, 1, 1, 1, 1};
  row.WillV = 350;
  row.CountryIndexV = cell("Index").text();
  row.UnitExpV = 0;
  row.ClickNumberV = 0;
  // 8.
  row.AltitudeRangeV = num("Altitude");
  row.HillsNumberV = num("Hills");
  row.ForestRateV = num("Forest");
  row.SwampKey = num("Swamp");
  row.RiverV = num("River");
  row.VolcanoKey = num("Volcano");
  // 9.
  std::vector<const eng::Cell*> res;
  // Here the numbered names alone are read, "Resource1" to "Resource18".
  SlotValues(g, x, "Resource", false, 1, 18, res);
  for (const eng::Cell* c : res)
    if (!(*c == -1.0)) row.ProductionResourceL.push_back(c->text());
  row.ResourceIndexCN = 0;
  row.MyNeighbouringCountryKey = 0;
  // 10.
  row.IndustryIndexL = {"Crop", "Pasture", "Jewelry", "Cloth", "Clothes", "Meat"};
  row.ResourceGetKindIndex1L = {"Jewelry"};
  row.ResourceGetRateKind1L = {1};
  row.ResourceGetKindIndex2L = {"Crop", "Pasture"};
  row.ResourceGetRateKind2L = {1, 1};
  // Sized from IndustryIndexL so that the two lists stay in step when an industry is added above.
  row.IndustryProductivityL.assign(row.IndustryIndexL.size(), 1);
  row.TradeVolumeRateV = 1;
  // 11.
  row.PopulationL = {1000, 0, 0, 0, 0, 0};
  row.HappyL.assign(6, 0);
  row.HappyProvideL.assign(6, 1);
  row.ElementsL.assign(4, 0);
  // 12.
  const eng::Cell& info = cell("Information1");
  if (!(info == -1.0)) row.InformationL.push_back(info.text());
  row.PeriodV = "Ancient";
  row.MonyV = 0;
  row.TechIndustryProductivityV = 1;
}
