// The frame: timers, creation and removal, room changes and restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <map>
#include <random>
#include <unordered_map>
#include <ostream>
#include <string>
#include <vector>

#include <cctype>
#include <chrono>
#include <ctime>
#include <thread>

#include "engine/frame_pacer.h"
#include "engine/handle_table.h"
#include "engine/ini_store.h"
#include "engine/random.h"
#include "probe.h"

namespace {

using probe::Fixture;
using probe::Probe;
using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- timers

struct TimerCase {
  const char* label;
  const char* armIn;   // the event of the arming instance in which timer 0 is set
  bool byOther;        // armed by a second instance instead of by A itself
  double length;
  Strings expected;    // A's timer firings
};
// Listings name a case by its label.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.label; }

class TimerFiring : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresAtTheStartOfFramePlusLength) {
  const TimerCase& c = GetParam();
  Fixture f;
  f.e().start();
  auto a = f.make("A", 500, 500);
  auto b = f.make("B", 500, 500);
  // Arm once, in frame 3, from the named phase.
  const std::string who = c.byOther ? "B" : "A";
  f.world.act[who + ":" + c.armIn] = [&, len = c.length](Probe& p) {
    if (p.engine().frame() != 3) return;
    f.get(a)->setTimer(0, len);
  };
  (void)b;
  if (std::string(c.armIn) == "press" || std::string(c.armIn) == "pressAny") {
    f.frames(2);
    f.input(eng::InputEvent::Type::Press, 510, 510);
  }
  f.frames(40);
  EXPECT_EQ(f.only({"timer0"}), c.expected) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Phases, TimerFiring,
    ::testing::Values(
        TimerCase{"begin-frame", "begin", false, 5, {"A:timer0@8"}},
        TimerCase{"press on the instance", "press", false, 5, {"A:timer0@8"}},
        TimerCase{"press anywhere", "pressAny", false, 5, {"A:timer0@8"}},
        TimerCase{"every frame", "step", false, 5, {"A:timer0@8"}},
        TimerCase{"end of frame", "endstep", false, 5, {"A:timer0@8"}},
        TimerCase{"draw-begin", "drawbegin", false, 5, {"A:timer0@8"}},
        TimerCase{"draw", "draw", false, 5, {"A:timer0@8"}},
        TimerCase{"interface draw", "gui", false, 5, {"A:timer0@8"}},
        TimerCase{"by a later instance, before A's step", "begin", true, 5, {"A:timer0@8"}},
        TimerCase{"by a later instance, after A's step", "step", true, 5, {"A:timer0@8"}},
        TimerCase{"one frame", "step", false, 1, {"A:timer0@4"}},
        TimerCase{"fraction of a frame", "step", false, 0.2, {"A:timer0@4"}},
        TimerCase{"30 x 30 / 70 frames", "step", false, 30.0 * 30 / 70, {"A:timer0@16"}},
        TimerCase{"whole up to rounding", "step", false, 30.0 * 0.1 / 0.1 * (1 + 1e-15), {"A:timer0@33"}},
        TimerCase{"zero stops", "step", false, 0, {}},
        TimerCase{"negative stops", "step", false, -3, {}}));

TEST(Timers, ArmedAtCreationBeforeTheFirstFrameFiresInFrameN) {
  Fixture f;
  f.world.act["A:create"] = [](Probe& p) { p.setTimer(10, 1); p.setTimer(11, 3); };
  f.e().start();
  f.make("A");
  f.frames(5);
  EXPECT_EQ(f.only({"timer10", "timer11"}), (Strings{"A:timer10@1", "A:timer11@3"}));
}

TEST(Timers, ReArmingReplacesAndStoppingCancels) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  auto b = f.make("B");
  f.world.act["B:step"] = [&](Probe& p) {
    const auto n = p.engine().frame();
    if (n == 2) f.get(a)->setTimer(0, 5);     // due 7
    if (n == 3) f.get(a)->setTimer(0, 2);     // replaced: due 5
    if (n == 2) f.get(a)->setTimer(1, 4);     // due 6
    if (n == 4) f.get(a)->stopTimer(1);
    if (n == 2) f.get(a)->setTimer(2, 4);
    if (n == 5) f.get(a)->setTimer(2, -1);    // n <= 0 stops
  };
  (void)b;
  f.frames(12);
  EXPECT_EQ(f.only({"timer0", "timer1", "timer2"}), (Strings{"A:timer0@5"}));
}

TEST(Timers, RunningAndFramesLeftAreReadable) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  Probe* p = f.get(a);
  EXPECT_FALSE(p->timerRunning(0));
  EXPECT_EQ(p->timerLeft(0), -1);
  f.frames(1);
  p->setTimer(0, 3);
  EXPECT_TRUE(p->timerRunning(0));
  EXPECT_EQ(p->timerLeft(0), 3);
  f.frames(2);
  EXPECT_EQ(p->timerLeft(0), 1);
  f.frames(1);
  EXPECT_EQ(f.only({"timer0"}), (Strings{"A:timer0@4"}));
  EXPECT_FALSE(p->timerRunning(0));
}

TEST(Timers, ATimerThatReArmsItselfRepeats) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  f.get(a)->setTimer(0, 3);
  f.world.act["A:timer0@3"] = [](Probe& p) { p.setTimer(0, 3); };
  f.world.act["A:timer0@6"] = [](Probe& p) { p.setTimer(0, 3); };
  f.frames(12);
  EXPECT_EQ(f.only({"timer0"}), (Strings{"A:timer0@3", "A:timer0@6", "A:timer0@9"}));
}

