#pragma once
// A running game of France brought straight into the battle room against
// Germany (or a monster army), with stocks the test chooses.
#include <gtest/gtest.h>

#include <string>

#include "../map/running_game.h"
#include "army/army.h"
#include "battle/battle.h"
#include "battle/service_button.h"

namespace battlet {

struct BattleOptions {
  double troops = 100;          // France's "Warriors"
  double people = 500;
  double enemyTroops = 0;       // Germany's "Warriors"
  int lands = 1;                // lands France holds: the AI level when attacking
  bool attack = true;
  double monsterDefeats = 0;
};

class BattleRoom : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.start("France")); }

  // Sets the stocks and enters the battle room; one frame runs there.
  void enter(const BattleOptions& o = {}) {
    Global& gl = g();
    CountryRow& fr = *gl.country("France");
    fr.TroopsClassIndexL = {"Warriors"};
    fr.TroopsL = {o.troops};
    fr.PeopleV = o.people;
    fr.OcupationCountriesL.resize(1);
    for (int i = 1; i < o.lands; ++i) fr.OcupationCountriesL.push_back("Land" + std::to_string(i));
    gl.OrvaneGameInforG.noteChanged();
    CountryRow& de = *gl.country("Germany");
    de.TroopsClassIndexL = {"Warriors"};
    de.TroopsL = {o.enemyTroops};
    de.PeopleV = 500;
    gl.SelectionCountryV = "Germany";
    gl.MyCountryAttackKey = o.attack ? 1 : 0;
    gl.Battle.MonsterArmyDefeatV = o.monsterDefeats;
    s.engine().gotoRoom("BattleR");
    s.frame();
    s.frame();
  }
  Global& g() { return s.g(); }
  eng::Engine& e() { return s.engine(); }
  SystemO_Battle& sys() { return *e().get<SystemO_Battle>(e().first<SystemO_Battle>()); }
  Castle_BattleRO& castle() { return *e().get<Castle_BattleRO>(e().first<Castle_BattleRO>()); }
  ArmyO* army(eng::Handle h) { return e().get<ArmyO>(h); }
  ::testing::AssertionResult run(const std::string& text) { return s.run(text); }
  // Taps at room point (x, y).
  void tapRoom(double x, double y) { ASSERT_TRUE(run("tap-room " + std::to_string(x) + " " + std::to_string(y))); }
  void frames(int n) { s.frames(n); }
  // The main commander at (60, 272), then START.
  void deployCommanderAndStart() {
    tapRoom(60, 272);
    ASSERT_EQ(g().Battle.BattleStartStepV, 1);
    ASSERT_TRUE(run("tap-instance BattleStartButtonO"));
    ASSERT_EQ(g().Battle.BattleStartKey, 1);
  }
  mapt::GameSession s;
};

}  // namespace battlet
