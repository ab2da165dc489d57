#pragma once
// The per-turn economy of a country: land production, industries and money,
// citizens, food, luxuries and happiness, troop classes and the manpower
// pool, resource kinds and building rules, will income and generals'
// experience. Every routine runs for one country with an explicit context
// (EconomyContext) standing for the calling object: the routines read their
// inputs from it and leave their results in it under the names the boards
// and the computer turn read.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/global.h"

namespace eng { class IniStore; }

namespace econ {

struct Tables;
struct ResourceRec;

// How a routine runs: live for an industry ("UseResource") or a class
// ("GetTroop"), or as a forecast that leaves the country untouched ("GetInf").
enum class Mode { UseResource, GetTroop, GetInf };
// A normal turn, or the shop's troop boost (classes only, free of resources).
enum class Source { Turn, Crystal };
// Whether a turn's recruitment leaves the class sheet (EconomyContext::cls)
// of its last class, for a caller that reads it, or leaves the sheet alone.
enum class Sheet { Fill, Skip };
// What a recipe pays for.
enum class RecipeKind { Industry, Class };

// The values a class record hands to its caller (ClassTransferSc).
struct ClassValues {
  double ClassDrawX_In = 0, ClassDrawY_In = 0, LSDrawSameKey = 0;
  std::string DrawClassV_In = "-1", ClassIndexV = "-1", ClassNameV = "-1";
  double ClassBasicSpeedV = 0, ManeuverabilityV = 0, OneHpRawV = 0;
  double ClassPhysicalShortDamageRawV = 0, ClassPhysicalLongDamageRawV = 0, ClassRangeV = 0;
  double ClassTroopIncreaseRateV = 0;
  std::string UnitClassV = "-1", SpecialtyV = "-1", SkillV = "-1", DirectV_In = "-1";
  double SpecialtyFrameV = -1, AdvantageTileV1 = -1, AdvantageTileV2 = -1;
  // Computed for the country.
  double ClassPhysicalShortDamageV = 0, ClassPhysicalLongDamageV = 0, OneHpV = 1;
  double ClassTroopIncreaseV = 0, ClassID1 = -1, ClassIncreaseRateV = 1, StirrupsRateV = 1;
  // The element bonus parts in the figures above, for the class sheet: the
  // hit points added and their percentage, the melee damage added and its
  // percentage (melee classes only), the missile damage added and its percentage.
  double FClassElementHpPlusV = 0, ClassElementHpPercentV = 0;
  double ClassElementShortDamagePlusV = 0, ClassElementShortDamagePercentV = 0;
  double ClassElementLongDamagePlusV = 0, ClassElementLongDamagePercentV = 0;
};

// The calling object of the economy routines.
struct EconomyContext {
  // The country.
  int CountryID = -1;
  std::string CountryNameV = "-1";
  double AIKey = 0;          // 1 for a computer country
  bool questBoard = false;   // the caller is the quest board (money is the forecast money)

  // Territory and citizens (the capital's lists unless a forecast says otherwise).
  const NameList* OcupationCountriesL = nullptr;
  int OcupationCountriesLC = 0;
  const NumberList* PopulationL = nullptr;
  int PopulationLC = 0;
  const NumberList* HappyL = nullptr;
  NameList* ProductsIndexL = nullptr;
  double PopulationV = 0;
  // HappyRateSc.
  double HappyMeanV = 0, HappyRateV = 1, PopulationRateV = 0;
  // BuildingRateSc.
  double BuildingRateV = 1;

  // Industries.
  double BuildingIndustryRateV = 1;
  double TechIndustryProductivityV = 1;
  std::string IndustryIndexV = "-1";
  double IndustryProductivityV = 0;
  double MinIndustryProductivityV = 0;
  double GetMonyV = 0;
  double GetResourcePluseV = 0;
  int ID = -1;  // record of the recipe or class for FindProductNumberSc
  // Forecast lists a board card reads.
  NameList IndustryNeedResourceIndexL;
  NumberList IndustryNeedResourceNumberL, IndustryNeedResourceCheckL;
  NameList IndustryProductsIndexL;
  NumberList IndustryProductsNumberL;
  // Trade demand and the research wish it may leave.
  std::string ResourceIndexV = "-1";
  double AITechV = -1, AIDemandingTechLvV = -1;

