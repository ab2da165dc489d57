// The record indexes by name the economy and the research look records up
// with, and the trade demand registry's buyer lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/global.h"
#include "economy/tables.h"
#include "economy/trade_registry.h"

namespace {

// Names of every length around the hash's word boundaries, names that differ
// in one middle letter only, and a name that is a prefix of another: each
// finds its own record, and a name never recorded finds none.
TEST(NameIndex, EveryNameFindsItsOwnRecordAndOnlyIt) {
  const std::vector<std::string> names = {
      "", "A", "Ab", "Abc", "Iron", "Iron ", "Iron o", "Iron or", "Iron ore", "Iron ore2", "Copper ore",
      "Tin ore", "Condensed Matter Physics", "Condensed Mattxr Physics", "Condensed Matter Physicss",
      "Room-temperature Superconductor", "Room-temperaturx Superconductor", "Wood", "Wooe"};
  econ::NameIndex index;
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_TRUE(index.emplace(names[i], static_cast<int>(i))) << names[i];
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(index.find(names[i]), static_cast<int>(i)) << names[i];
  for (const char* absent : {"B", "Iro", "iron", "Iron ore ", "Condensed Matter Physic", "Tin", "Wooden", "-1"})
    EXPECT_EQ(index.find(absent), -1) << absent;
}

// A name given twice keeps its first record ("the lowest record keeps the
// name"), also after the index has grown many times over.
TEST(NameIndex, TheFirstRecordKeepsANameAcrossGrowth) {
  econ::NameIndex index;
  constexpr int kNames = 3000;
  for (int i = 0; i < kNames; ++i) ASSERT_TRUE(index.emplace("Name " + std::to_string(i), i));
  for (int i = 0; i < kNames; ++i) EXPECT_FALSE(index.emplace("Name " + std::to_string(i), kNames + i));
  EXPECT_EQ(index.size(), static_cast<std::size_t>(kNames));
  for (int i = 0; i < kNames; ++i) ASSERT_EQ(index.find("Name " + std::to_string(i)), i) << i;
  EXPECT_EQ(index.find("Name " + std::to_string(kNames)), -1);
  EXPECT_EQ(econ::NameIndex{}.find("Name 0"), -1) << "an empty index finds nothing";
}

// Asks for resources in the order given; a buyer is listed once per
// resource, whichever countries asked in between.
TEST(TradeRegistry, ACountryIsListedOnceAsABuyerOfAResource) {
  Global g;
  g.Economy.ResourcePeriodL = {"Wood", "Iron ore", "Silver"};
  g.Quests.QuestCountNumberV = 10;
  const struct {
    const char* resource;
    const char* country;
  } asks[] = {{"Wood", "Gaul"},     {"Wood", "Gaul"}, {"Iron ore", "Gaul"}, {"Wood", "Gaul"},
              {"Wood", "Dacia"},    {"Wood", "Gaul"}, {"Wood", "Dacia"},    {"Iron ore", "Dacia"},
              {"Iron ore", "Gaul"}, {"Tin", "Gaul"}};
  for (const auto& a : asks) {
    double tech = -1, level = -1;
    econ::ResourceFailSubSc(g, a.resource, a.country, tech, level);
  }
  EXPECT_EQ(g.Economy.TradeResourceL, (NameList{"Wood", "Iron ore"})) << "Tin is of no era reached";
  ASSERT_EQ(g.Economy.TradeCountriesLL.size(), 2u);
  EXPECT_EQ(g.Economy.TradeCountriesLL[0], (NameList{"Gaul", "Dacia"}));
  EXPECT_EQ(g.Economy.TradeCountriesLL[1], (NameList{"Gaul", "Dacia"}));
}

}  // namespace
