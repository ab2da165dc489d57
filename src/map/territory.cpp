#include "map/territory.h"

#include <algorithm>
#include <string>

#include "data/realm.h"
#include "engine/same_text.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "economy/quest_amount.h"
#include "data/tech_services.h"

namespace {

using econ::Tables;

int Rows(const Global& g) { return std::clamp(g.CountryNumberV, 0, g.OrvaneGameInforG.size()); }

// Step 1: every row without a colour code (the monsters' row too) draws one
// of three colour digits, unique over all rows. True when one was drawn.
bool ColourCodes(Global& g, eng::Random& rng, Tables::Scratch& s) {
  CountryTable& T = g.OrvaneGameInforG;
  const int last = std::min(g.CountryNumberV, T.size() - 1);
  const std::int64_t colours = static_cast<std::int64_t>(g.ColorList.size());
  const std::int64_t codes = colours * colours * colours;
  s.codeUsed.assign(static_cast<std::size_t>(std::max<std::int64_t>(colours, 1) * 111 + 1000), 0);
  std::int64_t used = 0;
  bool drew = false;
  for (int r = 0; r <= last; ++r) {
    double c = T[r].CountryColorV;
    if (c >= 0 && c < static_cast<double>(s.codeUsed.size()) && !s.codeUsed[static_cast<std::size_t>(c)]) {
      s.codeUsed[static_cast<std::size_t>(c)] = 1;
      ++used;
    }
  }
  for (int r = 0; r <= last; ++r) {
    if (T[r].CountryColorV != -1) continue;
    // More rows than codes would draw for ever: the rows left keep -1.
    if (used >= codes) return drew;
    for (;;) {
      std::int64_t d0 = rng.integer(0, colours - 1);
      std::int64_t d1 = rng.integer(0, colours - 1);
      std::int64_t d2 = rng.integer(0, colours - 1);
      std::int64_t code = d0 + 10 * d1 + 100 * d2;
      if (s.codeUsed[static_cast<std::size_t>(code)]) continue;
      s.codeUsed[static_cast<std::size_t>(code)] = 1;
      ++used;
      T[r].CountryColorV = static_cast<double>(code);
      drew = true;
      break;
    }
  }
  return drew;
}

// Step 2: a land whose ruler is ruled by another moves one step up the
// chain. True when one moved.
bool CapitalChains(Global& g) {
  CountryTable& T = g.OrvaneGameInforG;
  bool moved = false;
  for (int r = 0, n = Rows(g); r < n; ++r) {
    CountryRow& row = T[r];
    if (IsCapital(row)) continue;
    int o = econ::FindCountryRow(g, row.CapitalCountryV);
    if (o < 0) continue;
    if (T[o].CapitalCountryV != T[o].CountryNameV) {
      row.CapitalCountryV = T[o].CapitalCountryV;
      moved = true;
    }
  }
  return moved;
}

int NewEpoch(Tables::Scratch& s) {
  if (++s.epoch == 0x3fffffff) {
    std::fill(s.neighbourMark.begin(), s.neighbourMark.end(), 0);
    std::fill(s.expanded.begin(), s.expanded.end(), 0);
    std::fill(s.listMark.begin(), s.listMark.end(), 0);
    s.epoch = 1;
  }
  return s.epoch;
}

// Rows of a land's fixed adjacency, from the cache when it matches the row.
template <class F>
void ForAdjacent(Global& g, const Tables& t, int row, F&& f) {
  const NameList& names = g.OrvaneGameInforG[row].ONeighbouringL;
  const bool cached = static_cast<std::size_t>(row) < t.adjacency.size() &&
                      t.adjacency[static_cast<std::size_t>(row)].size() == names.size();
  for (std::size_t i = 0; i < names.size(); ++i)
    f(names[i], cached ? t.adjacency[static_cast<std::size_t>(row)][i] : econ::FindCountryRow(g, names[i]));
}

// Writes NAME at position I of LIST, reusing the text already there: a list
// rebuilt with the names it held before allocates nothing.
void Put(NameList& list, std::size_t i, const std::string& name) {
  if (i < list.size()) {
    list[i] = name;
  } else {
    list.push_back(name);
  }
}

// Step 3: each capital's empire by a flood fill over its own lands. Both
// lists are rewritten in place and cut to their new length at the end.
void Empires(Global& g, Tables& t) {
  CountryTable& T = g.OrvaneGameInforG;
  Tables::Scratch& s = t.scratch;
  const int n = Rows(g);
  const std::size_t size = static_cast<std::size_t>(T.size());
  s.ownerRow.assign(size, -1);
  s.memberOf.assign(size, -1);
  s.wasCapital.assign(size, 0);
  s.neighbourMark.resize(size, 0);
  s.expanded.resize(size, 0);
  s.listMark.resize(size, 0);
  s.playerMark.resize(size, 0);
  s.capitalNeighbourRows.resize(size);
  for (int r = 0; r < n; ++r) s.ownerRow[static_cast<std::size_t>(r)] = econ::FindCountryRow(g, T[r].CapitalCountryV);

  for (int cap = 0; cap < n; ++cap) {
    CountryRow& C = T[cap];
    if (!IsCapital(C)) continue;
    s.wasCapital[static_cast<std::size_t>(cap)] = 1;
    const int epoch = NewEpoch(s);
    NameList& NL = C.NeighbouringL;
    NameList& OL = C.OcupationCountriesL;
    std::size_t neighbours = 0, lands = 0;
    s.neighbourRows.clear();
    ForAdjacent(g, t, cap, [&](const std::string& name, int r) {
      Put(NL, neighbours++, name);
      s.neighbourRows.push_back(r);
      if (r >= 0) s.neighbourMark[static_cast<std::size_t>(r)] = epoch;
    });
    Put(OL, lands++, C.CountryNameV);
    s.memberOf[static_cast<std::size_t>(cap)] = cap;

    std::size_t previous = static_cast<std::size_t>(-1);
    for (;;) {
      const std::size_t noted = neighbours;
      if (noted == previous) break;
      previous = noted;
      for (std::size_t i = 0; i < noted; ++i) {
        const int r = s.neighbourRows[i];
        if (r < 0 || s.ownerRow[static_cast<std::size_t>(r)] != cap) continue;
        // A land met before added everything it can add; meeting it again changes nothing.
        if (s.expanded[static_cast<std::size_t>(r)] == epoch) continue;
        s.expanded[static_cast<std::size_t>(r)] = epoch;
        if (s.memberOf[static_cast<std::size_t>(r)] != cap) {
          Put(OL, lands++, T[r].CountryNameV);
          s.memberOf[static_cast<std::size_t>(r)] = cap;
        }
        ForAdjacent(g, t, r, [&](const std::string& name, int nr) {
          if (nr >= 0) {
            if (s.neighbourMark[static_cast<std::size_t>(nr)] == epoch) return;
            s.neighbourMark[static_cast<std::size_t>(nr)] = epoch;
          } else if (name == kNone || std::find(NL.begin(), NL.begin() + static_cast<std::ptrdiff_t>(neighbours),
                                                name) != NL.begin() + static_cast<std::ptrdiff_t>(neighbours)) {
            return;
          }
          Put(NL, neighbours++, name);
          s.neighbourRows.push_back(nr);
        });
      }
    }
    NL.resize(neighbours);
    OL.resize(lands);
    s.capitalNeighbourRows[static_cast<std::size_t>(cap)].assign(s.neighbourRows.begin(), s.neighbourRows.end());
  }
}

// Step 4: secession of cut-off lands, and each capital's border flag. True
// when a land seceded.
bool Secession(Global& g, Tables& t, bool live) {
  CountryTable& T = g.OrvaneGameInforG;
  Tables::Scratch& s = t.scratch;
  const int n = Rows(g);
  const int epoch = NewEpoch(s);
  const int player = econ::FindCountryRow(g, g.MyCountryV);
  bool seceded = false;
  if (player >= 0)
    for (const std::string& land : T[player].OcupationCountriesL) {
      int r = econ::FindCountryRow(g, land);
      if (r >= 0) s.playerMark[static_cast<std::size_t>(r)] = epoch;
    }
  for (int r = 0; r < n; ++r) {
    CountryRow& L = T[r];
    if (!IsCapital(L)) {
      const int o = econ::FindCountryRow(g, L.CapitalCountryV);
      bool held;
      if (o < 0) {
        held = false;
      } else if (s.wasCapital[static_cast<std::size_t>(o)]) {
        held = s.memberOf[static_cast<std::size_t>(r)] == o;
      } else {
        // A ruler further up a chain: its last list.
        held = econ::InList(T[o].OcupationCountriesL, L.CountryNameV);
      }
      if (held) continue;
      if (live && o >= 0) tech::TechMoveSc(g, T[o].CountryNameV, L.CountryNameV);
      L.CapitalCountryV = L.CountryNameV;
      L.CountryColorV = -1;
      // It rules itself from now on: its lists are those of a capital with
      // no land of its own, not whatever it held when it last ruled.
      L.OcupationCountriesL.assign(1, L.CountryNameV);
      L.NeighbouringL = L.ONeighbouringL;
      seceded = true;
    } else if (live) {
      double flag = 0;
      // The rows of its neighbours were found while its empire was built.
      const std::vector<int>& rows = s.capitalNeighbourRows[static_cast<std::size_t>(r)];
      const bool known = s.wasCapital[static_cast<std::size_t>(r)] && rows.size() == L.NeighbouringL.size();
      for (std::size_t i = 0; i < L.NeighbouringL.size(); ++i) {
        const int nr = known ? rows[i] : econ::FindCountryRow(g, L.NeighbouringL[i]);
        if (nr >= 0 && s.playerMark[static_cast<std::size_t>(nr)] == epoch) {
          flag = 1;
          break;
        }
      }
      L.MyNeighbouringCountryKey = flag;
    }
  }
  return seceded;
}

// The rows the pass reads or writes: colours up to the monsters' row, the
// rest up to the country count.
int PassRows(const Global& g) {
  return std::max(Rows(g), std::min(g.CountryNumberV, g.OrvaneGameInforG.size() - 1) + 1);
}

// Whether the table is as the last settled pass left it (see
// Tables::Scratch::Territory); NOTE records it as such instead. The rows are
// compared only when the table's change count moved since they were (or
// the table asks for its changes to be checked).
bool Settled(const Global& g, Tables::Scratch::Territory& s, bool note) {
  const CountryTable& T = g.OrvaneGameInforG;
  const int rows = PassRows(g), last = std::min(g.CountryNumberV, T.size() - 1);
  if (note) {
    s.rows = Rows(g);
    s.last = last;
    s.gameStart = g.GameStartKey;
    s.colours = g.ColorList.size();
    s.index = T.indexGeneration();
    s.player = g.MyCountryV;
    s.row.resize(static_cast<std::size_t>(std::max(rows, 0)));
    s.table = &T;
    s.changes = T.changes();
  } else if (!s.settled || s.rows != Rows(g) || s.last != last || s.gameStart != g.GameStartKey ||
             s.colours != g.ColorList.size() || s.index != T.indexGeneration() || s.player != g.MyCountryV ||
             s.row.size() != static_cast<std::size_t>(std::max(rows, 0))) {
    return false;
  }
  if (note) {
    for (int r = 0; r < rows; ++r) {
      const CountryRow& C = T[r];
      Tables::Scratch::TerritoryRow& k = s.row[static_cast<std::size_t>(r)];
      k.capital = C.CapitalCountryV;
      k.colour = C.CountryColorV;
      k.border = C.MyNeighbouringCountryKey;
      k.lands = C.OcupationCountriesL.size();
      k.neighbours = C.NeighbouringL.size();
      k.adjacent = C.ONeighbouringL.size();
    }
  } else if (const bool counted = s.table == &T && s.changes == T.changes(); !counted || T.checkChanges()) {
    // Asked in every frame of the computer half: the cheap numbers first.
    for (int r = 0; r < rows; ++r) {
      const CountryRow& C = T[r];
      const Tables::Scratch::TerritoryRow& k = s.row[static_cast<std::size_t>(r)];
      const char* field = nullptr;
      if (k.colour != C.CountryColorV) field = "CountryColorV";
      else if (k.border != C.MyNeighbouringCountryKey) field = "MyNeighbouringCountryKey";
      else if (k.lands != C.OcupationCountriesL.size()) field = "OcupationCountriesL";
      else if (k.neighbours != C.NeighbouringL.size()) field = "NeighbouringL";
      else if (k.adjacent != C.ONeighbouringL.size()) field = "ONeighbouringL";
      else if (!eng::SameText(k.capital, C.CapitalCountryV)) field = "CapitalCountryV";
      else continue;
      if (counted) T.failChange("the territory pass", r, field);
      return false;
    }
    s.table = &T;
    s.changes = T.changes();
  }
  s.settled = true;
  return true;
}

void Territory(Global& g, eng::Random& rng, bool live) {
  econ::TablesPin pin(g);
  Tables& t = pin.tables();
  Tables::Scratch::Territory& seen = t.scratch.territory;
  // Its inputs change only when a land changes hands: a pass over the same
  // table would draw nothing and write what is there.
  if (live && Settled(g, seen, false)) return;
  bool changed = false;
  if (g.GameStartKey == 1) changed = ColourCodes(g, rng, t.scratch);
  changed = CapitalChains(g) || changed;
  Empires(g, t);
  changed = Secession(g, t, live) || changed;
  // Rulers, colours, realms, neighbours and border flags were written.
  g.OrvaneGameInforG.noteChanged();
  // A pass that changed none of its inputs made what the next would make.
  if (live && !changed) {
    Settled(g, seen, true);
  } else {
    seen.settled = false;
  }
}

// Loops A and B: the generals an empire can field, in the player's order.
void Generals(Global& g) {
  CountryTable& T = g.OrvaneGameInforG;
  for (int cap = 0, n = Rows(g); cap < n; ++cap) {
    CountryRow& C = T[cap];
    if (!IsCapital(C)) continue;
    NameList& U = C.UnitsL;
    if (!econ::InList(U, C.CountryNameV)) U.push_back(C.CountryNameV);
    const NameList& OL = C.OcupationCountriesL;
    U.erase(std::remove_if(U.begin(), U.end(), [&](const std::string& u) { return !econ::InList(OL, u); }), U.end());
    for (const std::string& land : OL) {
      if (econ::InList(U, land)) continue;
      int lr = econ::FindCountryRow(g, land);
      if (land == C.CountryNameV || (lr >= 0 && T[lr].UnitV >= 0)) U.push_back(land);
    }
  }
  for (int cap = 0, n = Rows(g); cap < n; ++cap) {
    CountryRow& C = T[cap];
    if (!IsCapital(C)) continue;
    NameList& O = C.UnitsOrderL;
    O.erase(std::remove_if(O.begin(), O.end(), [&](const std::string& u) { return !econ::InList(C.UnitsL, u); }), O.end());
    for (const std::string& u : C.UnitsL)
      if (!econ::InList(O, u)) O.push_back(u);
    C.UnitsL = O;
    C.UnitsOrderBattleL = O;
  }
}

}  // namespace

