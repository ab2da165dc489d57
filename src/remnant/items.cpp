/*
 * Keeps item cards in one flat map, ItemM, whose keys join a prefix, a slot number and a field
 * name, so the bag, compose slots and card groups share the same readers. RemoveItemSc keeps the
 * bag's slots contiguous from 0 to BagC - 1. The rest picks sprites, lays out menu parts, drags a
 * strip sideways and sells ability upgrades for unit cards.
 */
#include "remnant/items.h"

#include <cmath>

namespace remnant {

// Delivered lists follow this order, and RemoveItemSc pairs its cleared values with it by
// position, so both must change together.
const std::array<std::string_view, 10> kItemFields = {
    "Name",           "Lv",          "Element",         "MaxHp",        "PhysicalDamage",
    "MagicDamage",    "PhysicalDefense", "MagicDefense", "Speed",        "AttackRange"};

// Prefix Bag, slot 3 and field Lv give Bag3Lv.
std::string ItemKey(std::string_view prefix, int slot, std::string_view field) {
  std::string key(prefix);
  key += std::to_string(slot);
  key += field;
  return key;
}

const eng::Cell& ItemField(const ItemStore& s, std::string_view prefix, int slot, std::string_view field) {
  static const eng::Cell kEmpty{std::string()};
  // Looks up with find, so reading a missing field gives the empty cell and adds no entry to the
  // map.
  auto at = s.ItemM.find(ItemKey(prefix, slot, field));
  return at == s.ItemM.end() ? kEmpty : at->second;
}

namespace {

std::vector<eng::Cell> Deliver(const ItemStore& s, std::string_view prefix, int card) {
  std::vector<eng::Cell> list;
  for (std::string_view f : kItemFields) list.push_back(ItemField(s, prefix, card, f));
  return list;
}

std::string GroupPrefix(const ItemStore& s) {
  return "Angel" + eng::NumberText(s.OurCardGroupNumberV) + "Bag";
}


}  // namespace

std::vector<eng::Cell> ViewItemDeliverySc(const ItemStore& s, int card) { return Deliver(s, "Bag", card); }
std::vector<eng::Cell> ComposeItemDeliverySc(const ItemStore& s, int card) {
  return Deliver(s, "Compose", card);
}
std::vector<eng::Cell> GroupViewItemDeliverySc(const ItemStore& s, int card) {
  return Deliver(s, GroupPrefix(s), card);
}

// Closes the gap from the bottom up, so each slot is read before it is overwritten. Removing slot
// 1 of 4 copies 2 to 1 and 3 to 2, clears slot 3 and leaves BagC at 3.
void RemoveItemSc(ItemStore& s, int k) {
  if (k < 0 || k >= s.BagC) return;
  const int last = static_cast<int>(s.BagC) - 1;
  for (int i = k; i <= last - 1; ++i)
    for (std::string_view f : kItemFields) s.ItemM[ItemKey("Bag", i, f)] = ItemField(s, "Bag", i + 1, f);
  // The cleared slot keeps no element: 0, as a value nothing sets.
  const eng::Cell cleared[] = {eng::Cell(std::string()), 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0};
  for (std::size_t f = 0; f < kItemFields.size(); ++f) s.ItemM[ItemKey("Bag", last, kItemFields[f])] = cleared[f];
  s.BagC -= 1;
}

double ItemSpriteSc(const ItemStore& s, double element, double level) {
  if (element < 0 || element > 6 || element != std::floor(element)) return -1;
  const std::vector<double>& list = s.ItemSpriteL[static_cast<std::size_t>(element)];
  if (list.empty()) return -1;  // no sprites for the element: none, not a division by zero
  const auto len = static_cast<long long>(list.size());
  // Levels start at 1 and wrap round the list: with 3 sprites, level 5 gives index 1. Level 0
  // gives -1, which the next line turns into the last index, as % keeps the sign.
  long long at = (static_cast<long long>(std::floor(level)) - 1) % len;
  if (at < 0) at += len;
  return list[static_cast<std::size_t>(at)];
}

void GroupSelectionItemCardIndexCardSc(const ItemStore& s, CardFields& card) {
  card.NameV = card.ItemNameV;
  card.LvV = card.ItemLvV;
  card.ElementV = card.ItemElementV;
  card.MaxHpV = card.ItemMaxHpV;
  card.PhysicalDamageV = card.ItemPhysicalDamageV;
  card.MagicDamageV = card.ItemMagicDamageV;
  card.PhysicalDefenseV = card.ItemPhysicalDefenseV;
  card.MagicDefenseV = card.ItemMagicDefenseV;
  card.SpeedV = card.ItemSpeedV;
  card.AttackRangeV = card.ItemAttackRangeV;
  card.SpriteS = ItemSpriteSc(s, card.ItemElementV, card.ItemLvV);
}

// Row i sits i * step lower, and IntervarV hands back the height of the five rows: a step of 20
// puts row 2 down by 40 and returns 100.
std::vector<PanelRow> ViewSubSc(double x, double y, double IntervarVX, double StartYV, double step,
                                double& IntervarV) {
  static constexpr std::string_view kRows[] = {"MaxHp", "PhysicalDamage", "PhysicalDefense", "MagicDamage",
                                               "MagicDefense"};
  std::vector<PanelRow> rows;
  for (int i = 0; i < 5; ++i) {
    const double off = i * step;
    rows.push_back({std::string(kRows[i]), x + 55 + IntervarVX, y + 39 + off + StartYV, x + 66 + IntervarVX,
                    y + 30 + off + StartYV});
  }
  IntervarV = 5 * step;
  return rows;
}

// The first three cards number on from the caller's n, while the next two groups start again at 0.
// The caller therefore gets n back as 2, whatever it passed in.
std::vector<MenuChild> MapMenuCrSc(double x, double y, double W, double H, double dy,
                                   double OurUnitNumberV, double& n) {
  std::vector<MenuChild> out;
  for (int i = 0; i < 3; ++i) out.push_back({"SelectiedCardO", x + 32 + 32.0 * i, y + H + dy - 35, n++});
  n = 0;
  for (int i = 0; i < OurUnitNumberV; ++i)
    out.push_back({"SelectiedCardGroupO", x + 32 + 32.0 * i, y + H + dy + 5, n++});
  n = 0;
  for (int i = 0; i < 2; ++i) out.push_back({"ComposeCardO", x + 32 + 48.0 * i, y + dy + 266, n++});
  out.push_back({"ComposedCardO", x + 160, y + dy + 266});
  out.push_back({"ComposedButtonO", x + W - 43, y + dy + 264});
  out.push_back({"ScrollO", x + 121, y + dy + 262});
  return out;
}

void MenuMovingSc(Strip& s, double pointerX) {
  if (s.MovingKey == 1) {
    const double start = s.x;
    const double next = pointerX + s.XX;
    // The strip must go on covering 0 to 340: a width of 500 may sit from -160 to 0, and one
    // narrower than 340 cannot move at all.
    if (!(next > 0 || next + s.width < 340)) s.x = next;
    // Holds the x from before this move, which the strip takes once MovingKey is no longer 1.
    s.XX2 = start;
  } else {
    s.x = s.XX2;
  }
}

// The order of the tests is the priority when several menu keys are 1; with none set, the current
// name stays.
std::string CardMenuSubCrSC(const ItemStore& s, const std::string& current) {
  if (s.StartMenuKey == 1) return "StartMenuKey";
  if (s.MapArmyMenuKey == 1) return "MapArmyMenuKey";
  if (s.MapArmyComposeMenuKey == 1) return "MapArmyComposeMenuKey";
  return current;
}

namespace {
// Gives a pointer into the list so the caller can change the entry in place, or null when either
// index is out of range.
double* Entry(std::vector<std::vector<double>>& lists, int a, double card) {
  if (a < 0 || static_cast<std::size_t>(a) >= lists.size() || card < 0) return nullptr;
  auto& l = lists[static_cast<std::size_t>(a)];
  return static_cast<std::size_t>(card) < l.size() ? &l[static_cast<std::size_t>(card)] : nullptr;
}
}  // namespace

// The price doubles with each upgrade bought: none costs 1, three cost 8. A missing entry is
// priced as none bought.
double IconCost(const ItemStore& s, int ability) {
  const double card = s.ViewCardNumberV;
  if (ability < 0 || static_cast<std::size_t>(ability) >= s.UnitCardNL.size() || card < 0) return 1;
  const auto& l = s.UnitCardNL[static_cast<std::size_t>(ability)];
  return std::pow(2, static_cast<std::size_t>(card) < l.size() ? l[static_cast<std::size_t>(card)] : 0);
}

bool IconORelease(ItemStore& s, int ability) {
  double* level = Entry(s.UnitAbilityGroupL, ability, s.ViewCardNumberV);
  double* c = Entry(s.UnitCardNL, ability, s.ViewCardNumberV);
  // A negative double cannot be converted to an unsigned index, so 0 stands in until the next line
  // rejects it.
  const auto card = static_cast<std::size_t>(s.ViewCardNumberV < 0 ? 0 : s.ViewCardNumberV);
  if (!level || !c || s.ViewCardNumberV < 0 || card >= s.UnitNumberL.size()) return false;
  // Must match IconCost, which gives the price separately. With 3 bought and 8 units held, the
  // upgrade goes through, leaves 0 units and raises the next price to 16.
  const double cost = std::pow(2, *c);
  if (*level >= 10 || s.UnitNumberL[card] < cost) return false;
  *level += 1;
  s.UnitNumberL[card] -= cost;
  *c += 1;
  return true;
}

}  // namespace remnant
