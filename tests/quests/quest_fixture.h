#pragma once
// A running game of France on the shipped data, with helpers to give the
// player a territory of n lands and to put quest slots on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../map/running_game.h"
#include "economy/economy.h"
#include "economy/tables.h"
#include "quests/quest_making.h"

namespace questt {

class QuestGame : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.start("France")); }
  Global& g() { return s.g(); }
  CountryRow& me() { return *g().country(g().MyCountryV); }
  int rec(const std::string& index) { return econ::EconomyTables(g()).resourceRecord(index); }

  // The player holds its own land and the first N - 1 other lands of the table.
  void giveLands(int n) {
    NameList lands{g().MyCountryV};
    for (int r = 0; r < g().CountryNumberV && static_cast<int>(lands.size()) < n; ++r) {
      const std::string& name = g().OrvaneGameInforG[r].CountryNameV;
      if (name != g().MyCountryV) lands.push_back(name);
    }
    me().OcupationCountriesL = lands;
    g().OrvaneGameInforG.noteChanged();
  }

  // Appends one slot to all ten lists.
  void addSlot(double id, const std::string& land, double cost, double price, double reward, double amount,
               double soldOut = 0, NameList buyers = {}, double stock = -1) {
    Global& G = g();
    G.Quests.QuestsIDL.push_back(id);
    G.Quests.QuestsCountryL.push_back(land);
    G.Quests.QuestSoldOutL.push_back(soldOut);
    G.Quests.QuestTradeCountryLL.push_back(std::move(buyers));
    G.Quests.QuestBuildingIndexL.push_back("-1");
    G.Quests.QuestTradeAllNumberL.push_back(stock);
    G.Quests.QuestChangeL1.push_back(cost);
    G.Quests.QuestChangeNumberL1.push_back(price);
    G.Quests.QuestChangeL2.push_back(reward);
    G.Quests.QuestChangeNumberL2.push_back(amount);
  }

  bool equalLengths() {
    const Global& G = g();
    const std::size_t n = G.Quests.QuestsIDL.size();
    return G.Quests.QuestsCountryL.size() == n && G.Quests.QuestSoldOutL.size() == n && G.Quests.QuestTradeCountryLL.size() == n &&
           G.Quests.QuestBuildingIndexL.size() == n && G.Quests.QuestTradeAllNumberL.size() == n && G.Quests.QuestChangeL1.size() == n &&
           G.Quests.QuestChangeNumberL1.size() == n && G.Quests.QuestChangeL2.size() == n && G.Quests.QuestChangeNumberL2.size() == n;
  }

  mapt::GameSession s;
};

}  // namespace questt