// Timers due in one frame fire in creation order, whichever was armed
// first; an instance destroyed with a timer running hears nothing, and one
// whose timers all fired hears a timer armed later.
TEST(Timers, DueTogetherTheyFireInCreationOrderWhoeverArmedThem) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  auto b = f.make("B");
  auto c = f.make("C");
  auto gone = f.make("Gone");
  f.frames(1);
  f.get(c)->setTimer(0, 3);     // due 4, armed first
  f.get(gone)->setTimer(0, 3);  // destroyed before it is due
  f.get(a)->setTimer(1, 3);     // due 4
  f.frames(1);
  f.get(b)->setTimer(0, 2);     // due 4, armed a frame later
  f.e().destroy(gone);
  f.frames(4);                  // frame 6: all fired
  f.get(c)->setTimer(2, 2);     // due 8
  f.frames(3);
  EXPECT_EQ(f.only({"timer0", "timer1", "timer2"}),
            (Strings{"A:timer1@4", "B:timer0@4", "C:timer0@4", "C:timer2@8"}));
}

// ---------------------------------------------------------------- creation and removal

TEST(Creation, RunsTheCreationHandlerBeforeCreateReturns) {
  Fixture f;
  f.e().start();
  f.world.nextName = "Set before";
  auto h = f.e().create<Probe>(1, 2);
  ASSERT_EQ(f.world.log, (Strings{"Set before:create"}));
  EXPECT_EQ(f.get(h)->name, "Set before");
  EXPECT_EQ(f.get(h)->kind(), "Probe");
  EXPECT_EQ(f.e().count("Probe"), 1);
}

TEST(Creation, IdsAreNeverReused) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  f.e().destroy(a);
  f.frames(1);
  auto b = f.make("B");
  EXPECT_NE(a, b);
  EXPECT_FALSE(f.e().exists(a));
  EXPECT_EQ(f.e().get(a), nullptr);
  EXPECT_TRUE(f.e().exists(b));
}

// Lookups by kind see the live instances of that kind alone, in creation
// order: not one destroyed this frame (held until the frame ends), nor one
// of another kind; a name never registered finds nothing.
TEST(Creation, LookupsByKindSeeOnlyTheLiveOnesOfThatKind) {
  class Other : public Probe {};
  Fixture f;
  f.e().registerKind<Other>("Other");
  f.e().start();
  const eng::Handle gone = f.make("A");
  const eng::Handle other = f.e().create<Other>(0, 0);
  const eng::Handle b = f.make("B"), c = f.make("C");
  f.e().destroy(gone);
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame == 0 ? "before the frame ends" : "after");
    EXPECT_EQ(f.e().all("Probe"), (std::vector<eng::Handle>{b, c}));
    EXPECT_EQ(f.e().all(), (std::vector<eng::Handle>{other, b, c}));
    EXPECT_EQ(f.e().count("Probe"), 2);
    EXPECT_EQ(f.e().first<Probe>(), b);
    EXPECT_EQ(f.e().first<Other>(), other);
    EXPECT_TRUE(f.e().all("Nothing").empty());
    EXPECT_EQ(f.e().count("Nothing"), 0);
    f.frames(1);
  }
  f.e().destroy(other);
  EXPECT_FALSE(f.e().first<Other>());
}

TEST(Creation, AnInstanceCreatedDuringAPhaseJoinsAtTheNextPhase) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  f.make("A");
  f.world.act["A:step"] = [&](Probe& p) {
    if (p.engine().frame() == 1) f.make("C");
  };
  f.frames(1);
  EXPECT_EQ(f.only({"step", "endstep"}), (Strings{"A:step", "A:endstep", "C:endstep"}));
}

// A destroyed instance's memory stays until its frame ends (a handler up
// the stack may still be running on it) and goes then, in a frame after
// frames that destroyed nothing as well.
TEST(Removal, ADestroyedInstanceIsFreedWhenItsFrameEnds) {
  struct Freed : Probe {
    int* freed = nullptr;
    ~Freed() override { ++*freed; }
  };
  int freed = 0;  // outlives the engine
  Fixture f;
  f.e().registerKind<Freed>("Freed");
  f.e().start();
  std::vector<eng::Handle> made;
  for (int i = 0; i < 2; ++i) {
    made.push_back(f.e().create<Freed>(0, 0));
    f.e().get<Freed>(made.back())->freed = &freed;
  }
  const eng::Handle killer = f.make("K");
  f.world.act["K:step"] = [&](Probe& p) {
    const std::int64_t now = p.engine().frame();
    if (now == 1 || now == 4) {
      p.engine().destroy(made[now == 1 ? 0 : 1]);
      EXPECT_EQ(freed, now == 1 ? 0 : 1) << "freed inside the frame";
    }
  };
  f.frames(1);
  EXPECT_EQ(freed, 1);
  f.frames(2);
  EXPECT_EQ(freed, 1);
  f.frames(1);
  EXPECT_EQ(freed, 2);
  EXPECT_TRUE(f.e().exists(killer));
}

TEST(Removal, ADestroyedInstanceGetsNoLaterHandler) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  f.make("A");
  auto b = f.make("B");
  bool existsAfter = true;
  Probe* seen = nullptr;
  f.world.act["A:step"] = [&](Probe& p) {
    p.engine().destroy(b);
    existsAfter = p.engine().exists(b);
    seen = p.engine().get<Probe>(b);
  };
  f.frames(2);
  EXPECT_FALSE(existsAfter);
  EXPECT_EQ(seen, nullptr);
  Strings bLog;
  for (const auto& l : f.world.log)
    if (l.rfind("B:", 0) == 0) bLog.push_back(l);
  // Frame 1 began (and drew nothing yet) before A's step removed B.
  EXPECT_EQ(bLog, (Strings{"B:create", "B:begin", "B:remove:destroy"}));
  EXPECT_EQ(f.e().count("Probe"), 1);
}

TEST(Removal, SelfDestructionInsideAHandlerIsSafe) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  auto a = f.make("A");
  f.make("B");
  f.world.act["A:step"] = [](Probe& p) {
    p.engine().destroy(p.handle());
    p.engine().destroy(p.handle());  // a second destroy does nothing
    p.name = "A-after";              // the memory lives until the frame ends
    p.note("still-here");
  };
  f.frames(2);
  EXPECT_FALSE(f.e().exists(a));
  EXPECT_EQ(f.only({"remove", "still-here", "endstep"}),
            (Strings{"A:remove:destroy", "A-after:still-here", "B:endstep", "B:endstep"}));
}