void EconomyPassSc(Global& g, eng::Random& rng) {
  CountryTable& T = g.OrvaneGameInforG;
  econ::TablesPin pin(g);
  const econ::Tables& t = pin.tables();
  const int n = Rows(g);
  econ::EconomyContext c;
  Generals(g);

  // Production and industries of every capital.
  for (int cap = 0; cap < n; ++cap) {
    CountryRow& C = T[cap];
    if (!IsCapital(C)) continue;
    const int lands = static_cast<int>(C.OcupationCountriesL.size());
    if (C.CountryNameV != g.MyCountryV) {
      // A computer country's free delivery of one basic resource.
      econ::QuestAmount q;
      q.QuestKindV = 0;
      q.OcupationCountriesLC = lands;
      econ::QuestHowMuchSc(g, rng, q, -1);
      const int rec = static_cast<int>(q.QuestResourceID);
      if (rec >= 0 && rec < static_cast<int>(t.resources.size())) {
        const double m = q.QuestResourceV;
        const double amount = m < 8 ? m * m * m : m * m * 8;
        econ::AddResourceSc(t.resources[static_cast<std::size_t>(rec)].Index, amount, C.ResourceL, C.ResourceIndexL,
                            C.ResourceRateL);
      }
    }
    c.load(g, cap);
    c.PopulationV = econ::GetPopulationSc(g, c, cap);
    C.ProductsIndexL.clear();
    econ::MyGetResourceSc(g, c, cap, C.ResourceL, C.ResourceIndexL, C.ResourceRateL);
    c.BuildingIndustryRateV = econ::GetBuildingValueSc(g, c, "Industry");
    c.AIKey = C.CountryNameV == g.MyCountryV ? 0 : 1;
    econ::IndustryGetResourceSc(g, c, C.ResourceL, C.ResourceIndexL, C.ResourceRateL);
  }

  // People, troops and will of every capital.
  for (int cap = 0; cap < n; ++cap) {
    CountryRow& C = T[cap];
    if (!IsCapital(C)) continue;
    c.load(g, cap);
    c.AIKey = C.CountryNameV == g.MyCountryV ? 0 : 1;
    // Nothing here reads the class sheet: it is not filled.
    econ::GetTroopsSc(g, c, cap, econ::Source::Turn, econ::Mode::GetTroop, C.ResourceL, C.ResourceIndexL,
                      C.ResourceRateL, econ::Sheet::Skip);
    c.WillV = C.WillV;
    econ::WillPlusSc(g, c, "Auto", "Give", C.CountryNameV);
    C.WillV = c.WillV;
  }
}

void MapSystemStepSc(Global& g, eng::Random& rng) {
  Territory(g, rng, true);
  if (g.Map.MyOcupationKey == 0 && g.Turn.TurnStartKey == 1) EconomyPassSc(g, rng);
}

void SaveStartMapSystemStepSc(Global& g, eng::Random& rng) {
  Territory(g, rng, false);
  if (g.Turn.TurnStartKey == 1) g.Turn.TurnStartKey = 0;
}
