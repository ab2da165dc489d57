#include "data/country_table.h"

#include <array>
#include <algorithm>

namespace {

constexpr std::array<std::string_view, kCountryFields> kFieldNames = {
    "CountryNameV",
    "CountryX",
    "CountryY",
    "ONeighbouringL",
    "NeighbouringL",
    "OcupationCountriesL",
    "CountryColorV",
    "CapitalCountryV",
    "CountryPointOID",
    "UnitV",
    "MapV",
    "UnitsL",
    "CastleHpV",
    "LvV",
    "UnitsOrderL",
    "ResourceL",
    "DistributionV",
    "VarianceV",
    "Spare18V",
    "Spare19V",
    "Spare20V",
    "Spare21V",
    "Spare22V",
    "CastleLvV",
    "ResourceLvV",
    "AttackV",
    "HpV",
    "LuckV",
    "ClassIndexV",
    "UnitsOrderBattleL",
    "Spare30V",
    "TroopsL",
    "StrengthLv",
    "PerceptionLv",
    "IntelligenceLv",
    "ServiceLv",
    "TroopsClassIndexL",
    "Spare37V",
    "Spare38V",
    "Spare39V",
    "PeopleV",
    "ResourceRateL",
    "PeopleIncreaseRateV",
    "TroopsClassIncreaseRateL",
    "PeopleMaxV",
    "ClassIndexSaveL",
    "TechIndexL",
    "TechLvL",
    "WillV",
    "CountryIndexV",
    "ResourceIndexL",
    "UnitExpV",
    "ClickNumberV",
    "OLandNeighbouringL",
    "AltitudeRangeV",
    "HillsNumberV",
    "ForestRateV",
    "SwampKey",
    "RiverV",
    "VolcanoKey",
    "ProductionResourceL",
    "ResourceIndexCN",
    "MyNeighbouringCountryKey",
    "IndustryIndexL",
    "ResourceGetKindIndex1L",
    "ResourceGetRateKind1L",
    "ResourceGetKindIndex2L",
    "ResourceGetRateKind2L",
    "PopulationL",
    "IndustryProductivityL",
    "TradeVolumeRateV",
    "HappyL",
    "HappyProvideL",
    "ElementsL",
    "InformationL",
    "TechBuildingIndexL",
    "BuildingIndexL",
    "ProductsIndexL",
    "PeriodV",
    "MonyV",
    "TechIndustryProductivityV"};

}  // namespace