TEST(Removal, TheCauseTellsADeathFromATeardown) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  f.make("B");
  f.e().destroy(a);
  f.e().gotoRoom("R2");
  f.frames(1);
  f.make("C");
  f.e().restart();
  f.frames(1);
  EXPECT_EQ(f.only({"remove"}),
            (Strings{"A:remove:destroy", "B:remove:roomend", "C:remove:restart"}));
}

TEST(Removal, AnInstanceRemovedByATeardownHandlerGetsTheTeardownCause) {
  Fixture f;
  f.e().start();
  f.make("Board");
  auto button = f.make("Button");
  f.world.act["Board:remove:roomend"] = [&](Probe& p) { p.engine().destroy(button); };
  f.e().gotoRoom("R2");
  f.frames(1);
  EXPECT_EQ(f.only({"remove"}), (Strings{"Board:remove:roomend", "Button:remove:roomend"}));
}

// ---------------------------------------------------------------- rooms and restart

TEST(RoomChange, TakesEffectWhenTheFrameEndsAndTheOldRoomStillDraws) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  f.make("A");
  f.make("B");
  std::string roomDuringGui;
  f.world.act["A:draw"] = [](Probe& p) {
    if (p.engine().frame() == 2) p.engine().gotoRoom("R2");
  };
  f.world.act["B:gui"] = [&](Probe& p) {
    if (p.engine().frame() == 2) roomDuringGui = p.engine().roomName();
  };
  f.frames(1);
  f.world.log.clear();
  f.frames(1);
  EXPECT_EQ(roomDuringGui, "R1");
  EXPECT_EQ(f.e().roomName(), "R2");
  EXPECT_EQ(f.e().roomIndex(), 1);
  EXPECT_EQ(f.only({"draw", "gui", "remove"}),
            (Strings{"A:draw", "B:draw", "A:gui", "B:gui", "A:remove:roomend", "B:remove:roomend"}));
  // What that frame drew is the old room's.
  Strings texts;
  for (const auto& c : f.e().draw().commands())
    if (c.op == eng::DrawOp::Text) texts.push_back(c.text);
  EXPECT_EQ(texts, (Strings{"A", "B"}));
  EXPECT_EQ(f.e().count("Probe"), 0);
}

