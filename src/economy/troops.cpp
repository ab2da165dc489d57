// Troop classes: a class record read into battle stats and recruitment
// figures, one class's recruitment paid in batches, the adding of a class and
// the strength figures of a country.
#include <algorithm>
#include <cmath>
#include <string>

#include "economy/economy.h"
#include "economy/tables.h"
#include "engine/ini_store.h"
#include "economy/titles.h"
#include "data/stores.h"
#include "data/tech_services.h"

namespace econ {

namespace {

// The recruitment figures of a class for a country, as ClassTransferSc
// leaves them in ClassID1, ClassIncreaseRateV, StirrupsRateV and
// ClassTroopIncreaseV.
struct ClassIncrease {
  double id = -1, rate = 1, stirrups = 1, increase = 0;
};

// Whether the class rides with stirrups: cavalry, chariots excepted.
bool Rides(const ClassRec& rec) { return rec.UnitClass == "Cavalry" && rec.Specialty != "Chariot"; }

// The country's stirrups factor for a riding class.
double StirrupsOf(const CountryRow& r) {
  if (!InList(r.TechIndexL, "Stirrups")) return 1;
  return tech::StirrupsRateSc(ValueOf(r.TechIndexL, r.TechLvL, "Stirrups"));
}

// The class's place among the country's fielded classes, the rate the
// country raised it to and the stirrups bonus of cavalry (STIRRUPS, the
// country's factor, asked only for a riding class).
template <class Stirrups>
ClassIncrease IncreaseOf(const ClassRec& rec, const CountryRow& r, std::string_view cls, Stirrups stirrups) {
  ClassIncrease inc;
  inc.id = StockPos(r.TroopsClassIndexL, cls);
  inc.rate = ValueOf(r.ClassIndexSaveL, r.TroopsClassIncreaseRateL, cls, 1);
  if (Rides(rec)) inc.stirrups = stirrups();
  inc.increase = rec.Increase * inc.rate * inc.stirrups;
  return inc;
}

// One class's recruitment from its figures: CLASSID, INCREASE and BASERATE
// (the record's "Increase") as ClassTransferSc gives them, RECORD its
// Class.txt record (-1 unknown), TITLE the gain multiplier of the country.
void Recruit(Global& g, EconomyContext& c, const CountryRow& r, double classId, double increase, double baseRate,
             int record, double title, Source source, Mode mode, NumberList& amounts, NameList& indexes,
             NumberList& spare) {
  c.TroopV = At(r.TroopsL, static_cast<int>(classId), 0);
  const double cap = c.PeopleMaxV;
  double I = increase;
  if (c.TroopV + I > cap) I = cap - c.TroopV;

  double gain = 0;
  if (source == Source::Turn) {
    const double s = baseRate == 0 ? 1 : baseRate;
    double n = std::ceil(I / s);
    double m = 0;
    if (n > 0) {
      c.ID = record;
      m = FindProductNumberSc(g, c, c.TroopsClassIndexV, n, RecipeKind::Class, mode, amounts, indexes, spare);
    } else {
      n = 1;
    }
    c.ClassTroopIncreaseBasicRateV = n;
    c.ClassTroopIncreaseResourceRateV = m;
    gain = std::min(I * m / n, I);
  } else {
    c.ClassTroopIncreaseBasicRateV = 0;
    c.ClassTroopIncreaseResourceRateV = 0;
    gain = I;
  }
  if (!std::isfinite(gain)) gain = 0;
  // A class above the cap is brought down to the cap; the title doubles
  // gains only.
  if (gain > 0) gain *= title;
  c.IncreaseTroopV = gain;
  c.TroopV = std::min(c.TroopV + gain, cap);
}

// A class's element bonuses (weight x the country's element, in element
// order) into ACC and the element account.
void ElementAccount(Global& g, const ClassRec& rec, const CountryRow& r, double acc[4]) {
  const double weight[4] = {rec.Reason, rec.Emotion, rec.Idea, rec.Sense};
  for (int i = 0; i < 4; ++i) acc[i] = weight[i] * At(r.ElementsL, i, 0);
  g.Economy.ElementAccountL.assign(acc, acc + 4);
}

double TitleOf(Global& g, const CountryRow& r) {
  return r.CountryNameV == g.MyCountryV ? econ::AchievementMultipleSc(g, econ::kTitleEmperor, 1, 2) : 1;
}

}  // namespace

void ClassTransferSc(Global& g, ClassValues& out, std::string_view cls, int row, NumberList* elementList,
                     bool inBattleRoom) {
  out = ClassValues{};
  const Tables& t = EconomyTables(g);
  const ClassRec* rec = t.klass(cls);
  if (!rec || !g.OrvaneGameInforG.valid(row)) return;
  const CountryRow& r = g.OrvaneGameInforG[row];

  out.ClassDrawX_In = rec->DrawX;
  out.ClassDrawY_In = rec->DrawY;
  out.LSDrawSameKey = rec->LSDrawSame;
  out.DrawClassV_In = rec->DrawClass;
  out.ClassIndexV = rec->Index;
  out.ClassNameV = rec->Name;
  out.ClassBasicSpeedV = rec->BasicSpeed;
  out.ManeuverabilityV = rec->Maneuverability;
  out.OneHpRawV = rec->Hp;
  out.ClassPhysicalShortDamageRawV = rec->PhysicalShortDamage;
  out.ClassPhysicalLongDamageRawV = rec->PhysicalLongDamage;
  out.ClassRangeV = rec->Range;
  out.ClassTroopIncreaseRateV = rec->Increase;
  out.UnitClassV = rec->UnitClass;
  out.SpecialtyV = rec->Specialty;
  out.SpecialtyFrameV = rec->Specialty == "Air" ? 0 : rec->Specialty == "Siege" ? 1 : -1;
  out.SkillV = rec->Skill;
  out.AdvantageTileV1 = rec->AdvantageTile1;
  out.AdvantageTileV2 = rec->AdvantageTile2;
  out.DirectV_In = rec->Direct;

  // Element bonuses: weight x the country's element, largest first.
  double acc[4];
  ElementAccount(g, *rec, r, acc);
  if (elementList) elementList->insert(elementList->end(), acc, acc + 4);
  double sorted[4] = {acc[0], acc[1], acc[2], acc[3]};
  std::sort(sorted, sorted + 4, [](double a, double b) { return a > b; });
  const double DP = sorted[0], HP = sorted[1], DQ = std::ceil(sorted[2] / 10), HQ = sorted[3];
  double shortBonus = 0, shortPct = 0;
  const double longBonus = DP * 0.00001, longPct = DQ;
  if (!(rec->Range > 0)) {
    shortBonus = DP * 0.0001;
    shortPct = DQ;
  }
  out.ClassPhysicalShortDamageV = (rec->PhysicalShortDamage + shortBonus) * (1 + shortPct / 100);
  out.ClassPhysicalLongDamageV = (rec->PhysicalLongDamage + longBonus) * (1 + longPct / 100);
  out.OneHpV = (rec->Hp + 0.1 * HP) * (1 + HQ / 100);
  out.FClassElementHpPlusV = 0.1 * HP;
  out.ClassElementHpPercentV = HQ;
  out.ClassElementShortDamagePlusV = shortBonus;
  out.ClassElementShortDamagePercentV = shortPct;
  out.ClassElementLongDamagePlusV = longBonus;
  out.ClassElementLongDamagePercentV = longPct;
  // Troops are counted as pool / hit points of one soldier: a damaged record
  // with 0 or less must not divide by zero.
  if (!(out.OneHpV > 0) || !std::isfinite(out.OneHpV)) out.OneHpV = 1;

  if (inBattleRoom && r.CountryNameV != g.MyCountryV) return;
  const ClassIncrease inc = IncreaseOf(*rec, r, cls, [&] { return StirrupsOf(r); });
  out.ClassID1 = inc.id;
  out.ClassIncreaseRateV = inc.rate;
  out.StirrupsRateV = inc.stirrups;
  out.ClassTroopIncreaseV = inc.increase;
}

void GetTroopSubSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                   NameList& indexes, NumberList& spare) {
  if (!g.OrvaneGameInforG.valid(row)) return;
  const CountryRow& r = g.OrvaneGameInforG[row];
  ClassTransferSc(g, c.cls, c.TroopsClassIndexV, row, nullptr);
  Recruit(g, c, r, c.cls.ClassID1, c.cls.ClassTroopIncreaseV, c.cls.ClassTroopIncreaseRateV,
          EconomyTables(g).classRecord(c.TroopsClassIndexV), TitleOf(g, r), source, mode, amounts, indexes, spare);
}

