#pragma once
// The rules of the king and the adventure that need no room: the king's
// figures, which item fits which slot, the chest draws, monster records,
// the door colours, the fling speed and the bag grid of the status board.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/level.h"

struct Global;
namespace eng { class Random; }

namespace adv {

// Number of lands the player holds (field 5 of the player's row).
int LandCount(const Global& g);
// The king's maximum hit points, attack and defence now (level, stats, worn items).
KingStats KingNow(const Global& g);
// Whether item INDEX (an Item.txt "Index") fits slot "RightHand" or "Chest".
bool ItemFitsSlot(const Global& g, std::string_view index, std::string_view slot);
// Item.txt record of INDEX, or -1. Items are looked up before resources
// everywhere, so a shared Index can never be both.
int ItemRecord(const Global& g, std::string_view index);
// Resource.txt record of INDEX when it is no item, or -1.
int ResourceRecord(const Global& g, std::string_view index);

// ceil(LANDS x u), u uniform from 1 to 1.5.
double AdventureLevel(int lands, eng::Random& r);
// The 18 chest draws, appended to g.ChestIndexL.
void ChestDraws(Global& g, eng::Random& r);
// 3, 2 or 1 with chances 1/2, 1/3, 1/6.
int MonsterCount(eng::Random& r);

struct MonsterRecord {
  double MonLvV = 1;
  int MonID = 0;
  double MonExpV = 0, MaxHpV = 1, MonAttackV = 0, MonDefenceV = 0;
};
// A monster of the running adventure: level and record by turn, lands and
// the number placed; figures by the king's formula (worn items included).
MonsterRecord MakeMonster(const Global& g, eng::Random& r, int placed);

// Colours as alpha, blue, green, red from the top byte down.
constexpr std::uint32_t Abgr(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<std::uint32_t>(blue) << 16) |
         (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(red);
}
// Picks the topic and the three shuffled door colours into the block.
void DoorSetUp(Global& g, eng::Random& r);
bool InTopic(const Global& g, std::uint32_t colour);

// The fling from the last five pointer samples (oldest first).
struct Fling {
  double MovingSpeedV = 0, MoveAngleV = 0;
  bool MovingKey = false;
};
Fling MouseSpeedSc(const std::vector<double>& xs, const std::vector<double>& ys);

// Bag grid of the status board: the slot (8 r + c) of the cell holding a
// virtual point, or -1; and the point a token of slot N rests at.
int BagCellAt(double x, double y);
double BagRestX(int slot);
double BagRestY(int slot);

// Where a dropped status-board token goes: onto a slot, into a bag cell,
// or back where it came from.
enum class DropResult { Wear, Bag, Back };
// FROM_SLOT: the worn slot it came from ("" for a bag cell). OVER_SLOT: the
// slot the token overlaps ("" none). CELL: the empty bag cell under the
// pointer, -1 none. The records are changed as the drop says.
DropResult DropToken(Global& g, const std::string& index, int fromCell, const std::string& fromSlot,
                     const std::string& overSlot, int cell);

}  // namespace adv
