/*
 * Works out the numbers and choices of an adventure without touching any room object. The
 * functions take the Global block and, where chance enters, a random source from the caller.
 * Monsters and the king get their figures from one stat formula. ChestDraws, DoorSetUp and
 * DropToken write to g.Adventure, while the rest only read or compute. DoorSetUp has to run before
 * InTopic can judge a colour.
 */
#include "adventure/adventure_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/adventure_block.h"
#include "data/country_table.h"
#include "data/data_files.h"
#include "data/global.h"
#include "engine/random.h"

namespace adv {

// A player country without a row counts as holding no lands.
int LandCount(const Global& g) {
  const int me = g.countryRow(g.MyCountryV);
  return me >= 0 ? static_cast<int>(g.OrvaneGameInforG[me].OcupationCountriesL.size()) : 0;
}

KingStats KingNow(const Global& g) {
  return MainKingFinalStatSc(g, g.Adventure.MainKingLvV, g.Adventure.StrengthV, g.Adventure.IntellectV, g.Adventure.PerceptionV, g.Adventure.EnduranceV,
                             g.Adventure.SpeedV, g.Adventure.CharismaV, g.Adventure.LuckV);
}

int ItemRecord(const Global& g, std::string_view index) {
  if (index == kNone) return -1;
  return IDFindSc(index, g.ItemsItemL, g.ItemsRawDataG, g.ItemsNumberV);
}

int ResourceRecord(const Global& g, std::string_view index) {
  if (index == kNone || ItemRecord(g, index) >= 0) return -1;
  return IDFindSc(index, g.ResourceItemL, g.ResourceRawG, g.ResourceIndexNumberV);
}

bool ItemFitsSlot(const Global& g, std::string_view index, std::string_view slot) {
  const int id = ItemRecord(g, index);
  if (id < 0) return false;
  const std::string& kind = FIndVariableSc("Kind", g.ItemsItemL, g.ItemsRawDataG, id).text();
  if (slot == "RightHand") return kind == "Dagger";
  if (slot == "Chest") return kind == "Clothes" || kind == "Leather Armor";
  return false;
}

// 10 lands give a level from 10 to 15, and no lands give 0.
double AdventureLevel(int lands, eng::Random& r) { return std::ceil(lands * r.range(1, 1.5)); }

// About one draw in ten looks through items, the others through resources. Each draw walks the
// records from number 6 on, and every record passed over appends "-1", so one draw can add many
// entries. The walk stops at its first find, or at the table's end with none. An item above
// AdventureLvV counts as passed over even when the roll hits.
void ChestDraws(Global& g, eng::Random& r) {
  for (int draw = 0; draw < 18; ++draw) {
    const bool items = r.range(0, 2) > 1.8;
    const NameList& fields = items ? g.ItemsItemL : g.ResourceItemL;
    const DataGrid& grid = items ? g.ItemsRawDataG : g.ResourceRawG;
    const int count = items ? g.ItemsNumberV : g.ResourceIndexNumberV;
    for (int j = 6; j < count; ++j) {
      const bool hit = r.unit() > 0.6;
      if (hit) {
        const std::string& index = FIndVariableSc("Index", fields, grid, j).text();
        if (!items) {
          g.Adventure.ChestIndexL.push_back(index);
          break;
        }
        if (g.Adventure.AdventureLvV >= FIndVariableSc("Lv", fields, grid, j).number()) {
          g.Adventure.ChestIndexL.push_back(index);
          break;
        }
      }
      g.Adventure.ChestIndexL.push_back("-1");
    }
  }
}

int MonsterCount(eng::Random& r) {
  static constexpr int kCounts[] = {3, 3, 3, 2, 2, 1};
  return kCounts[r.integer(0, 5)];
}

MonsterRecord MakeMonster(const Global& g, eng::Random& r, int placed) {
  MonsterRecord m;
  const double T = g.TurnNumberV, L = LandCount(g), N = placed;
  const double u = r.range(1, 1.5);
  // The last factor falls as placed rises: 4 - N is raised to 1.5, so placed must not exceed 4.
  // With turn 100, one land and u = 1 the bracket is 15.5, giving level 81 for placed 1 and level
  // 16 for placed 3.
  m.MonLvV = std::ceil((std::sqrt(T) + std::pow(L, 0.3) / 2 + 5) * u * std::pow(4 - N, 1.5));
  const double share = g.CountryNumberV > 0 ? L / g.CountryNumberV * 31 : 0;
  // The share of lands held moves the pick along records 0 to 31, with a spread from 5 below to 3
  // above. The zero test avoids dividing by an empty country count.
  m.MonID = static_cast<int>(std::lround(share) + r.integer(-5, 3));
  m.MonID = std::clamp(m.MonID, 0, 31);
  const int last = std::max(0, g.MonstersNumberV - 1);
  // The stat lookups use this index, which stays within a shorter monster table, while the record
  // keeps MonID.
  const int id = std::min(m.MonID, last);
  auto stat = [&](const char* name) {
    return FIndVariableSc(name, g.MonstersItemL, g.MonstersRawDataG, id).number();
  };
  m.MonExpV = lv_expSC("exp", m.MonLvV);
  const KingStats s = MainKingFinalStatSc(g, m.MonLvV, stat("Strength"), stat("Intellect"), stat("Perception"),
                                          stat("Endurance"), stat("Speed"), stat("Charisma"), stat("Luck"));
  m.MaxHpV = s.FinalMaxHpV;
  m.MonAttackV = s.FinalPhysicalAttackV;
  m.MonDefenceV = s.FinalPhysicalDefenceV;
  return m;
}

void DoorSetUp(Global& g, eng::Random& r) {
  AdventureBlock& a = g.Adventure;
  a.DoorRGBColorL = {Abgr(255, 0, 0), Abgr(0, 255, 0), Abgr(0, 0, 255)};
  a.DoorCMYColorL = {Abgr(0, 255, 255), Abgr(255, 0, 255), Abgr(255, 255, 0)};
  a.DoorColorL.clear();
  const bool rgb = r.integer(0, 1) == 0;
  a.DoorTopicV = rgb ? "RGB" : "CMY";
  const auto& topic = rgb ? a.DoorRGBColorL : a.DoorCMYColorL;
  const auto& other = rgb ? a.DoorCMYColorL : a.DoorRGBColorL;
  // Repeated picks are dropped until two different topic colours are in. The limit on tries makes
  // sure the loop ends.
  for (int tries = 0; tries < 1000 && a.DoorColorL.size() < 2; ++tries) {
    const std::uint32_t c = *r.pick(topic);
    if (std::find(a.DoorColorL.begin(), a.DoorColorL.end(), c) == a.DoorColorL.end()) a.DoorColorL.push_back(c);
  }
  a.DoorColorL.push_back(*r.pick(other));
  // The colour from the other set was added last, so without the shuffle its place would give it
  // away.
  r.shuffle(a.DoorColorL);
}

bool InTopic(const Global& g, std::uint32_t colour) {
  const AdventureBlock& a = g.Adventure;
  const auto& topic = a.DoorTopicV == "RGB" ? a.DoorRGBColorL : a.DoorCMYColorL;
  return std::find(topic.begin(), topic.end(), colour) != topic.end();
}

Fling MouseSpeedSc(const std::vector<double>& xs, const std::vector<double>& ys) {
  Fling f;
  if (xs.empty() || ys.empty()) return f;
  // Five samples span four frame steps; the divisor of five is the game's.
  const double vx = (xs.back() - xs.front()) / 5, vy = (ys.back() - ys.front()) / 5;
  // Screen y grows downwards, so vy is negated to make up 90 degrees. A move of 10 right and 10 up
  // gives vx 2, vy -2, an angle of 45 and a speed of about 2.83.
  f.MoveAngleV = std::atan2(0.0 - vy, vx) * 180 / std::numbers::pi;
  f.MovingSpeedV = std::sqrt(vx * vx + vy * vy);
  f.MovingKey = f.MovingSpeedV > 0;
  return f;
}

int BagCellAt(double x, double y) {
  // Rounding down, not towards zero, keeps a point just left of or above the grid out of cell 0.
  // The point (100, 300) gives column 2, row 1 and so cell 10, whose token rests at (112, 311).
  const double c = std::floor((x - 11) / 40), r = std::floor((y - 246) / 40);
  if (c < 0 || c > 7 || r < 0 || r > 4) return -1;
  return static_cast<int>(8 * r + c);
}

double BagRestX(int slot) { return 32 + 40 * (slot % 8); }
double BagRestY(int slot) { return 271 + 40 * (slot / 8); }

// A slot under the token is tried before the cell, and a refused slot does not fall through to the
// bag. A worn token's slot must be emptied by the caller before the drop, since fromSlot is
// written here only when the token goes back. A bag cell keeps its index until the move succeeds,
// so going back needs no write for it, and a drop on its own cell counts as Back.
DropResult DropToken(Global& g, const std::string& index, int fromCell, const std::string& fromSlot,
                     const std::string& overSlot, int cell) {
  auto back = [&] {
    if (!fromSlot.empty()) g.Adventure.EquipIndexV[fromSlot] = index;
    return DropResult::Back;
  };
  if (!overSlot.empty()) {
    if (g.Adventure.EquipIndexV[overSlot] != kNone || !ItemFitsSlot(g, index, overSlot)) return back();
    g.Adventure.EquipIndexV[overSlot] = index;
    if (fromSlot.empty() && fromCell >= 0) g.Adventure.MainItemsBagL[fromCell] = "-1";
    return DropResult::Wear;
  }
  if (cell < 0 || cell >= static_cast<int>(g.Adventure.MainItemsBagL.size()) || g.Adventure.MainItemsBagL[cell] != kNone) return back();
  if (fromSlot.empty() && fromCell >= 0) g.Adventure.MainItemsBagL[fromCell] = "-1";
  g.Adventure.MainItemsBagL[cell] = index;
  return DropResult::Bag;
}

}  // namespace adv