  // Troops.
  std::string TroopsClassIndexV = "-1";
  ClassValues cls;
  double TroopV = 0, IncreaseTroopV = 0;
  double ClassTroopIncreaseBasicRateV = 0, ClassTroopIncreaseResourceRateV = 0;
  double PeopleV = 0, PeopleMaxV = 0;
  double FPeopleV0 = 0, FTroopsV_Plus = 0;

  // Food and categories.
  double FoodResourceV = 0;
  int ResourceIndexLC = 0;
  double DemandingResouceV = 0;
  double FoodDemandV = 0;  // the food the citizens and the pool eat this turn (GetTroopsSc)
  std::string DemandingResouce_KindIndexV = "-1", DemandingResouceKindIndexV = "-1";
  double ResourceV = 0;
  int ResourceID = -1;
  std::string DrawResourcesSpriteV = "-1";
  double DrawResourcesSpriteFrameV = 0;

  // Buildings and citizens of a requirement.
  double BuildingStandardV = 1;
  int BuildingIndexLC = 0;
  double BattleWillConsumeV = 0;
  int NeedResourcei = 0;
  std::string BuildingIndexV = "-1", BuildingNeedResource1V = "-1";
  double PriceRateV = 1, BuildingNeedCoefficient1V = 0;
  int BuildingNeedResource1ID = -1;
  double CitizenLevelV = -1, DemandingCitizenV = 0;
  double TechPopulationV = 0, NowCitizenNumberV = 0;

  // Will.
  double WillV = 0, DemandingWillV = 0;
  int QuestID = -1;

  // Loads a capital's row: name, territory, citizens and products list.
  void load(Global& g, int row);
};

// The icon strips the boards draw resources and kinds with.
inline constexpr std::string_view kResourceIconS = "ResourcesS1";
inline constexpr std::string_view kKind1IconS = "Kind1IconS";
inline constexpr std::string_view kKind2IconS = "Kind2IconS";

// ---- Land production ----
void AddResourceSc(std::string_view index, double amount, NumberList& amounts, NameList& indexes,
                   NumberList& rates);
void ProductionResourceIndexSc(EconomyContext& c, std::string_view index);
void GetInfProductionSc(Global& g, EconomyContext& c);
// True when the building is in force (not a landmark, or a finished one).
bool LandmarkCheckSc(Global& g, std::string_view building);
void BuildingRateSc(Global& g, EconomyContext& c, const NameList& landBuildings, std::string_view target);
void HappyRateSc(EconomyContext& c);
void MyGetResourceSc(Global& g, EconomyContext& c, int row, NumberList& amounts, NameList& indexes,
                     NumberList& rates);
void ResourcePeriodSc(Global& g);
// The era lists of the reached eras, for the map room: the resources the
// technologies of those eras raise, then ResourcePeriodSc afresh.
void GameStartAddLSc(Global& g);

// ---- Industries, recipes and money ----
double PeriodProduceSc(int era);
// Product of a Building.txt value ("Industry", "TradeVolume") over the
// buildings in force of the context's territory.
double GetBuildingValueSc(Global& g, const EconomyContext& c, std::string_view field);
// The same over the lands LANDS of the country named COUNTRY (a context
// loaded for it reads these two alone), for callers with no context at hand.
double GetBuildingValueSc(Global& g, const NameList* lands, std::string_view country, std::string_view field);
void IndustryGetResourceSc(Global& g, EconomyContext& c, NumberList& amounts, NameList& indexes,
                           NumberList& rates);
void FindProductIndustrySc(Global& g, EconomyContext& c, int position, Mode mode, NumberList& amounts,
                           NameList& indexes, NumberList& rates);
double FindProductNumberSc(Global& g, EconomyContext& c, std::string_view index, double batches,
                           RecipeKind kind, Mode mode, NumberList& amounts, NameList& indexes,
                           NumberList& rates);

// ---- Citizens, food, luxuries and happiness ----
double GetPopulationSc(Global& g, EconomyContext& c, int row);
void GetTroopsSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                 NameList& indexes, NumberList& rates, Sheet sheet = Sheet::Fill);
double GrowthRateSc(Global& g, EconomyContext& c, double population, double pool, const NameList& indexes,
                    const NumberList& amounts);
