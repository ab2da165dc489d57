// The dormant card game's items, bag, stat panel, card menu and ability
// icons, by direct calls.
#include <gtest/gtest.h>

#include "remnant/items.h"

namespace {

using namespace remnant;

// Writes four fields only and leaves BagC alone: a test that removes items has to set the count
// itself.
void PutBag(ItemStore& s, int slot, const std::string& name, double lv) {
  s.ItemM[ItemKey("Bag", slot, "Name")] = name;
  s.ItemM[ItemKey("Bag", slot, "Lv")] = lv;
  s.ItemM[ItemKey("Bag", slot, "Element")] = 2.0;
  s.ItemM[ItemKey("Bag", slot, "AttackRange")] = 3.0;
}

struct SpriteRow {
  double element, level;
  std::vector<double> sprites;
  double expected;
};

TEST(ItemSprites, LevelWrapsOverTheElementsList) {
  // The index is level - 1, wrapped over the list's length: level 5 over three sprites gives 4 mod
  // 3 = 1, so 11. Level 0 gives -1, which wraps to the last sprite. Elements outside 0 to 6 give
  // -1.
  const SpriteRow rows[] = {
      {2, 1, {10, 11, 12}, 10}, {2, 5, {10, 11, 12}, 11}, {2, 3, {10, 11, 12}, 12},
      {2, 4, {10, 11, 12}, 10}, {2, 0, {10, 11, 12}, 12},  // level 0 wraps back, never below the list
      {2, 5, {}, -1},                                       // an element without sprites: none
      {7, 1, {10}, -1},         {-1, 1, {10}, -1},
  };
  for (const SpriteRow& r : rows) {
    ItemStore s;
    // The rows with elements 7 and -1 test the function's own range check; the test must not index
    // the array with them itself.
    if (r.element >= 0 && r.element <= 6) s.ItemSpriteL[static_cast<std::size_t>(r.element)] = r.sprites;
    EXPECT_EQ(ItemSpriteSc(s, r.element, r.level), r.expected) << "element " << r.element << " level " << r.level;
  }
}

TEST(ItemKeys, PrefixSlotAndFieldAndTheThreeDeliveries) {
  EXPECT_EQ(ItemKey("Bag", 3, "Lv"), "Bag3Lv");
  EXPECT_EQ(ItemKey("Angel2Bag", 10, "MagicDefense"), "Angel2Bag10MagicDefense");
  ItemStore s;
  PutBag(s, 1, "Axe", 4);
  s.ItemM["Compose0Name"] = "Rune";
  s.ItemM["Angel2Bag0Speed"] = 7.0;
  // The group number becomes part of the prefix, so slot 0 of group 2 is read from keys that begin
  // with Angel2Bag0.
  s.OurCardGroupNumberV = 2;
  const auto bag = ViewItemDeliverySc(s, 1);
  ASSERT_EQ(bag.size(), 10u);
  EXPECT_EQ(bag[0], "Axe");
  EXPECT_EQ(bag[1], 4);
  EXPECT_EQ(bag[9], 3);
  EXPECT_EQ(ComposeItemDeliverySc(s, 0)[0], "Rune");
  EXPECT_EQ(GroupViewItemDeliverySc(s, 0)[8], 7);
}

TEST(ItemBag, RemovingMovesLaterSlotsDownAndClearsTheLast) {
  ItemStore s;
  PutBag(s, 0, "Axe", 1);
  PutBag(s, 1, "Bow", 2);
  PutBag(s, 2, "Cap", 3);
  s.BagC = 3;
  // Bow and Cap each move down one slot. Slot 2 would otherwise still hold a second Cap, so it
  // goes back to the empty values: no name, level 1 and attack range -1.
  RemoveItemSc(s, 0);
  EXPECT_EQ(s.BagC, 2);
  EXPECT_EQ(ItemField(s, "Bag", 0, "Name"), "Bow");
  EXPECT_EQ(ItemField(s, "Bag", 1, "Name"), "Cap");
  EXPECT_EQ(ItemField(s, "Bag", 1, "Lv"), 3);
  EXPECT_EQ(ItemField(s, "Bag", 2, "Name"), "");
  EXPECT_EQ(ItemField(s, "Bag", 2, "Lv"), 1);
  EXPECT_EQ(ItemField(s, "Bag", 2, "AttackRange"), -1);
  // The count is 2 by now, so slot 2 is the first one out of range.
  RemoveItemSc(s, 2);
  EXPECT_EQ(s.BagC, 2) << "a slot at or beyond the count changes nothing";
  ItemStore one;
  PutBag(one, 0, "Axe", 1);
  one.BagC = 1;
  RemoveItemSc(one, 0);
  EXPECT_EQ(one.BagC, 0);
  EXPECT_EQ(ItemField(one, "Bag", 0, "Name"), "");
}

TEST(ItemCard, TakesTheItemsFieldsAndSprite) {
  ItemStore s;
  s.ItemSpriteL[4] = {40, 41};
  CardFields c;
  c.ItemNameV = "Pike";
  c.ItemLvV = 2;
  c.ItemElementV = 4;
  c.ItemMaxHpV = 50;
  c.ItemAttackRangeV = 12;
  GroupSelectionItemCardIndexCardSc(s, c);
  EXPECT_EQ(c.NameV, "Pike");
  EXPECT_EQ(c.MaxHpV, 50);
  EXPECT_EQ(c.AttackRangeV, 12);
  // Level 2 of element 4 is index 1 of its list, so 41.
  EXPECT_EQ(c.SpriteS, 41);
}

TEST(ItemPanel, FiveRowsStepByStep) {
  double IntervarV = 0;
  const auto rows = ViewSubSc(100, 200, 3, 4, 20, IntervarV);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2].stat, "PhysicalDefense");
  EXPECT_EQ(rows[3].stat, "MagicDamage");
  EXPECT_EQ(rows[0].iconX, 158);
  EXPECT_EQ(rows[0].iconY, 243);
  EXPECT_EQ(rows[4].textX, 169);
  EXPECT_EQ(rows[4].textY, 314);
  // The running offset is passed by reference and grows by 20 a row, so after five rows the caller
  // gets back 100.
  EXPECT_EQ(IntervarV, 100);
}