// A room change requested while the old room is torn down replaces the one
// being carried out at once, as a later request of the frame would; before,
// it waited for the end of the new room's first frame.
TEST(RoomChange, ARequestFromATeardownHandlerTakesEffectAtOnce) {
  struct Case {
    const char* what;
    bool restart;           // the removal handler restarts instead
    const char* roomAfter;
    Strings created;        // during the frame's end
  };
  const Case cases[] = {
      {"another room", false, "R3", {"InR3:create"}},
      {"a restart", true, "R1", {"InR1:create"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    for (const char* name : {"R2", "R3"}) {
      eng::RoomDef r = *f.e().findRoom("R2");
      r.name = name;
      r.index = name[1] - '0';
      r.instances = {{"Probe", 0, 0, ""}};
      f.e().addRoom(r);
    }
    eng::RoomDef r1 = *f.e().findRoom("R1");
    r1.instances = {{"Probe", 0, 0, ""}};
    f.e().addRoom(r1);
    int hooks = 0;
    f.e().setRestartHook([&] { ++hooks; });
    Strings created;
    f.world.act["?:create"] = [&](Probe& p) { created.push_back("In" + p.engine().roomName() + ":create"); };
    f.e().start();
    f.world.act["?:remove:roomend"] = [&](Probe& p) {
      if (p.engine().roomName() != "R1") return;
      if (c.restart) p.engine().restart();
      else p.engine().gotoRoom("R3");
    };
    f.e().gotoRoom("R2");
    created.clear();
    f.frames(1);
    EXPECT_EQ(f.e().roomName(), c.roomAfter);
    EXPECT_FALSE(f.e().roomChangePending());
    EXPECT_EQ(created, c.created);
    EXPECT_EQ(hooks, c.restart ? 1 : 0);
  }
}

// The map's markers and the battle's deployment must not act on the release
// of a press made in the room before: every press and release carries the
// frame and the room visit it was made in.
TEST(RoomChange, APressOrReleaseThatChangedTheRoomKeepsTheVisitItWasMadeIn) {
  Fixture f;
  eng::RoomDef r2 = *f.e().findRoom("R2");
  r2.instances = {{"Probe", 100, 100, ""}};
  f.e().addRoom(r2);
  f.e().start();
  const std::uint64_t firstVisit = f.e().roomVisit();
  f.make("Start", 100, 100);
  f.world.nextName = "Marker";    // what R2 places
  f.world.act["Start:press"] = [](Probe& p) { p.engine().gotoRoom("R2"); };
  std::vector<bool> begunHere;
  f.world.act["Marker:tap"] = [&](Probe& p) { begunHere.push_back(p.engine().gestureBegunHere()); };
  using T = eng::InputEvent::Type;
  f.input(T::Press, 110, 110);     // frame 1, on Start: the room changes
  f.input(T::Release, 110, 110);   // frame 2, over the new room's marker
  f.frames(2);
  ASSERT_EQ(f.e().roomName(), "R2");
  EXPECT_EQ(f.e().roomVisit(), firstVisit + 1);
  EXPECT_EQ(f.e().pointer().pressFrame, 1);
  EXPECT_EQ(f.e().pointer().pressVisit, firstVisit);
  EXPECT_EQ(f.e().pointer().releaseFrame, 2);
  EXPECT_EQ(f.e().pointer().releaseVisit, firstVisit + 1);
  f.input(T::Press, 110, 110);     // a gesture of the marker's own room
  f.input(T::Release, 110, 110);
  f.frames(2);
  EXPECT_EQ(begunHere, (std::vector<bool>{false, true}));

  // A release that changes the room: the new room's objects see it marked
  // with the visit before theirs.
  f.world.act["Marker:tap"] = [](Probe& p) { p.engine().gotoRoom("R2"); };
  bool sawOldRelease = false;
  f.world.act["Marker:create"] = [&](Probe& p) {
    const eng::Pointer& ptr = p.engine().pointer();
    sawOldRelease = ptr.released && ptr.releaseVisit == p.engine().roomVisit() - 1;
  };
  f.input(T::Press, 110, 110);
  f.input(T::Release, 110, 110);
  f.frames(2);
  EXPECT_TRUE(sawOldRelease);
  EXPECT_FALSE(f.e().gestureBegunHere());
}

TEST(RoomChange, EntryCreatesThePlacedInstancesInOrderEveryTime) {
  Fixture f;
  eng::RoomDef r3;
  r3.name = "R3";
  r3.index = 3;
  r3.layers = {{"Front", -10}, {"Back", 50}};
  r3.instances = {{"Probe", 1, 1, ""}, {"Probe", 2, 2, "Back"}, {"Probe", 3, 3, ""}};
  f.e().addRoom(r3);
  int placed = 0;
  f.world.act["?:create"] = [&](Probe& p) { p.name = "P" + std::to_string(++placed); };
  f.e().start();
  f.e().gotoRoom(3);
  f.frames(1);
  ASSERT_EQ(f.e().roomName(), "R3");
  auto first = f.e().all("Probe");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(f.get(first[0])->name, "P1");
  EXPECT_EQ(f.get(first[1])->layer, "Back");
  EXPECT_EQ(f.get(first[1])->depth(), 50);
  EXPECT_EQ(f.get(first[2])->depth(), -10);
  f.world.quiet = false;
  f.world.log.clear();
  f.frames(1);
  EXPECT_EQ(f.only({"step"}), (Strings{"P1:step", "P2:step", "P3:step"}));
  // Larger depth draws first; equal depths in creation order.
  EXPECT_EQ(f.only({"draw"}), (Strings{"P2:draw", "P1:draw", "P3:draw"}));
  // Not persistent: a second entry makes fresh instances.
  f.e().gotoRoom("R1");
  f.frames(1);
  f.e().gotoRoom("R3");
  f.frames(1);
  auto second = f.e().all("Probe");
  ASSERT_EQ(second.size(), 3u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_EQ(f.get(second[2])->name, "P6");
}

TEST(Restart, DropsUncommittedIniWritesStopsAudioAndRebuilds) {
  Fixture f;
  eng::IniStore& ini = f.e().ini();
  ini.open("Save.ini");
  ini.writeReal("Game", "Turn", 1);
  ASSERT_TRUE(ini.close());
  ini.open("Save.ini");
  ini.writeReal("Game", "Turn", 2);   // never committed
  f.e().audio().play("music");
  int hookCalls = 0;
  std::size_t liveAtHook = 99;
  f.e().setRestartHook([&] {
    ++hookCalls;
    liveAtHook = f.e().all().size();
  });
  f.e().start();
  auto a = f.make("A");
  f.world.act["A:step"] = [](Probe& p) { p.engine().restart(); };
  f.frames(1);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(liveAtHook, 0u);
  EXPECT_FALSE(f.e().exists(a));
  EXPECT_EQ(f.e().roomName(), "R1");
  EXPECT_FALSE(ini.isOpen());
  EXPECT_FALSE(f.e().audio().isPlaying("music"));
  eng::IniStore disk(f.dir());
  disk.open("Save.ini");
  EXPECT_EQ(disk.readReal("Game", "Turn", -1), 1);
  disk.discard();
}

// ---------------------------------------------------------------- layers and draw order

TEST(Layers, AnInstanceTakesItsLayersDepthAndAnUnknownLayerIsAnError) {
  Fixture f;
  f.e().start();
  f.world.nextName = "A";
  auto a = f.e().create<Probe>(0, 0, "Back");
  EXPECT_EQ(f.get(a)->layer, "Back");
  EXPECT_EQ(f.get(a)->depth(), 100);
  f.world.nextName = "B";
  auto b = f.e().create<Probe>(0, 0);   // the room's first layer
  EXPECT_EQ(f.get(b)->layer, "Instances");
  EXPECT_EQ(f.get(b)->depth(), 0);
  f.world.log.clear();
  EXPECT_THROW(f.e().create<Probe>(0, 0, "Front"), std::invalid_argument);
  EXPECT_THROW(f.e().create("Probe", 0, 0, "Front"), std::invalid_argument);
  EXPECT_TRUE(f.world.log.empty());     // nothing was made
  EXPECT_EQ(f.e().count("Probe"), 2);
  // A room that places an instance on a layer it lacks cannot be entered.
  eng::RoomDef bad = *f.e().findRoom("R2");
  bad.name = "Bad";
  bad.index = 7;
  bad.instances = {{"Probe", 0, 0, "Nowhere"}};
  f.e().addRoom(bad);
  f.e().gotoRoom("Bad");
  EXPECT_THROW(f.frames(1), std::invalid_argument);
}

// Draw-begin and interface draw go back to front like draw: an interface
// object on a nearer layer is drawn over one further back whatever the
// order they were made in.
TEST(Layers, EveryDrawingPhaseRunsBackToFront) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  f.make("Near");                         // depth 0
  f.world.nextName = "Far";
  f.e().create<Probe>(0, 0, "Back");      // depth 100
  f.world.nextName = "Far2";
  f.e().create<Probe>(0, 0, "Back");
  f.world.log.clear();
  f.frames(1);
  for (const char* phase : {"drawbegin", "draw", "gui"}) {
    SCOPED_TRACE(phase);
    const std::string p = phase;
    EXPECT_EQ(f.only({p}), (Strings{"Far:" + p, "Far2:" + p, "Near:" + p}));
  }
}

// A depth changed between frames, or by a draw-begin handler for the rest
// of that frame, moves the instance in the drawing order at once: the kept
// order is not trusted past a change.
TEST(Layers, AChangedDepthReordersTheDrawingAtOnce) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  auto a = f.make("A");
  f.make("B");
  f.make("C");
  f.frames(1);
  f.get(a)->setDepth(-5);  // A to the front
  f.world.log.clear();
  f.frames(1);
  EXPECT_EQ(f.only({"draw"}), (Strings{"B:draw", "C:draw", "A:draw"}));
  // B goes to the back in its draw-begin: drawn first from this frame's draw on.
  f.world.act["B:drawbegin"] = [](Probe& p) { p.setDepth(50); };
  f.world.log.clear();
  f.frames(1);
  EXPECT_EQ(f.only({"drawbegin"}), (Strings{"B:drawbegin", "C:drawbegin", "A:drawbegin"}));
  EXPECT_EQ(f.only({"draw"}), (Strings{"B:draw", "C:draw", "A:draw"}));
  f.world.act.erase("B:drawbegin");
  f.get(a)->setDepth(100);  // and A behind all
  f.world.log.clear();
  f.frames(1);
  EXPECT_EQ(f.only({"draw"}), (Strings{"A:draw", "B:draw", "C:draw"}));
  EXPECT_EQ(f.only({"gui"}), (Strings{"A:gui", "B:gui", "C:gui"}));
}

// Instances made and destroyed among kept ones, over many frames, with a
// depth changed now and then: each frame draws the live ones back to front,
// equal depths in creation order, wherever in the frame they were made.
TEST(Layers, MadeAndDestroyedInstancesDrawInTheirPlaceEveryFrame) {
  Fixture f;
  f.world.quiet = false;
  f.e().start();
  struct Made {
    eng::Handle h;
    std::string name;
    int made;
  };
  std::vector<Made> live;
  int made = 0;
  auto make = [&](bool back) {
    const std::string name = "N" + std::to_string(++made);
    f.world.nextName = name;
    live.push_back({back ? f.e().create<Probe>(0, 0, "Back") : f.e().create<Probe>(0, 0), name, made});
  };
  for (int i = 0; i < 6; ++i) make(i % 2 == 1);
  eng::Random rng(7);
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE(frame);
    const int step = static_cast<int>(rng.integer(0, 4));
    if (step <= 1) make(step == 1);
    if (step == 2 || (step == 3 && live.size() > 3)) {
      const std::size_t at = static_cast<std::size_t>(rng.index(live.size()));
      f.e().destroy(live[at].h);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
      if (step == 3) make(true);  // a death and a birth in one frame
    }
    if (step == 4 && frame % 3 == 0) f.get(live.front().h)->setDepth(frame % 2 ? 100 : -5);
    std::vector<Made> order = live;
    std::sort(order.begin(), order.end(), [&](const Made& a, const Made& b) {
      const double da = f.get(a.h)->depth(), db = f.get(b.h)->depth();
      return da > db || (da == db && a.made < b.made);
    });
    Strings want;
    for (const Made& m : order) want.push_back(m.name + ":draw");
    f.world.log.clear();
    f.frames(1);
    ASSERT_EQ(f.only({"draw"}), want);
  }
}

