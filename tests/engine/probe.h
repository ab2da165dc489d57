#pragma once
// A test-only object kind that writes every handler it receives into a log
// and runs actions the test attaches to "NAME:EVENT".
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/engine.h"
#include "../scratch_dir.h"

namespace probe {

class Probe;

struct World {
  std::vector<std::string> log;
  // Read by the creation handler: the "global set just before creating".
  std::string nextName = "?";
  std::map<std::string, std::function<void(Probe&)>> act;
  // Events not written to the log (the busy per-frame ones by default).
  bool quiet = true;
};

inline const char* CauseName(eng::RemoveCause c) {
  switch (c) {
    case eng::RemoveCause::Destroy: return "destroy";
    case eng::RemoveCause::RoomEnd: return "roomend";
    case eng::RemoveCause::Restart: return "restart";
  }
  return "?";
}

class Probe : public eng::Instance {
 public:
  std::string name;
  World& w() const { return *static_cast<World*>(engine().userData()); }
  // Logs EVENT (unless it is a busy one and the world is quiet), then runs
  // the action attached to it.
  void note(const std::string& ev, bool busy = false) {
    if (!busy || !w().quiet) w().log.push_back(name + ":" + ev);
    auto it = w().act.find(name + ":" + ev);
    if (it != w().act.end()) {
      auto f = it->second;  // the action may replace itself
      f(*this);
    }
  }
  void onCreate() override {
    name = w().nextName;
    sprite = "box";
    note("create");
  }
  void onRemove(eng::RemoveCause c) override { note(std::string("remove:") + CauseName(c)); }
  void onBeginFrame() override { note("begin", true); }
  void onTimer(int t) override { note("timer" + std::to_string(t) + "@" + std::to_string(engine().frame())); }
  void onEnter() override { note("enter"); }
  void onLeave() override { note("leave"); }
  void onPress() override { note("press"); }
  void onPressAnywhere() override { note("pressAny"); }
  void onHeldAnywhere() override { note("held"); }
  void onTap() override { note("tap"); }
  void onReleaseAnywhere() override { note("releaseAny"); }
  void onPinch(eng::PinchDir d) override { note(d == eng::PinchDir::Apart ? "pinchApart" : "pinchTogether"); }
  void onPinchEnd() override { note("pinchEnd"); }
  void onKeyPress(eng::Key k) override { note("keyPress" + std::to_string(int(k))); }
  void onKeyHeld(eng::Key k) override { note("keyHeld" + std::to_string(int(k)), true); }
  void onAsync(const eng::AsyncEvent& e) override { note("async:" + e.type + "/" + e.subtype); }
  void onStep() override { note("step", true); }
  void onEndStep() override { note("endstep", true); }
  void onPathEnd() override { note("pathEnd"); }
  void onAnimationEnd() override { note("animEnd"); }
  void onDrawBegin(eng::Draw&) override { note("drawbegin", true); }
  void onDraw(eng::Draw& d) override {
    d.text(x, y, name);
    note("draw", true);
  }
  void onDrawGui(eng::Draw&) override { note("gui", true); }
};

// A bare engine with the probe kind, a 32 x 32 box sprite and one room "R1"
// (and "R2"), saving into a fresh folder.
class Fixture {
 public:
  Fixture() : engine_(eng::EngineConfig{true, 1, dir_, {}}) {
    engine_.setUserData(&world);
    engine_.registerKind<Probe>("Probe");
    eng::SpriteInfo box;
    box.name = "box";
    box.width = box.height = 32;
    box.bboxRight = box.bboxBottom = 32;
    box.frames = 4;
    engine_.assets().addSprite(box);
    eng::RoomDef r1;
    r1.name = "R1";
    r1.index = 0;
    r1.width = 1000;
    r1.height = 1000;
    r1.layers = {{"Instances", 0}, {"Back", 100}};
    eng::RoomDef r2 = r1;
    r2.name = "R2";
    r2.index = 1;
    engine_.addRoom(r1);
    engine_.addRoom(r2);
    engine_.setFirstRoom("R1");
  }
  eng::Engine& e() { return engine_; }
  eng::Handle make(const std::string& name, double x = 0, double y = 0) {
    world.nextName = name;
    return engine_.create<Probe>(x, y);
  }
  Probe* get(eng::Handle h) { return engine_.get<Probe>(h); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.runFrame();
  }
  // Log entries ending in ":EVENT" or naming it, in order.
  std::vector<std::string> only(const std::vector<std::string>& events) const {
    std::vector<std::string> out;
    for (const auto& l : world.log) {
      const auto colon = l.find(':');
      const std::string ev = l.substr(colon + 1);
      for (const auto& e : events)
        if (ev == e || ev.rfind(e + "@", 0) == 0 || ev.rfind(e + ":", 0) == 0) out.push_back(l);
    }
    return out;
  }
  void input(eng::InputEvent::Type t, double x = 0, double y = 0) {
    engine_.queueInput({t, x, y, eng::Key::Return, {}});
  }
  void key(eng::InputEvent::Type t, eng::Key k) { engine_.queueInput({t, 0, 0, k, {}}); }
  const std::filesystem::path& dir() const { return dir_; }

  World world;

 private:
  scratch::Dir folder_{"engine"};
  std::filesystem::path dir_ = folder_.path();
  eng::Engine engine_;
};

}  // namespace probe
