#pragma once
// A running game of France taken straight into the adventure room, with the
// lands and the bag the test chooses.
#include <gtest/gtest.h>

#include <string>

#include "../map/running_game.h"
#include "data/adventure_block.h"
#include "adventure/adventure_room.h"
#include "engine/engine.h"

namespace advt {

class AdventureRoomTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.start("France")); }
  // Enters the room (one frame runs there); LANDS lands held.
  void enter(int lands = 1) {
    CountryRow& fr = *g().country("France");
    fr.OcupationCountriesL.resize(1);
    for (int i = 1; i < lands; ++i) fr.OcupationCountriesL.push_back("Land" + std::to_string(i));
    g().OrvaneGameInforG.noteChanged();
    e().gotoRoom("AdventureRoom");
    s.frame();
    ASSERT_EQ(e().roomName(), "AdventureRoom");
  }
  Global& g() { return s.g(); }
  eng::Engine& e() { return s.engine(); }
  template <class T>
  T* first() { return e().get<T>(e().first<T>()); }
  ::testing::AssertionResult run(const std::string& text) { return s.run(text); }
  void tap(double x, double y) {
    ASSERT_TRUE(run("tap " + std::to_string(x) + " " + std::to_string(y)));
  }
  // Taps every monster down (one press a blow).
  void killMonsters() {
    for (int i = 0; i < 400 && e().count("AdventureMonO") > 0; ++i) {
      auto* m = first<AdventureMonO>();
      tap(m->RestX, m->RestY);
    }
    ASSERT_TRUE(s.until([&] { return e().count("DeadMonO") == 0; }, 60));
  }
  DoorO* door(bool odd) {
    for (eng::Handle h : e().all("DoorO")) {
      auto* d = e().get<DoorO>(h);
      if (d->Odd() == odd && d->ChestOpenKey == 0) return d;
    }
    return nullptr;
  }
  mapt::GameSession s;
};

}  // namespace advt