// The phases whose handler does nothing by default pass over the kinds that
// leave it alone; every kind that overrides one hears it every frame, in
// creation order, however it overrides it: openly, out of reach (protected
// or private), through a base that does, or calling a base that does not.
namespace phases {
struct Count {
  int begin = 0, step = 0, endStep = 0, drawBegin = 0, gui = 0;
};
// The test's own record, reached through the engine's user data.
struct Heard {
  std::map<const eng::Instance*, Count> counts;
  std::vector<std::string> stepped;  // the kinds of the step-only instances, as they step
};
Count& Of(eng::Instance& i) { return static_cast<Heard*>(i.engine().userData())->counts[&i]; }
struct Bare : eng::Instance {};
struct Open : eng::Instance {
  void onBeginFrame() override { ++Of(*this).begin; }
  void onStep() override { ++Of(*this).step; }
  void onEndStep() override { ++Of(*this).endStep; }
  void onDrawBegin(eng::Draw&) override { ++Of(*this).drawBegin; }
  void onDrawGui(eng::Draw&) override { ++Of(*this).gui; }
};
class Hidden : public eng::Instance {
 protected:
  void onBeginFrame() override { ++Of(*this).begin; }
  void onStep() override { ++Of(*this).step; }

 private:
  void onEndStep() override { ++Of(*this).endStep; }
  void onDrawBegin(eng::Draw&) override { ++Of(*this).drawBegin; }
  void onDrawGui(eng::Draw&) override { ++Of(*this).gui; }
};
struct Inherits : Open {};
struct Middle : eng::Instance {};
struct CallsItsBase : Middle {
  void onBeginFrame() override { Middle::onBeginFrame(); ++Of(*this).begin; }
  void onStep() override { Middle::onStep(); ++Of(*this).step; }
  void onEndStep() override { Middle::onEndStep(); ++Of(*this).endStep; }
  void onDrawBegin(eng::Draw& d) override { Middle::onDrawBegin(d); ++Of(*this).drawBegin; }
  void onDrawGui(eng::Draw& d) override { Middle::onDrawGui(d); ++Of(*this).gui; }
};
struct StepOnly : eng::Instance {
  void onStep() override {
    ++Of(*this).step;
    static_cast<Heard*>(engine().userData())->stepped.push_back(kind());
  }
};
}  // namespace phases

