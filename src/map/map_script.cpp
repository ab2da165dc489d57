#include "map/map_script.h"

#include <algorithm>
#include <cmath>

#include "engine/script.h"
#include "map/map_objects.h"

namespace {

// The marker of a country, or none.
CountryPointO* FindMarker(eng::Engine& e, const std::string& name) {
  for (eng::Handle h : e.all("CountryPointO")) {
    auto* m = e.get<CountryPointO>(h);
    if (m && m->CountryNameV == name) return m;
  }
  return nullptr;
}

bool OnScreen(double sx, double sy) { return sx >= 40 && sx <= 300 && sy >= 140 && sy <= 460; }

}  // namespace

void AddMapScriptCommands(Game&, eng::ScriptRunner& runner) {
  runner.addCommand(
      "tap-country",
      [](eng::ScriptRunner& r, const eng::ScriptRunner::Call& call) {
        eng::Engine& e = r.engine();
        const std::string& name = call.args[0];
        if (!FindMarker(e, name)) r.error(call.line, "no marker of a country named \"" + name + "\"");
        // Drag the map in steps that stay clear of the glide zone at the
        // screen's edges until the marker is well inside the screen.
        for (int step = 0; step < 200; ++step) {
          CountryPointO* m = FindMarker(e, name);
          if (!m) r.error(call.line, "the marker of \"" + name + "\" is gone");
          const double sx = e.roomToScreenX(m->x), sy = e.roomToScreenY(m->y);
          if (OnScreen(sx, sy)) break;
          const double dx = std::clamp(sx - 170, -110.0, 110.0), dy = std::clamp(sy - 302.5, -190.0, 190.0);
          r.press(170, 302.5);
          r.frames(1);
          constexpr int kMoves = 4;
          for (int i = 1; i <= kMoves; ++i) {
            r.move(170 - dx * i / kMoves, 302.5 - dy * i / kMoves);
            r.frames(1);
          }
          r.release(170 - dx, 302.5 - dy);
          r.frames(1);
          if (step == 199) r.error(call.line, "the marker of \"" + name + "\" cannot be brought on screen");
        }
        CountryPointO* m = FindMarker(e, name);
        r.tapAt(e.roomToScreenX(m->x), e.roomToScreenY(m->y));
      },
      1, 1);
}