void FoodResourceSc(Global& g, EconomyContext& c, const NameList& indexes, const NumberList& amounts);
void HappyProvideSc(const NumberList& provide, const NumberList& population, NumberList& happy);

// ---- Troop classes and the manpower pool ----
void ClassTransferSc(Global& g, ClassValues& out, std::string_view cls, int row, NumberList* elementList,
                     bool inBattleRoom = false);
void GetTroopSubSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                   NameList& indexes, NumberList& spare);
// GetTroopSubSc of every fielded class of ROW in order, each paying from
// what the earlier ones left; a live run writes each class's troops. The
// class sheet (c.cls) is filled once, for the last class, unless SHEET says
// to skip it; the element account is written either way.
void RecruitClassesSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                      NameList& indexes, NumberList& spare, Sheet sheet = Sheet::Fill);
void AddClassSc(Global& g, eng::IniStore& store, int row, std::string_view cls, double troops);
void PeopleVsTroopSc(Global& g, EconomyContext& c, int row, std::string_view mode);

// ---- Resource kinds and building rules ----
void GetKindIndexSc(Global& g, EconomyContext& c, std::string_view resource);
void GetResourceVSc(Global& g, EconomyContext& c, const NameList& indexes, const NumberList& amounts);
void GetResourceVKindSc(Global& g, EconomyContext& c, const NameList& indexes, const NumberList& amounts);
void CheckKind1Or2Sc(Global& g, EconomyContext& c, std::string_view category);
void ConsumeKindResourceSc(Global& g, EconomyContext& c, std::string_view category, Mode mode,
                           const NameList& indexes, NumberList& amounts);
// ConsumeKindResourceSc over a stock whose entries' records (RECS, parallel
// to its index list, null for an unknown name) are already looked up.
void ConsumeKindResource(EconomyContext& c, const std::vector<const ResourceRec*>& recs, std::string_view category,
                         Mode mode, NumberList& amounts);
void BuildingStandardSc(EconomyContext& c, const NameList& territory);
void BuildWillConsumeV(Global& g, EconomyContext& c);
void NeedResourcesc(Global& g, EconomyContext& c, const NameList& indexes);
void GetDemandingPopulationSc(EconomyContext& c, const NumberList& population);
void CitizenUseSc(Global& g, EconomyContext& c, int row);

// ---- Will income and generals' experience ----
void WillPlusSc(Global& g, EconomyContext& c, std::string_view kind, std::string_view action,
                std::string_view country);
void UnitExpGetSc(Global& g, std::string_view country);

// Position of a resource in a stock index list, -1 when not held.
int StockPos(const NameList& indexes, std::string_view index);
inline bool InList(const NameList& list, std::string_view name) { return StockPos(list, name) >= 0; }

// Entry POS of LIST, or FALLBACK when POS is outside it (a damaged save may
// leave parallel lists of unequal length).
template <class T>
T At(const std::vector<T>& list, int pos, std::type_identity_t<T> fallback) {
  return pos >= 0 && pos < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(pos)] : fallback;
}
// The entry of VALUES parallel to NAME in NAMES, or FALLBACK when NAME is absent.
inline double ValueOf(const NameList& names, const NumberList& values, std::string_view name, double fallback = 0) {
  return At(values, StockPos(names, name), fallback);
}

}  // namespace econ
