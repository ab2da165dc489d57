/*
 * Turns the text grids into typed records and keeps them in the shared state for the economy's
 * look-ups. EconomyTables compares a fingerprint of the sources with the one stored in the cache
 * and has Build make a fresh set when they differ. While a pass has the tables pinned, the
 * comparison is skipped. NameIndex supplies the look-ups from name to record number, where the
 * first record with a name keeps it.
 */
#include "economy/tables.h"

#include <cmath>

#include "data/global.h"
#include "economy/economy.h"

namespace econ {

bool NameIndex::emplace(std::string_view name, int value) {
  const std::uint32_t h = eng::TextHash(name);
  if (nameOf(name, h) >= 0) return false;
  // Growing comes before placing, so at least half the slots stay free and every probe, here or in
  // nameOf, meets a free one and ends. With 16 slots the ninth name triggers it, as 18 > 16. An
  // empty table starts at 16.
  if ((names_.size() + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].name >= 0) i = (i + 1) & mask;
  // The slot takes the size of names_ before the push, which is the position the new name is about
  // to get.
  slots_[i] = Slot{h, static_cast<int>(names_.size())};
  names_.emplace_back(name);
  values_.push_back(value);
  return true;
}

void NameIndex::grow() {
  std::vector<Slot> old = std::move(slots_);
  // Doubling from 16 keeps the size a power of two, which the mask relies on. Entries are placed
  // again from their stored hashes, so no name is hashed twice, and names_ and values_ stay as
  // they are.
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.name < 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].name >= 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

namespace {

// A named field of a grid, read the way the record lookup reads it: -1 when
// the file lacks the field or the record is outside the grid; a number that
// is not finite reads 0.
struct Field : GridFields {
  double number(int record, std::string_view name) const { return GridFields::number(record, name, 0); }
};

// Holds a record count to what the grid can hold, and a negative count to 0.
int Count(int n, const DataGrid& grid) { return std::max(0, std::min(n, grid.capacity)); }

// Mixes the addresses and sizes of the grids with the record counts, not the cell contents. That
// makes it cheap enough to run on each unpinned call, but an edit inside a grid leaves it the same
// and needs ResetEconomyTables.
std::uint64_t Stamp(const Global& g) {
  auto mix = [](std::uint64_t h, std::uint64_t v) { return (h ^ v) * 1099511628211ULL; };
  std::uint64_t h = 14695981039346656037ULL;
  for (const DataGrid* grid : {&g.ResourceRawG, &g.BuildingInfG, &g.IndustryRawG, &g.ClassRawDataG,
                               &g.QuestInfG, &g.TechRawDataG}) {
    h = mix(h, reinterpret_cast<std::uintptr_t>(grid->cells.data()));
    h = mix(h, grid->cells.size());
  }
  for (int n : {g.ResourceIndexNumberV, g.BuildingNumberV, g.IndustryIndexNumberV, g.ClassNumberV,
                g.QuestNumberV, g.TechNumberV, g.CountryNumberV})
    h = mix(h, static_cast<std::uint64_t>(n));
  h = mix(h, g.PeriodL.size());
  h = mix(h, g.LandmarkL.size());
  h = mix(h, reinterpret_cast<std::uintptr_t>(g.OrvaneGameInforG.rows.data()));
  return h;
}

// Slots count from 1 in the field names: slot 2 reads NeedResource2 and NeedCoefficient2.
Need ReadNeed(const Field& f, int rec, int slot) {
  Need n;
  std::string s = std::to_string(slot);
  n.resource = f.text(rec, "NeedResource" + s);
  n.coefficient = f.number(rec, "NeedCoefficient" + s);
  return n;
}

void Build(Global& g, Tables& t) {
  t = Tables{};
  // The eras go in first because the resource and industry records below look up their period in
  // them.
  for (std::size_t i = 0; i < g.PeriodL.size(); ++i) t.eraByName.emplace(g.PeriodL[i], static_cast<int>(i));

  Field res{g.ResourceItemL, g.ResourceRawG};
  for (int r = 0, n = Count(g.ResourceIndexNumberV, g.ResourceRawG); r < n; ++r) {
    ResourceRec rec;
    rec.Index = res.text(r, "Index");
    rec.Kind1 = res.text(r, "Kind1");
    rec.Kind2 = res.text(r, "Kind2");
    const eng::Cell& period = res.cell(r, "Period");
    // The period is -1 both for a resource without one and for an unknown era name. This flag
    // tells the two apart.
    rec.periodNone = period == -1.0;
    rec.period = t.era(period.text());
    double pk = res.number(r, "ProductKey");
    // Only whole levels 0 to 5 count: 3 stays 3, while 2.5 or 7 becomes -1.
    rec.productKey = (pk >= 0 && pk <= 5 && pk == std::floor(pk)) ? static_cast<int>(pk) : -1;
    rec.value = res.number(r, "Value");
    t.resourceByIndex.emplace(rec.Index, r);  // the lowest record keeps the name
    t.resourceByKind1.emplace(rec.Kind1, r);
    t.resources.push_back(std::move(rec));
  }

  Field bld{g.BuildingItemL, g.BuildingInfG};
  for (int r = 0, n = Count(g.BuildingNumberV, g.BuildingInfG); r < n; ++r) {
    BuildingRec rec;
    rec.Index = bld.text(r, "Index");
    rec.landmark = bld.cell(r, "Landmark") == 1.0;
    rec.landmarkSlot = StockPos(g.LandmarkL, rec.Index);
    rec.IncreaseResource = bld.text(r, "IncreaseResource");
    rec.IncreaseResourceCoefficient = bld.number(r, "IncreaseResourceCoefficient");
    rec.Industry = bld.number(r, "Industry");
    rec.TradeVolume = bld.number(r, "TradeVolume");
    for (int s = 0; s < 4; ++s) rec.need[s] = ReadNeed(bld, r, s + 1);
    const eng::Cell& level = bld.cell(r, "CitizenLevel");
    // Text that is not a number is treated like -1, so no citizen level is needed.
    rec.CitizenLevel = level == -1.0 || !level.isNumber() ? -1 : level.number();
    rec.CitizenNumber = bld.number(r, "CitizenNumber");
    rec.Color = bld.number(r, "Color");
    rec.Explanation = bld.text(r, "Explanation");
    t.buildingByIndex.emplace(rec.Index, r);
    t.buildings.push_back(std::move(rec));
  }

  Field ind{g.IndustryItemL, g.IndustryRawG};
  for (int r = 0, n = Count(g.IndustryIndexNumberV, g.IndustryRawG); r < n; ++r) {
    IndustryRec rec;
    rec.Index = ind.text(r, "Index");
    rec.period = t.era(ind.text(r, "Period"));
    for (int s = 0; s < 3; ++s) rec.need[s] = ReadNeed(ind, r, s + 1);
    rec.IncreaseResource = ind.text(r, "IncreaseResource");
    rec.IncreaseResourceCoefficient = ind.number(r, "IncreaseResourceCoefficient");
    // Several recipes may share an Index. The vector keeps them all in file order, and this index
    // leads to the first.
    t.industryFirst.emplace(rec.Index, r);
    t.industries.push_back(std::move(rec));
  }

  Field cls{g.ClassItemL, g.ClassRawDataG};
  for (int r = 0, n = Count(g.ClassNumberV, g.ClassRawDataG); r < n; ++r) {
    ClassRec c;
    c.Index = cls.text(r, "Index");
    c.Name = cls.text(r, "Name");
    c.UnitClass = cls.text(r, "UnitClass");
    c.Specialty = cls.text(r, "Specialty");
    c.Skill = cls.text(r, "Skill");
    c.Direct = cls.text(r, "Direct");
    c.DrawClass = cls.text(r, "DrawClass");
    c.DrawX = cls.number(r, "DrawX");
    c.DrawY = cls.number(r, "DrawY");
    c.LSDrawSame = cls.number(r, "LSDrawSame");
    c.BasicSpeed = cls.number(r, "BasicSpeed");
    c.Maneuverability = cls.number(r, "Maneuverability");
    c.Hp = cls.number(r, "Hp");
    c.PhysicalShortDamage = cls.number(r, "PhysicalShortDamage");
    c.PhysicalLongDamage = cls.number(r, "PhysicalLongDamage");
    c.Range = cls.number(r, "Range");
    c.Increase = cls.number(r, "Increase");
    c.AdvantageTile1 = cls.number(r, "AdvantageTile1");
    c.AdvantageTile2 = cls.number(r, "AdvantageTile2");
    c.Reason = cls.number(r, "Reason");
    c.Emotion = cls.number(r, "Emotion");
    c.Idea = cls.number(r, "Idea");
    c.Sense = cls.number(r, "Sense");
    for (int s = 0; s < 3; ++s) c.need[s] = ReadNeed(cls, r, s + 1);
    t.classByIndex.emplace(c.Index, r);
    t.classes.push_back(std::move(c));
  }

  Field q{g.QuestItemL, g.QuestInfG};
  // One entry is pushed per record, so the position in questKind is the quest's record number.
  for (int r = 0, n = Count(g.QuestNumberV, g.QuestInfG); r < n; ++r)
    t.questKind.push_back(static_cast<int>(q.number(r, "QuestKind")));

  Field tech{g.TechItemL, g.TechRawDataG};
  for (int r = 0, n = Count(g.TechNumberV, g.TechRawDataG); r < n; ++r)
    if (tech.text(r, "Index") == "Road") { t.roadTech = r; break; }

  const CountryTable& table = g.OrvaneGameInforG;
  // Rows run from 0 to CountryNumberV inclusive, hence the + 1, but never past the end of the
  // table.
  t.adjacency.resize(static_cast<std::size_t>(std::max(0, std::min(g.CountryNumberV + 1, table.size()))));
  for (std::size_t r = 0; r < t.adjacency.size(); ++r) {
    for (const std::string& n : table[static_cast<int>(r)].ONeighbouringL) {
      // A neighbour that is not found is stored as -1 rather than dropped, so positions still
      // match ONeighbouringL.
      t.adjacency[r].push_back(table.find(n, g.CountryNumberV));
    }
  }

  t.stamp = Stamp(g);
}

}  // namespace

Tables& EconomyTables(Global& g) {
  // A pinned cache is returned unchecked. TablesPin holds a reference to it, and replacing it in
  // mid-pass could leave that reference dangling.
  if (g.Economy.EconomyTablesCache && g.Economy.EconomyTablesCache->pinned > 0) return *g.Economy.EconomyTablesCache;
  std::uint64_t stamp = Stamp(g);
  if (!g.Economy.EconomyTablesCache || g.Economy.EconomyTablesCache->stamp != stamp) {
    // A rebuild makes a new object, so the scratch starts empty and references from earlier calls
    // should not be kept across it.
    auto t = std::make_shared<Tables>();
    Build(g, *t);
    g.Economy.EconomyTablesCache = std::move(t);
  }
  return *g.Economy.EconomyTablesCache;
}

// Must not be called while a TablesPin is alive, because the pin still uses its reference when it
// is destroyed.
void ResetEconomyTables(Global& g) { g.Economy.EconomyTablesCache.reset(); }

int FindCountryRow(Global& g, std::string_view name) {
  return g.OrvaneGameInforG.find(name, g.CountryNumberV);
}

}  // namespace econ
