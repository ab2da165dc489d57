#pragma once
// Item records of the dormant card game, its bag, stat panel, card menus and
// ability icons. Items are ten fields in one map keyed by slot prefix, slot
// number and field name.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.h"

namespace remnant {

extern const std::array<std::string_view, 10> kItemFields;  // "Name" ... "AttackRange"

struct ItemStore {
  std::map<std::string, eng::Cell> ItemM;
  double BagC = 0;
  std::array<std::vector<double>, 7> ItemSpriteL;  // ItemSpriteL0 .. ItemSpriteL6
  double OurCardGroupNumberV = 0;
  // Card abilities: [ability][card].
  std::vector<std::vector<double>> UnitAbilityGroupL, UnitCardNL;
  std::vector<double> UnitNumberL;  // spare copies per card
  double ViewCardNumberV = -1;
  double StartMenuKey = 0, MapArmyMenuKey = 0, MapArmyComposeMenuKey = 0;
};

// "Bag" + 3 + "Lv" gives "Bag3Lv".
std::string ItemKey(std::string_view prefix, int slot, std::string_view field);
// An item's field, "" when the map lacks it.
const eng::Cell& ItemField(const ItemStore& s, std::string_view prefix, int slot, std::string_view field);

// The ten fields of slot CARD, in field order.
std::vector<eng::Cell> ViewItemDeliverySc(const ItemStore& s, int card);
std::vector<eng::Cell> ComposeItemDeliverySc(const ItemStore& s, int card);
std::vector<eng::Cell> GroupViewItemDeliverySc(const ItemStore& s, int card);

// Removes bag slot K, moving the later slots down.
void RemoveItemSc(ItemStore& s, int k);

// The sprite of an item of ELEMENT and LEVEL, -1 for none.
double ItemSpriteSc(const ItemStore& s, double element, double level);

// The calling card's fields.
struct CardFields {
  double CardNumberV = 0;
  std::string NameV;
  double LvV = 0, ElementV = 0, SpriteS = -1, MaxHpV = 0, PhysicalDamageV = 0, MagicDamageV = 0,
         PhysicalDefenseV = 0, MagicDefenseV = 0, SpeedV = 0, AttackRangeV = 0;
  std::string ItemNameV;
  double ItemLvV = 0, ItemElementV = 0, ItemMaxHpV = 0, ItemPhysicalDamageV = 0, ItemMagicDamageV = 0,
         ItemPhysicalDefenseV = 0, ItemMagicDefenseV = 0, ItemSpeedV = 0, ItemAttackRangeV = 0;
};
void GroupSelectionItemCardIndexCardSc(const ItemStore& s, CardFields& card);

// The stat panel's five rows: icon and value text positions.
struct PanelRow {
  std::string stat;
  double iconX, iconY, textX, textY;
};
std::vector<PanelRow> ViewSubSc(double x, double y, double IntervarVX, double StartYV, double step,
                                double& IntervarV);

// The army card menu's children.
struct MenuChild {
  std::string kind;
  double x, y;
  double number = -1;  // SeletiedCardNumberV when made (card children)
};
std::vector<MenuChild> MapMenuCrSc(double x, double y, double W, double H, double dy,
                                   double OurUnitNumberV, double& SeletiedCardNumberV);

// The sideways drag of a strip WIDTH wide.
struct Strip {
  double x = 0, width = 680, MovingKey = 0, XX = 0, XX2 = 0;
};
void MenuMovingSc(Strip& s, double pointerX);

// CardMenuSubCrSC: the menu a card belongs to ("" keeps the caller's).
std::string CardMenuSubCrSC(const ItemStore& s, const std::string& current);

// A release on the icon of ABILITY: true when the card's level rose.
bool IconORelease(ItemStore& s, int ability);
// The cost the icon shows.
double IconCost(const ItemStore& s, int ability);

}  // namespace remnant