TEST(ItemMenu, ChildrenAndTheirCardNumbers) {
  double n = 5;
  // The children come in groups of 3, 4, 2 and 3. The first group counts on from the n passed in,
  // 5 to 7; the card group and compose groups each start again at 0. n is changed for the caller
  // and ends at 2, after the two compose cards.
  const auto kids = MapMenuCrSc(10, 20, 300, 400, 2, 4, n);
  ASSERT_EQ(kids.size(), 3u + 4u + 2u + 3u);
  EXPECT_EQ(kids[0].number, 5);
  EXPECT_EQ(kids[2].number, 7);
  EXPECT_EQ(kids[2].x, 106);
  EXPECT_EQ(kids[2].y, 387);
  EXPECT_EQ(kids[3].kind, "SelectiedCardGroupO");
  EXPECT_EQ(kids[3].number, 0);
  EXPECT_EQ(kids[6].number, 3);
  EXPECT_EQ(kids[6].y, 427);
  EXPECT_EQ(kids[8].kind, "ComposeCardO");
  EXPECT_EQ(kids[8].x, 90);
  EXPECT_EQ(kids[8].number, 1);
  EXPECT_EQ(kids[10].kind, "ComposedButtonO");
  EXPECT_EQ(kids[10].x, 267);
  EXPECT_EQ(n, 2);
}

TEST(ItemMenu, StripDragStaysBetweenMinus340And0) {
  Strip s;
  s.MovingKey = 1;
  s.XX = -50;
  // The new x is the pointer plus XX: 40 - 50 = -10. A move that would leave the range is dropped,
  // not cut to the edge: 60 - 50 = 10 keeps -10, and -300 - 50 = -350 keeps -340.
  const std::pair<double, double> moves[] = {{40, -10}, {60, -10}, {-290, -340}, {-300, -340}, {-100, -150}};
  for (const auto& [pointer, x] : moves) {
    MenuMovingSc(s, pointer);
    EXPECT_EQ(s.x, x) << "pointer " << pointer;
  }
  EXPECT_EQ(s.XX2, -340) << "the x it had at the start of the frame";
  // With MovingKey at 0 the pointer no longer counts, and x goes from -150 to the -340 that XX2
  // holds.
  s.MovingKey = 0;
  MenuMovingSc(s, 0);
  EXPECT_EQ(s.x, -340);
}

TEST(ItemMenu, CardMenuFollowsTheOpenMenu) {
  ItemStore s;
  EXPECT_EQ(CardMenuSubCrSC(s, "kept"), "kept");
  // The keys are set one after another and none is cleared, so each check also proves the
  // priority: the start menu wins over the army menu, which wins over the compose menu. With none
  // open the text passed in comes back.
  s.MapArmyComposeMenuKey = 1;
  EXPECT_EQ(CardMenuSubCrSC(s, "kept"), "MapArmyComposeMenuKey");
  s.MapArmyMenuKey = 1;
  EXPECT_EQ(CardMenuSubCrSC(s, "kept"), "MapArmyMenuKey");
  s.StartMenuKey = 1;
  EXPECT_EQ(CardMenuSubCrSC(s, "kept"), "StartMenuKey");
}

TEST(ItemIcons, UpgradesCostDoublingCopiesUpToLevel10) {
  ItemStore s;
  s.UnitAbilityGroupL = {{0, 0}, {0, 3}};
  s.UnitCardNL = {{0, 0}, {0, 0}};
  s.UnitNumberL = {0, 20};
  s.ViewCardNumberV = 1;
  // The ability starts at level 3, and each level doubles the cost. Four upgrades take 1 + 2 + 4 +
  // 8 = 15 of the 20 copies and lead to level 7, where the next one costs 16.
  const double costs[] = {1, 2, 4, 8};
  for (double cost : costs) {
    EXPECT_EQ(IconCost(s, 1), cost);
    EXPECT_TRUE(IconORelease(s, 1));
  }
  EXPECT_EQ(s.UnitAbilityGroupL[1][1], 7);
  EXPECT_EQ(s.UnitNumberL[1], 5);
  EXPECT_FALSE(IconORelease(s, 1)) << "16 copies needed, 5 held";
  EXPECT_EQ(s.UnitAbilityGroupL[1][1], 7);
  s.UnitNumberL[1] = 1000;
  // The steps from 7 to 10 cost 16 + 32 + 64 = 112, so the refusal that follows comes from the
  // level limit and not from a lack of copies.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IconORelease(s, 1));
  EXPECT_EQ(s.UnitAbilityGroupL[1][1], 10);
  EXPECT_FALSE(IconORelease(s, 1)) << "level 10 is the top";
  // -1 means that no card is being viewed; the release must refuse before using it as an index.
  s.ViewCardNumberV = -1;
  EXPECT_FALSE(IconORelease(s, 0));
}

}  // namespace