TEST(Phases, EveryOverriddenHandlerIsHeardEveryFrame) {
  using namespace phases;
  scratch::Dir dir("engine-phases");
  eng::Engine e(eng::EngineConfig{true, 1, dir.path(), {}});
  Heard heard;
  e.setUserData(&heard);
  e.registerKind<Bare>("Bare");
  e.registerKind<Open>("Open");
  e.registerKind<Hidden>("Hidden");
  e.registerKind<Inherits>("Inherits");
  e.registerKind<CallsItsBase>("CallsItsBase");
  e.registerKind<StepOnly>("StepOnly");
  eng::RoomDef r;
  r.name = "R";
  r.width = r.height = 100;
  e.addRoom(r);
  e.start();
  std::vector<eng::Handle> made;
  for (const char* kind : {"StepOnly", "Bare", "Open", "Hidden", "Bare", "Inherits", "CallsItsBase"})
    made.push_back(e.create(kind, 0, 0));
  e.create("StepOnly", 0, 0);
  constexpr int kFrames = 3;
  for (int i = 0; i < kFrames; ++i) e.runFrame();
  for (eng::Handle h : made) {
    eng::Instance& i = *e.get(h);
    if (i.kind() == "Bare" || i.kind() == "StepOnly") continue;
    SCOPED_TRACE(i.kind());
    const Count& c = Of(i);
    EXPECT_EQ(c.begin, kFrames);
    EXPECT_EQ(c.step, kFrames);
    EXPECT_EQ(c.endStep, kFrames);
    EXPECT_EQ(c.drawBegin, kFrames);
    EXPECT_EQ(c.gui, kFrames);
  }
  // The step-only kinds, first and last made, step in that order each frame.
  EXPECT_EQ(heard.stepped, (Strings{"StepOnly", "StepOnly", "StepOnly", "StepOnly", "StepOnly", "StepOnly"}));
  EXPECT_EQ(Of(*e.get(made.front())).step, kFrames);
}

// ---------------------------------------------------------------- motion and animation

TEST(Motion, SpeedAndDirectionMoveAfterTheStepAndPathsEnd) {
  Fixture f;
  f.e().start();
  auto a = f.make("A", 100, 100);
  Probe* p = f.get(a);
  p->speed = 2;
  p->direction = 90;   // counter-clockwise from the right: up the screen
  f.frames(1);
  EXPECT_NEAR(p->x, 100, 1e-9);
  EXPECT_NEAR(p->y, 98, 1e-9);
  EXPECT_NEAR(p->yprevious, 100, 1e-9);
  p->speed = 0;
  p->path = {{110, 98}, {110, 108}};
  p->pathSpeed = 6;
  f.frames(2);
  EXPECT_NEAR(p->x, 110, 1e-9);
  EXPECT_NEAR(p->y, 100, 1e-9);
  EXPECT_TRUE(f.only({"pathEnd"}).empty());
  f.frames(2);
  EXPECT_EQ(f.only({"pathEnd"}), (Strings{"A:pathEnd"}));
  EXPECT_NEAR(p->y, 108, 1e-9);
}

