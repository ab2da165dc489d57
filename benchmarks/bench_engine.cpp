// Cost of one frame: empty, and with 2,000 instances that step, move,
// animate and draw.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "../tests/scratch_dir.h"

namespace {

// Keeps a steady load for the 2,000-instance benchmark: each one moves, animates and turns back at
// the room's edges, so none drifts away for good.
class Mover : public eng::Instance {
 public:
  void onCreate() override {
    sprite = "bench";
    speed = 1;
    // Spreads the headings over whole degrees 0 to 359 by handle id; id 725 gives 5.
    direction = static_cast<double>(handle().id % 360);
    imageSpeed = 0.25;
  }
  void onStep() override {
    // Mirrors the horizontal part of the heading, so 30 becomes 150; the next test negates the
    // angle, which mirrors the vertical part.
    if (x < 0 || x > 2000) direction = 180 - direction;
    if (y < 0 || y > 2000) direction = -direction;
  }
};

eng::EngineConfig Config() {
  eng::EngineConfig c;
  c.headless = true;
  c.saveDir = scratch::MakeDirInProcess("bench-engine");
  return c;
}

void Setup(eng::Engine& e) {
  eng::SpriteInfo s;
  s.name = "bench";
  s.frames = 4;
  e.assets().addSprite(s);
  e.registerKind<Mover>("Mover");
  eng::RoomDef r;
  r.name = "Bench";
  r.index = 0;
  r.width = r.height = 2000;
  r.layers = {{"Instances", 0}};
  e.addRoom(r);
  e.setFirstRoom("Bench");
  e.start();
}

void BM_EmptyFrame(benchmark::State& state) {
  eng::Engine e(Config());
  Setup(e);
  for (auto _ : state) e.runFrame();
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame2000Instances(benchmark::State& state) {
  eng::Engine e(Config());
  Setup(e);
  // Fifty to a row, 40 apart: the integer division picks the row, so i = 1999 lands at 1960, 1560,
  // inside the room.
  for (int i = 0; i < 2000; ++i) e.create<Mover>(i % 50 * 40.0, i / 50 * 40.0);
  // A finger held down, so the input phases run their hit tests too.
  e.queueInput({eng::InputEvent::Type::Press, 170, 300, eng::Key::Return, {}});
  for (auto _ : state) e.runFrame();
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_Frame2000Instances);

}  // namespace