int CountryFieldNumber(std::string_view name) {
  for (int i = 0; i < kCountryFields; ++i)
    if (kFieldNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string_view CountryFieldName(int number) {
  if (number < 0 || number >= kCountryFields) return {};
  return kFieldNames[static_cast<std::size_t>(number)];
}

CountryRow::FieldPtr CountryRow::field(int number) {
  switch (number) {
    case 0: return &CountryNameV;
    case 1: return &CountryX;
    case 2: return &CountryY;
    case 3: return &ONeighbouringL;
    case 4: return &NeighbouringL;
    case 5: return &OcupationCountriesL;
    case 6: return &CountryColorV;
    case 7: return &CapitalCountryV;
    case 8: return &CountryPointOID;
    case 9: return &UnitV;
    case 10: return &MapV;
    case 11: return &UnitsL;
    case 12: return &CastleHpV;
    case 13: return &LvV;
    case 14: return &UnitsOrderL;
    case 15: return &ResourceL;
    case 16: return &DistributionV;
    case 17: return &VarianceV;
    case 18: return &Spare18V;
    case 19: return &Spare19V;
    case 20: return &Spare20V;
    case 21: return &Spare21V;
    case 22: return &Spare22V;
    case 23: return &CastleLvV;
    case 24: return &ResourceLvV;
    case 25: return &AttackV;
    case 26: return &HpV;
    case 27: return &LuckV;
    case 28: return &ClassIndexV;
    case 29: return &UnitsOrderBattleL;
    case 30: return &Spare30V;
    case 31: return &TroopsL;
    case 32: return &StrengthLv;
    case 33: return &PerceptionLv;
    case 34: return &IntelligenceLv;
    case 35: return &ServiceLv;
    case 36: return &TroopsClassIndexL;
    case 37: return &Spare37V;
    case 38: return &Spare38V;
    case 39: return &Spare39V;
    case 40: return &PeopleV;
    case 41: return &ResourceRateL;
    case 42: return &PeopleIncreaseRateV;
    case 43: return &TroopsClassIncreaseRateL;
    case 44: return &PeopleMaxV;
    case 45: return &ClassIndexSaveL;
    case 46: return &TechIndexL;
    case 47: return &TechLvL;
    case 48: return &WillV;
    case 49: return &CountryIndexV;
    case 50: return &ResourceIndexL;
    case 51: return &UnitExpV;
    case 52: return &ClickNumberV;
    case 53: return &OLandNeighbouringL;
    case 54: return &AltitudeRangeV;
    case 55: return &HillsNumberV;
    case 56: return &ForestRateV;
    case 57: return &SwampKey;
    case 58: return &RiverV;
    case 59: return &VolcanoKey;
    case 60: return &ProductionResourceL;
    case 61: return &ResourceIndexCN;
    case 62: return &MyNeighbouringCountryKey;
    case 63: return &IndustryIndexL;
    case 64: return &ResourceGetKindIndex1L;
    case 65: return &ResourceGetRateKind1L;
    case 66: return &ResourceGetKindIndex2L;
    case 67: return &ResourceGetRateKind2L;
    case 68: return &PopulationL;
    case 69: return &IndustryProductivityL;
    case 70: return &TradeVolumeRateV;
    case 71: return &HappyL;
    case 72: return &HappyProvideL;
    case 73: return &ElementsL;
    case 74: return &InformationL;
    case 75: return &TechBuildingIndexL;
    case 76: return &BuildingIndexL;
    case 77: return &ProductsIndexL;
    case 78: return &PeriodV;
    case 79: return &MonyV;
    case 80: return &TechIndustryProductivityV;
    default: return std::monostate{};
  }
}

namespace {
struct ToScriptVisitor {
  std::optional<eng::ScriptValue> operator()(std::monostate) const { return std::nullopt; }
  std::optional<eng::ScriptValue> operator()(const double* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const std::string* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const NameList* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const NumberList* v) const { return eng::ToScript(*v); }
  std::optional<eng::ScriptValue> operator()(const eng::Handle* v) const {
    return eng::ToScript(static_cast<double>(v->id));
  }
};
}  // namespace

std::optional<eng::ScriptValue> CountryRow::scriptField(int number) const {
  // field() hands out writable pointers; reading through them changes nothing.
  return std::visit(ToScriptVisitor{}, const_cast<CountryRow*>(this)->field(number));
}

namespace {
std::uint32_t NameHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

void CountryTable::indexNames() {
  std::size_t slots = 16;
  while (slots < rows.size() * 2) slots *= 2;
  slotRow_.assign(slots, -1);
  slotHash_.assign(slots, 0);
  const std::size_t mask = slots - 1;
  for (int r = 0; r < size(); ++r) {
    const std::string& name = rows[static_cast<std::size_t>(r)].CountryNameV;
    const std::uint32_t h = NameHash(name);
    std::size_t i = h & mask;
    // A name met at a lower row keeps that row.
    while (slotRow_[i] >= 0 &&
           !(slotHash_[i] == h && rows[static_cast<std::size_t>(slotRow_[i])].CountryNameV == name))
      i = (i + 1) & mask;
    if (slotRow_[i] >= 0) continue;
    slotRow_[i] = r;
    slotHash_[i] = h;
  }
  indexed_ = true;
  ++generation_;
}

int CountryTable::find(std::string_view name, int lastRow) const {
  int last = std::min(lastRow, size() - 1);
  if (indexed_) {
    const std::uint32_t h = NameHash(name);
    const std::size_t mask = slotRow_.size() - 1;
    for (std::size_t i = h & mask; slotRow_[i] >= 0; i = (i + 1) & mask) {
      const int r = slotRow_[i];
      // The lowest row of the name: when it lies past LASTROW no row up to
      // it has the name.
      if (slotHash_[i] == h && valid(r) && rows[static_cast<std::size_t>(r)].CountryNameV == name)
        return r <= last ? r : -1;
    }
    return -1;
  }
  for (int r = 0; r <= last; ++r)
    if (rows[static_cast<std::size_t>(r)].CountryNameV == name) return r;
  return -1;
}
