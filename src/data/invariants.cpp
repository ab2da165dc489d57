/*
 * Checks the shared state without changing it and stops at the first fault. The turn number and
 * will come first, then each country row in table order. A row's fault comes back as text and gets
 * the country's name in front, while an empty string at either level means nothing was found.
 */
#include "data/invariants.h"

#include <cmath>
#include <variant>

namespace {

bool Finite(const NumberList& l) {
  for (double v : l)
    if (!std::isfinite(v)) return false;
  return true;
}

// NaN passes here, because NaN < 0 is false; RowFault therefore looks for non-finite numbers
// first.
bool NonNegative(const NumberList& l) {
  for (double v : l)
    if (v < 0) return false;
  return true;
}

std::string RowFault(const CountryRow& c) {
  CountryRow& row = const_cast<CountryRow&>(c);  // field() hands out pointers; nothing is written
  for (int f = 0; f < kCountryFields; ++f) {
    auto field = row.field(f);
    // The variant holds a pointer to the field, hence the double dereference. Fields that are
    // neither a number nor a number list match neither test and are skipped.
    if (auto* d = std::get_if<double*>(&field); d && !std::isfinite(**d))
      return std::string(CountryFieldName(f)) + " is not finite";
    if (auto* l = std::get_if<NumberList*>(&field); l && !Finite(**l))
      return std::string(CountryFieldName(f)) + " holds a non-finite number";
  }
  struct Amount {
    const char* name;
    double v;
  } const amounts[] = {{"PeopleV", c.PeopleV},
                       {"PeopleMaxV", c.PeopleMaxV},
                       {"LvV", c.LvV},
                       {"CastleLvV", c.CastleLvV},
                       {"ResourceLvV", c.ResourceLvV}};
  for (const auto& a : amounts)
    if (a.v < 0) return std::string(a.name) + " is negative";
  struct Amounts {
    const char* name;
    const NumberList& l;
  } const lists[] = {{"ResourceL", c.ResourceL},
                     {"TroopsL", c.TroopsL},
                     {"TechLvL", c.TechLvL},
                     {"PopulationL", c.PopulationL}};
  for (const auto& a : lists)
    if (!NonNegative(a.l)) return std::string(a.name) + " holds a negative amount";
  // Entries at the same position belong together, so a length mismatch would pair values wrongly
  // or read past an end. Three names in ResourceIndexL with two amounts in ResourceL gives
  // "ResourceL / ResourceIndexL differ in length".
  struct Pair {
    const char* name;
    std::size_t a, b;
  } const pairs[] = {
      {"ResourceL / ResourceIndexL", c.ResourceL.size(), c.ResourceIndexL.size()},
      {"ResourceRateL / ResourceIndexL", c.ResourceRateL.size(), c.ResourceIndexL.size()},
      {"TroopsL / TroopsClassIndexL", c.TroopsL.size(), c.TroopsClassIndexL.size()},
      {"TroopsClassIncreaseRateL / ClassIndexSaveL", c.TroopsClassIncreaseRateL.size(),
       c.ClassIndexSaveL.size()},
      {"TechLvL / TechIndexL", c.TechLvL.size(), c.TechIndexL.size()},
      {"IndustryProductivityL / IndustryIndexL", c.IndustryProductivityL.size(), c.IndustryIndexL.size()},
      {"ResourceGetRateKind1L / ResourceGetKindIndex1L", c.ResourceGetRateKind1L.size(),
       c.ResourceGetKindIndex1L.size()},
      {"ResourceGetRateKind2L / ResourceGetKindIndex2L", c.ResourceGetRateKind2L.size(),
       c.ResourceGetKindIndex2L.size()},
  };
  for (const auto& p : pairs)
    if (p.a != p.b) return std::string(p.name) + " differ in length";
  return "";
}

}  // namespace

std::string BrokenInvariant(const Global& g) {
  if (!std::isfinite(g.TurnNumberV) || g.TurnNumberV < 0)
    return "TurnNumberV is " + std::to_string(g.TurnNumberV);
  // Only finiteness is required, so a negative will passes.
  if (!std::isfinite(g.WillV)) return "WillV is not finite";
  // Both bounds are needed: a record count larger than the table must not index past its last row.
  for (int r = 0; r < g.CountryNumberV && r < g.OrvaneGameInforG.size(); ++r) {
    std::string fault = RowFault(g.OrvaneGameInforG[r]);
    if (!fault.empty()) return g.OrvaneGameInforG[r].CountryNameV + ": " + fault;
  }
  return "";
}
