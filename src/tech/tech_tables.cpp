/*
 * Turns the raw technology grid into typed records and keeps them in a cache held by Global.
 * GetTechTables compares the cache's stamp with that of the economy tables and has Build make a
 * new set when they differ or none exists. Build goes through the grid twice: the first pass reads
 * names and eras and fills the name index, the second resolves references to record numbers, since
 * a prerequisite may stand further down the grid. References handed out point into the cache and
 * are not to be kept across a rebuild or reset.
 */
#include "tech/tech_tables.h"

#include <cmath>

#include "data/global.h"
#include "economy/economy.h"

namespace tech {
namespace {

// A field of a grid by its position among the file's field names (col):
// -1 when the file lacks the field (the records carry 47 of the names asked
// for), and for a number that is not finite. Build finds each position once,
// not once per record.
struct Field : GridFields {
  int col(std::string_view name) const { return pos(name); }
  double number(int r, int col) const { return GridFields::number(r, col, -1); }
};

// The positions of the "Tech.txt" fields the records are read from.
struct Cols {
  explicit Cols(const Field& f)
      : Index(f.col("Index")), Name(f.col("Name")), Period(f.col("Period")), Explanation(f.col("Explanation")),
        Importance(f.col("Importance")), CitizenLevel(f.col("CitizenLevel")), CitizenNumber(f.col("CitizenNumber")),
        IncreaseResource(f.col("IncreaseResource")), IncreaseResourceCoefficient(f.col("IncreaseResourceCoefficient")),
        IncreaseResourceCoefficientIndex(f.col("IncreaseResourceCoefficientIndex")),
        IndustryIndex1(f.col("IndustryIndex1")), IndustryIndex2(f.col("IndustryIndex2")),
        IndustryProductivity(f.col("IndustryProductivity")), House(f.col("House")),
        TradeVolumeRate(f.col("TradeVolumeRate")), Granary(f.col("Granary")), HappyIndex(f.col("HappyIndex")),
        HappyCoefficient(f.col("HappyCoefficient")), ClassIncreaseIndex(f.col("ClassIncreaseIndex")),
        ClassIncreaseCoefficient(f.col("ClassIncreaseCoefficient")), EInterval(f.col("EInterval")) {
    for (int j = 0; j < 3; ++j) {
      // These column names count from 1, the arrays from 0: j = 0 reads "Prerequisites1" and
      // "PrerequisitesLv1".
      const std::string s = std::to_string(j + 1);
      pre[j] = f.col("Prerequisites" + s);
      preLv[j] = f.col("PrerequisitesLv" + s);
      need[j] = f.col("NeedResource" + s);
      needK[j] = f.col("NeedCoefficient" + s);
      needN[j] = f.col("NeedIndexNumber" + s);
    }
    building[0] = f.col("BuildingIndex1");
    building[1] = f.col("BuildingIndex2");
    const char* el[4] = {"Reason", "Emotion", "Idea", "Sense"};
    for (int i = 0; i < 4; ++i) element[i] = f.col(el[i]);
    // The first polar step has no digit in its column names, so the names are listed instead of
    // being built as above.
    const char* r[3] = {"Radius", "Radius1", "Radius2"};
    const char* a[3] = {"Angle", "Angle1", "Angle2"};
    for (int k = 0; k < 3; ++k) radius[k] = f.col(r[k]), angle[k] = f.col(a[k]);
  }
  int Index, Name, Period, Explanation, Importance, CitizenLevel, CitizenNumber, IncreaseResource,
      IncreaseResourceCoefficient, IncreaseResourceCoefficientIndex, IndustryIndex1, IndustryIndex2,
      IndustryProductivity, House, TradeVolumeRate, Granary, HappyIndex, HappyCoefficient, ClassIncreaseIndex,
      ClassIncreaseCoefficient, EInterval;
  int pre[3], preLv[3], need[3], needK[3], needN[3], building[2], element[4], radius[3], angle[3];
};

constexpr double kPi = 3.14159265358979323846;

// Sorts a name into a target by trying the most specific meaning first, so a resource wins over a
// kind of the same name. Kind2 is also the answer for a name found nowhere; kindPos is then
// negative, and callers must test it before using it as an index.
Target TargetOf(const Global& g, const econ::Tables& et, std::string_view name, int& record, int& kindPos) {
  record = -1;
  kindPos = -1;
  if (name == kNone) return Target::None;
  if (name == "Mony") return Target::Mony;
  record = et.resourceRecord(name);
  if (record >= 0) return Target::Resource;
  kindPos = econ::StockPos(g.ResourceKindL1, name);
  if (kindPos >= 0) return Target::Kind1;
  kindPos = econ::StockPos(g.ResourceKindL2, name);
  return Target::Kind2;
}

void Build(Global& g, TechTables& t) {
  const econ::Tables& et = econ::EconomyTables(g);
  t = TechTables{};
  t.stamp = et.stamp;
  t.lastEra = static_cast<int>(g.PeriodL.size()) - 1;
  const Field f{g.TechItemL, g.TechRawDataG};
  const Cols c(f);
  // Neither the declared count nor the grid's capacity may be exceeded, and a negative count gives
  // no records. A count of 90 with a capacity of 80 builds 80.
  const int n = std::max(0, std::min(g.TechNumberV, g.TechRawDataG.capacity));
  t.recs.resize(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    TechRec& x = t.recs[static_cast<std::size_t>(r)];
    x.Index = f.text(r, c.Index);
    x.Name = f.text(r, c.Name);
    x.Period = f.text(r, c.Period);
    x.era = et.era(x.Period);
    x.Explanation = f.text(r, c.Explanation);
    if (x.Explanation == kNone) x.Explanation.clear();
    x.Importance = f.number(r, c.Importance);
    x.golden = x.Importance == 1;
    if (x.Index == "Condensed Matter Physics" || x.Index == "Room-temperature Superconductor") x.font = "font10";
    else if (x.Index == "Electromagnetism" || x.Index == "Superconductors") x.font = "font11";
    t.byIndex.emplace(x.Index, r);
  }
  for (int r = 0; r < n; ++r) {
    TechRec& x = t.recs[static_cast<std::size_t>(r)];
    for (int j = 0; j < 3; ++j) {
      // Filled columns are packed together: with columns 1 and 3 set, the entries are pre[0] and
      // pre[1] and preCount is 2. The level must therefore be read by j, not by the packed
      // position. A name without a record still counts, with record and era at -1.
      const std::string pre = f.text(r, c.pre[j]);
      if (pre != kNone) {
        TechPrereq& p = x.pre[x.preCount++];
        p.Index = pre;
        p.record = t.record(pre);
        p.era = p.record >= 0 ? t.recs[static_cast<std::size_t>(p.record)].era : -1;
        p.lv = f.number(r, c.preLv[j]);
      }
    }
    for (int j = 0; j < 3; ++j) {
      // Packed in the same way as the prerequisites, so the coefficient and number also come from
      // column j.
      const std::string res = f.text(r, c.need[j]);
      if (res == kNone) continue;
      TechNeed& nd = x.need[x.needCount++];
      nd.resource = res;
      nd.target = TargetOf(g, et, res, nd.resourceRecord, nd.kindPos);
      nd.K = f.number(r, c.needK[j]);
      nd.n = f.number(r, c.needN[j]);
    }
    x.CitizenLevel = f.number(r, c.CitizenLevel);
    x.CitizenNumber = f.number(r, c.CitizenNumber);

    x.IncreaseResource = f.text(r, c.IncreaseResource);
    x.increase = TargetOf(g, et, x.IncreaseResource, x.increaseRecord, x.increaseKindPos);
    // If neither lookup below finds an industry, increaseIndustry keeps its default and only the
    // rate itself is resolved.
    if (x.increase != Target::None) {
      // The industry that comes with the raised rate: one of the same Index,
      // or for a Kind2 name the industry of the Kind1 name at its position.
      if (et.industryRecord(x.IncreaseResource) >= 0) {
        x.increaseIndustry = x.IncreaseResource;
      } else if (x.increase == Target::Kind2 && x.increaseKindPos >= 0 &&
                 static_cast<std::size_t>(x.increaseKindPos) < g.ResourceKindL1.size()) {
        const std::string& k1 = g.ResourceKindL1[static_cast<std::size_t>(x.increaseKindPos)];
        if (et.industryRecord(k1) >= 0) x.increaseIndustry = k1;
      }
    }
    x.IncreaseResourceCoefficient = f.number(r, c.IncreaseResourceCoefficient);
    x.IncreaseResourceCoefficientIndex = f.number(r, c.IncreaseResourceCoefficientIndex);
    x.IndustryIndex1 = f.text(r, c.IndustryIndex1);
    x.IndustryIndex2 = f.text(r, c.IndustryIndex2);
    x.industryRecord1 = et.industryRecord(x.IndustryIndex1);
    x.industryRecord2 = et.industryRecord(x.IndustryIndex2);
    t.byIndustry1.emplace(x.IndustryIndex1, r);  // records in order: the first keeps the name
    t.byIndustry2.emplace(x.IndustryIndex2, r);
    x.IndustryProductivity = f.number(r, c.IndustryProductivity);
    x.House = f.number(r, c.House);
    x.TradeVolumeRate = f.number(r, c.TradeVolumeRate);
    x.Granary = f.number(r, c.Granary);
    x.HappyIndex = f.text(r, c.HappyIndex);
    x.HappyCoefficient = f.number(r, c.HappyCoefficient);
    for (int b = 0; b < 2; ++b) {
      x.BuildingIndex[b] = f.text(r, c.building[b]);
      if (x.BuildingIndex[b] == kNone) continue;
      // A building's own Index is tried before a Kind. A direct match adds that one building;
      // otherwise the record stays -1 and a Kind shared by three buildings adds all three. Users
      // of the result should go by buildingAdds, which covers both cases.
      x.buildingRecord[b] = -1;
      for (std::size_t k = 0; k < et.buildings.size(); ++k)
        if (et.buildings[k].Index == x.BuildingIndex[b]) { x.buildingRecord[b] = static_cast<int>(k); break; }
      if (x.buildingRecord[b] >= 0) {
        x.buildingAdds[b].push_back(x.BuildingIndex[b]);
      } else {
        // A building Kind: every building of that Kind, in record order.
        const Field bf{g.BuildingItemL, g.BuildingInfG};
        // Row k of the building grid and entry k of et.buildings are taken as the same building,
        // so the two must keep the same order.
        const int kind = bf.col("Kind");
        for (int k = 0; k < static_cast<int>(et.buildings.size()); ++k)
          if (bf.text(k, kind) == x.BuildingIndex[b]) x.buildingAdds[b].push_back(et.buildings[static_cast<std::size_t>(k)].Index);
      }
    }
    x.ClassIncreaseIndex = f.text(r, c.ClassIncreaseIndex);
    x.classRecord = et.classRecord(x.ClassIncreaseIndex);
    x.ClassIncreaseCoefficient = f.number(r, c.ClassIncreaseCoefficient);
    x.EInterval = f.number(r, c.EInterval);
    for (int i = 0; i < 4; ++i) {
      const double v = f.number(r, c.element[i]);
      // The reader gives -1 both for a missing column and for a stored -1. Only the missing column
      // becomes 0 here; a stored -1 stays a real grant and also counts as nonzero in the colour
      // index below.
      x.grant[i] = v == -1 && c.element[i] < 0 ? 0 : v;
    }
    if (x.ClassIncreaseIndex != kNone) {
      // -1 marks a technology that raises a class, whatever its grants are; the other branch
      // cannot produce it.
      x.colourIndex = -1;
    } else {
      // One bit for each nonzero grant, giving 0 to 15. Grants in the first and third places make
      // 8 + 2 = 10, and the size of a grant plays no part.
      x.colourIndex = (x.grant[0] != 0 ? 8 : 0) + (x.grant[1] != 0 ? 4 : 0) + (x.grant[2] != 0 ? 2 : 0) +
                      (x.grant[3] != 0 ? 1 : 0);
    }
    // Up to three polar steps from the centre.
    for (int k = 0; k < 3; ++k) {
      // A missing radius reads as -1 and is raised to 0, so that step adds nothing whatever its
      // angle. A single step of radius 100 at 90 degrees gives dx 0 and dy -100, above the centre,
      // as y grows downward.
      const double rr = std::max(0.0, f.number(r, c.radius[k]));
      const double a = f.number(r, c.angle[k]) * kPi / 180;
      x.dx += rr * std::cos(a);
      x.dy -= rr * std::sin(a);
    }
    // The first record of this name is kept, so a later duplicate does not replace it.
    if (x.Index == "Stirrups" && t.stirrups < 0) t.stirrups = r;
  }
}

}  // namespace

const TechTables& GetTechTables(Global& g) {
  const econ::Tables& et = econ::EconomyTables(g);
  auto& cache = g.Tech.TablesCache;
  if (!cache || cache->stamp != et.stamp) {
    // Built in a local object and moved in only when complete. If Build throws, the cache still
    // holds what it had before.
    auto t = std::make_shared<TechTables>();
    Build(g, *t);
    cache = std::move(t);
  }
  return *cache;
}

// With the cache empty, the next GetTechTables call rebuilds even though the stamp has not
// changed.
void ResetTechTables(Global& g) { g.Tech.TablesCache.reset(); }

}  // namespace tech