void RecruitClassesSc(Global& g, EconomyContext& c, int row, Source source, Mode mode, NumberList& amounts,
                      NameList& indexes, NumberList& spare, Sheet sheet) {
  if (!g.OrvaneGameInforG.valid(row)) return;
  CountryRow& r = g.OrvaneGameInforG[row];
  const Tables& t = EconomyTables(g);
  const bool live = mode != Mode::GetInf;
  // The title, the class records and the country's technologies do not
  // change while the classes recruit: the title is looked up once, the
  // stirrups factor at the first riding class.
  const double title = TitleOf(g, r);
  double stirrups = -1;  // not looked up yet
  auto stirrupsOnce = [&] {
    if (stirrups < 0) stirrups = StirrupsOf(r);
    return stirrups;
  };
  int lastKnown = -1;        // the last class with a record
  int lastKnownRecord = -1;  // and its record
  for (std::size_t k = 0; k < r.TroopsClassIndexL.size(); ++k) {
    c.TroopsClassIndexV = r.TroopsClassIndexL[k];
    const int record = t.classRecord(c.TroopsClassIndexV);
    ClassIncrease inc;  // an unknown class: what ClassTransferSc leaves for it
    double baseRate = 0;
    if (record >= 0) {
      const ClassRec& rec = t.classes[static_cast<std::size_t>(record)];
      inc = IncreaseOf(rec, r, c.TroopsClassIndexV, stirrupsOnce);
      baseRate = rec.Increase;
      lastKnown = static_cast<int>(k);
      lastKnownRecord = record;
    }
    Recruit(g, c, r, inc.id, inc.increase, baseRate, record, title, source, mode, amounts, indexes, spare);
    if (live) r.TroopsL[k] = c.TroopV;
  }
  // The class sheet and the element account are left as GetTroopSubSc of
  // every class in turn leaves them. What they read (the class records, the
  // country's elements, classes, rates and technologies) stays the same
  // while the classes recruit, so they are worked out once at the end: the
  // element account by the last class with a record (a class without one
  // leaves the account alone), then the sheet by the last class.
  if (sheet == Sheet::Skip) {
    double acc[4];
    if (lastKnownRecord >= 0) ElementAccount(g, t.classes[static_cast<std::size_t>(lastKnownRecord)], r, acc);
    return;
  }
  const int last = static_cast<int>(r.TroopsClassIndexL.size()) - 1;
  if (lastKnown >= 0 && lastKnown != last)
    ClassTransferSc(g, c.cls, r.TroopsClassIndexL[static_cast<std::size_t>(lastKnown)], row, nullptr);
  if (last >= 0) ClassTransferSc(g, c.cls, c.TroopsClassIndexV, row, nullptr);
}