// An army steered along a path keeps its old speed and direction from
// before the order; the path alone must move it, point it and stop it.
TEST(Motion, APathOwnsTheMotionWhileItIsSet) {
  struct Case {
    const char* what;
    double pathSpeed;
    int frames;
    double x, y, direction, speed;
    bool ended;
  };
  // From (100, 100) right to (110, 100), then up to (110, 90).
  const Case cases[] = {
      {"a path speed of 0 stands still, facing the path", 0, 3, 100, 100, 0, 5, false},
      {"on the way it faces the way it moves", 4, 1, 104, 100, 0, 5, false},
      {"round the corner it turns with the path", 4, 3, 110, 98, 90, 5, false},
      {"at the end it stops", 4, 5, 110, 90, 90, 0, true},
      {"and stays stopped", 4, 9, 110, 90, 90, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.e().start();
    Probe* p = f.get(f.make("A", 100, 100));
    p->speed = 5;
    p->direction = 225;
    p->path = {{110, 100}, {110, 90}};
    p->pathSpeed = c.pathSpeed;
    f.frames(c.frames);
    EXPECT_NEAR(p->x, c.x, 1e-9);
    EXPECT_NEAR(p->y, c.y, 1e-9);
    EXPECT_NEAR(p->direction, c.direction, 1e-9);
    EXPECT_EQ(p->speed, c.speed);
    EXPECT_EQ(f.only({"pathEnd"}).size(), c.ended ? 1u : 0u);
    EXPECT_EQ(p->path.empty(), c.ended);
  }
}

TEST(Motion, AnimationEndsWhenTheImageWraps) {
  Fixture f;
  f.e().start();
  auto a = f.make("A");
  f.get(a)->imageSpeed = 1.5;  // "box" has 4 frames
  f.frames(2);
  EXPECT_TRUE(f.only({"animEnd"}).empty());
  f.frames(1);
  EXPECT_EQ(f.only({"animEnd"}), (Strings{"A:animEnd"}));
  EXPECT_NEAR(f.get(a)->imageIndex, 0.5, 1e-9);
}

// A kind that removes itself when its animation has played once (an
// explosion) must end without setting a speed of its own; a still picture
// is stated in the manifest or by the kind.
TEST(Motion, SpritesAnimateUnlessToldNot) {
  struct Case {
    const char* what;
    const char* sprite;     // "box": 4 frames at the manifest's default speed
    double imageSpeed;      // < 0: left as created
    int endsInFrame;        // 0: never within 12 frames
  };
  const Case cases[] = {
      {"by default one frame a frame", "box", -1, 4},
      {"at the manifest's half speed", "slowS", -1, 8},
      {"a still picture in the manifest", "stillS", -1, 0},
      {"a kind that must not animate", "box", 0, 0},
      {"a kind at double speed", "box", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    eng::SpriteInfo s = f.e().assets().sprite("box");
    s.name = "slowS";
    s.speed = 0.5;
    f.e().assets().addSprite(s);
    s.name = "stillS";
    s.speed = 0;
    f.e().assets().addSprite(s);
    f.e().start();
    auto a = f.make("Blast");
    f.get(a)->sprite = c.sprite;
    if (c.imageSpeed >= 0) f.get(a)->imageSpeed = c.imageSpeed;
    int ended = 0;
    f.world.act["Blast:animEnd"] = [&](Probe& p) {
      ended = static_cast<int>(p.engine().frame());
      p.engine().destroy(p.handle());
    };
    f.frames(12);
    EXPECT_EQ(ended, c.endsInFrame);
    EXPECT_EQ(f.e().exists(a), c.endsInFrame == 0);
  }
}

// The animation pass and the hit box keep the sprite's entry on the
// instance: a sprite changed, or its entry replaced, between frames counts
// from the next frame on, with its own frames, speed and box.
TEST(Motion, AChangedSpriteAnimatesAndHitsByItsOwnEntry) {
  Fixture f;
  eng::SpriteInfo two = f.e().assets().sprite("box");  // 4 frames at speed 1, 32 wide
  two.name = "twoS";
  two.frames = 2;
  two.speed = 0.5;
  two.bboxRight = 64;
  f.e().assets().addSprite(two);
  f.e().start();
  auto a = f.make("A", 100, 100);
  Probe* p = f.get(a);
  f.frames(1);
  EXPECT_NEAR(p->imageIndex, 1, 1e-9);
  EXPECT_FALSE(p->hitTest(148, 110));
  p->sprite = "twoS";
  EXPECT_TRUE(p->hitTest(148, 110));
  f.frames(2);  // 1.5, then 2: past its two frames
  EXPECT_EQ(f.only({"animEnd"}), (Strings{"A:animEnd"}));
  EXPECT_NEAR(p->imageIndex, 0, 1e-9);
  two.speed = 0.25;
  f.e().assets().addSprite(two);
  f.frames(1);
  EXPECT_NEAR(p->imageIndex, 0.25, 1e-9);
  p->sprite = "box";
  EXPECT_FALSE(p->hitTest(148, 110));
  f.frames(1);
  EXPECT_NEAR(p->imageIndex, 1.25, 1e-9);
}

// The animation pass comes after every instance's motion: what a path's end
// handler does to another instance's picture, or an instance it makes, moves
// on in that same frame.
TEST(Motion, APathsEndHandlerAnimatesOthersInTheSameFrame) {
  struct Case {
    const char* what;
    std::function<eng::Handle(Fixture&, eng::Handle still)> onEnd;
  };
  const Case cases[] = {
      {"an instance made before it, told to play",
       [](Fixture& f, eng::Handle still) {
         f.get(still)->imageSpeed = 1;
         return still;
       }},
      {"an instance it makes", [](Fixture& f, eng::Handle) { return f.make("New"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.e().start();
    const eng::Handle still = f.make("Still");
    f.get(still)->imageSpeed = 0;
    const eng::Handle walker = f.make("Walker", 0, 0);
    f.get(walker)->imageSpeed = 0;
    f.get(walker)->path = {{4, 0}};
    f.get(walker)->pathSpeed = 8;  // ends in the first frame
    eng::Handle played;
    f.world.act["Walker:pathEnd"] = [&](Probe&) { played = c.onEnd(f, still); };
    f.frames(1);
    ASSERT_TRUE(f.e().exists(played));
    EXPECT_NEAR(f.get(played)->imageIndex, 1, 1e-9);
    f.frames(1);
    EXPECT_NEAR(f.get(played)->imageIndex, 2, 1e-9);
  }
}

struct FollowCase {
  const char* what;
  double tx, ty, border, speed;
  int frames;
  double viewX, viewY;
};
// Listings name a case by its label.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.what; }

class ViewFollow : public ::testing::TestWithParam<FollowCase> {};

// The 340 x 605 view in a 1000 x 1000 room.
TEST_P(ViewFollow, MovesOnlyWhenTheTargetCrossesTheBorder) {
  const FollowCase& c = GetParam();
  Fixture f;
  f.e().start();
  eng::View& v = f.e().view();
  v.follow = f.make("A", c.tx, c.ty);
  v.borderX = v.borderY = c.border;
  v.speedX = v.speedY = c.speed;
  f.frames(c.frames);
  EXPECT_NEAR(v.x, c.viewX, 1e-9);
  EXPECT_NEAR(v.y, c.viewY, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewFollow,
    ::testing::Values(FollowCase{"inside the border the view stays", 200, 300, 100, -1, 3, 0, 0},
                      FollowCase{"past the right border, at once", 600, 300, 100, -1, 1, 360, 0},
                      FollowCase{"past the bottom border, at once", 200, 900, 50, -1, 1, 0, 345},
                      FollowCase{"held at the room's edge", 990, 990, 100, -1, 1, 660, 395},
                      FollowCase{"at the follow speed", 600, 900, 50, 20, 2, 40, 40}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// The window loop: one pump, one frame, one picture and one pace a turn, the
// pace at the speed that frame left behind; no catching up.
class CountingBackend : public eng::Backend {
 public:
  explicit CountingBackend(Strings& log, int openFor) : log_(log), openFor_(openFor) {}
  bool pump(eng::Engine& e) override {
    log_.push_back("pump@" + std::to_string(e.frame()));
    return openFor_-- > 0;
  }
  void present(const eng::Draw&, const eng::View&, eng::Colour) override { log_.push_back("present"); }
  bool screenshot(const std::filesystem::path&) override { return false; }
  void pace(double fps) override { log_.push_back("pace" + std::to_string(static_cast<int>(fps))); }
  const eng::TextMeasure* measure() const override { return nullptr; }

 private:
  Strings& log_;
  int openFor_;
};

TEST(WindowLoop, PacesExactlyOneFrameAtATimeAtThatFramesSpeed) {
  Fixture f;
  Strings log;
  f.e().setBackend(std::make_unique<CountingBackend>(log, 3));
  f.e().start();
  f.make("A");
  f.world.act["A:step"] = [](Probe& p) {
    if (p.engine().frame() == 2) p.engine().setFps(70);
  };
  EXPECT_EQ(f.e().run(), 0);
  EXPECT_EQ(log, (Strings{"pump@0", "present", "pace30", "pump@1", "present", "pace70", "pump@2",
                          "present", "pace70", "pump@3"}));
  EXPECT_EQ(f.e().frame(), 3);
}

// Records the view each frame is rendered through.
class ViewBackend : public eng::Backend {
 public:
  explicit ViewBackend(std::vector<double>& xs) : xs_(xs) {}
  bool pump(eng::Engine&) override { return true; }
  void present(const eng::Draw&, const eng::View& v, eng::Colour) override { xs_.push_back(v.x); }
  bool screenshot(const std::filesystem::path&) override { return true; }
  void pace(double) override {}
  const eng::TextMeasure* measure() const override { return nullptr; }

 private:
  std::vector<double>& xs_;
};

// A shake moves the view inside a draw handler while a screen-pinned object
// re-places itself in draw-begin: the pinned object must stay at screen x 100
// on every rendered frame, and the shake shows from the next frame.
TEST(View, TheRenderViewIsFixedBeforeAnythingDraws) {
  Fixture f;
  std::vector<double> rendered;
  f.e().setBackend(std::make_unique<ViewBackend>(rendered));
  f.e().start();
  auto pinned = f.make("Pinned");
  f.make("Shaker");
  f.world.quiet = false;
  std::vector<double> pinnedAt;
  f.world.act["Pinned:drawbegin"] = [](Probe& p) { p.x = p.engine().view().x + 100; };
  f.world.act["Shaker:draw"] = [](Probe& p) { p.engine().view().x += 5; };
  for (int i = 0; i < 3; ++i) {
    f.e().run(1);
    pinnedAt.push_back(f.get(pinned)->x);
  }
  ASSERT_EQ(rendered.size(), 3u);
  EXPECT_EQ(rendered, (std::vector<double>{0, 5, 10}));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(pinnedAt[i] - rendered[i], 100, 1e-9) << "frame " << i + 1;
  EXPECT_NEAR(f.e().renderView().x, 10, 1e-9);
  EXPECT_NEAR(f.e().view().x, 15, 1e-9);
}

TEST(CosmeticRandom, DrawsFromItNeverChangeTheRulesStream) {
  Fixture plain, decorated;
  std::vector<std::int64_t> a, b, cosmetic;
  for (int i = 0; i < 50; ++i) {
    a.push_back(plain.e().random().integer(0, 1000000));
    cosmetic.push_back(decorated.e().cosmeticRandom().integer(0, 1000000));
    b.push_back(decorated.e().random().integer(0, 1000000));
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, cosmetic);
}

TEST(View, FollowKeepsTheTargetInsideTheBorderAtTheFollowSpeed) {
  Fixture f;
  f.e().start();
  auto a = f.make("A", 600, 100);
  eng::View& v = f.e().view();
  v.follow = a;
  v.borderX = 100;
  v.speedX = 20;
  f.frames(1);
  EXPECT_NEAR(v.x, 20, 1e-9);
  f.frames(100);
  EXPECT_NEAR(v.x, 600 + 100 - v.w, 1e-9);
  EXPECT_NEAR(v.y, 0, 1e-9);
}

// ---------------------------------------------------------------- pacing

namespace pacing {

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double WallMs(eng::FramePacer::Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(eng::FramePacer::Clock::now() - from).count();
}

// The window waits out each frame asleep: frames last their length in wall
// time while the waiting thread uses next to no processor.
TEST(FramePacer, WaitsOutEachFrameWithoutSpinning) {
  eng::FramePacer pacer;
  pacer.pace(100);  // the first frame starts from here
  const auto start = eng::FramePacer::Clock::now();
  const double cpu0 = ThreadCpuMs();
  for (int i = 0; i < 30; ++i) pacer.pace(100);
  const double wall = WallMs(start), cpu = ThreadCpuMs() - cpu0;
  EXPECT_GE(wall, 295);  // thirty frames of 10 ms
  EXPECT_LT(wall, 2000);
  EXPECT_LT(cpu, 15) << "the pacing spun for " << cpu << " ms of the " << wall << " ms";
}

// A frame far behind its time starts the next one from now, without
// shortening it; one only a little late keeps the rhythm.
TEST(FramePacer, ALateFrameIsNotMadeUpFor) {
  eng::FramePacer pacer;
  pacer.pace(50);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // a frame three times too long
  auto t = eng::FramePacer::Clock::now();
  pacer.pace(50);
  EXPECT_LT(WallMs(t), 5);  // already past its end
  t = eng::FramePacer::Clock::now();
  pacer.pace(50);
  EXPECT_GE(WallMs(t), 19);  // a whole frame, not the remains of a shortened one
  pacer.pace(0);  // no rate: no wait
}

}  // namespace pacing

}  // namespace

// ---------------------------------------------------------------- the handle table

namespace handles {

// The engine finds every live instance by its id through this table: after
// any mix of additions and removals (removals inside long probe runs and
// across the table's end included, the table growing on the way), each id
// finds what a plain map finds, and a removed or never-added id nothing.
TEST(HandleTable, FindsWhatAPlainMapFindsAfterAnyMixOfChanges) {
  std::vector<eng::Instance*> fakes(4096);
  for (std::size_t i = 0; i < fakes.size(); ++i) fakes[i] = reinterpret_cast<eng::Instance*>(0x1000 + 16 * i);
  struct Case {
    const char* what;
    std::uint64_t ids;  // ids drawn from 1..ids
    unsigned removals;  // of every ten changes, this many removals
  };
  const Case cases[] = {
      {"a few ids, often removed: the table full of removal chains", 60, 5},
      {"many ids, rarely removed: the table grows", 3000, 2},
      {"more removed than added: the table empties and fills again", 200, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::mt19937_64 rng(7);
    eng::HandleTable table;
    std::unordered_map<std::uint64_t, eng::Instance*> oracle;
    for (int step = 0; step < 40000; ++step) {
      const std::uint64_t id = 1 + rng() % c.ids;
      if (rng() % 10 < c.removals) {
        EXPECT_EQ(table.erase(id), oracle.erase(id) == 1);
      } else {
        eng::Instance* at = fakes[rng() % fakes.size()];
        table.put(id, at);
        oracle[id] = at;
      }
      ASSERT_EQ(table.size(), oracle.size());
      if (step % 97 == 0)
        for (std::uint64_t k = 0; k <= c.ids + 1; ++k) {
          const auto it = oracle.find(k);
          ASSERT_EQ(table.find(k), it == oracle.end() ? nullptr : it->second) << "id " << k << " at step " << step;
        }
    }
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(1), nullptr);
  }
}

}  // namespace handles
