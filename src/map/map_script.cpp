#include "map/map_script.h"

#include <algorithm>
#include <cmath>

#include "engine/script.h"
#include "ai/ai_script.h"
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

void TapCountry(eng::ScriptRunner& r, int line, const std::string& name) {
  eng::Engine& e = r.engine();
  if (!FindMarker(e, name)) r.error(line, "no marker of a country named \"" + name + "\"");
  // Drag the map in steps that stay clear of the glide zone at the
  // screen's edges until the marker is well inside the screen.
  for (int step = 0; step < 200; ++step) {
    CountryPointO* m = FindMarker(e, name);
    if (!m) r.error(line, "the marker of \"" + name + "\" is gone");
    const double sx = e.roomToScreenX(m->x), sy = e.roomToScreenY(m->y);
    if (OnScreen(sx, sy)) break;
    // The press point: one whose map point carries no marker, so
    // that the release (which lands on the same map point) taps none.
    double px = 170, py = 302.5;
    for (double oy : {0.0, 40.0, -40.0, 80.0, -80.0}) {
      bool found = false;
      for (double ox : {0.0, 30.0, -30.0}) {
        bool clear = true;
        for (eng::Handle h : e.at(e.screenToRoomX(170 + ox), e.screenToRoomY(302.5 + oy)))
          if (e.get<CountryPointO>(h)) clear = false;
        if (clear) {
          px = 170 + ox;
          py = 302.5 + oy;
          found = true;
          break;
        }
      }
      if (found) break;
    }
    const double dx = std::clamp(sx - 170, -80.0, 80.0), dy = std::clamp(sy - 302.5, -130.0, 130.0);
    r.press(px, py);
    r.frames(1);
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves; ++i) {
      r.move(px - dx * i / kMoves, py - dy * i / kMoves);
      r.frames(1);
    }
    r.release(px - dx, py - dy);
    r.frames(1);
    if (step == 199) r.error(line, "the marker of \"" + name + "\" cannot be brought on screen");
  }
  CountryPointO* m = FindMarker(e, name);
  r.tapAt(e.roomToScreenX(m->x), e.roomToScreenY(m->y));
}

void AddAdventureScriptCommands(Game& game, eng::ScriptRunner& runner);

void AddMapScriptCommands(Game& game, eng::ScriptRunner& runner) {
  runner.addCommand(
      "tap-country",
      [](eng::ScriptRunner& r, const eng::ScriptRunner::Call& call) { TapCountry(r, call.line, call.args[0]); }, 1, 1);
  AddCountdownScriptCommands(game, runner);
  AddAdventureScriptCommands(game, runner);
}