void AddClassSc(Global& g, eng::IniStore& store, int row, std::string_view cls, double troops) {
  if (!g.OrvaneGameInforG.valid(row)) return;
  CountryRow& r = g.OrvaneGameInforG[row];
  const std::string& key = r.CountryIndexV;
  auto listKey = [&](std::size_t pos) { return key + "_" + std::to_string(pos); };
  r.TroopsL.push_back(troops);
  WriteRowKey(g, store, "GameInfor_TroopsL", listKey(r.TroopsL.size() - 1), troops);
  WriteRowKey(g, store, "GameInfor_TroopsL", key, static_cast<double>(r.TroopsL.size()));
  r.TroopsClassIndexL.emplace_back(cls);
  WriteRowKey(g, store, "GameInfor_TroopsClassIndexL", listKey(r.TroopsClassIndexL.size() - 1), cls);
  if (StockPos(r.ClassIndexSaveL, cls) < 0) {
    r.TroopsClassIncreaseRateL.push_back(1);
    r.ClassIndexSaveL.emplace_back(cls);
    WriteRowKey(g, store, "GameInfor_ClassIndexSaveLC", key, static_cast<double>(r.ClassIndexSaveL.size()));
    WriteRowKey(g, store, "GameInfor_ClassIncreaseRateL", listKey(r.TroopsClassIncreaseRateL.size() - 1), 1);
    WriteRowKey(g, store, "GameInfor_ClassIndexSaveL", listKey(r.ClassIndexSaveL.size() - 1), cls);
  }
}

void PeopleVsTroopSc(Global& g, EconomyContext& c, int row, std::string_view mode) {
  c.FPeopleV0 = 0;
  c.FTroopsV_Plus = 0;
  if (!g.OrvaneGameInforG.valid(row)) return;
  const CountryRow& r = g.OrvaneGameInforG[row];
  c.FPeopleV0 = r.PeopleV;
  for (std::size_t i = mode == "AI" ? 1 : 0; i < r.TroopsL.size(); ++i) c.FTroopsV_Plus += r.TroopsL[i];
}

}  // namespace econ
