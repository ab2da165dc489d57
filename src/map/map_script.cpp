#include "map/map_script.h"

#include <algorithm>
#include <cmath>

#include "engine/script.h"
#include "map/ai_script.h"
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

// The part of the screen a marker is tapped in: away from the edges where a
// released drag glides on.
bool InTapArea(double sx, double sy) { return sx >= 40 && sx <= 300 && sy >= 140 && sy <= 460; }

// Whether a tap at the screen point reaches the map: no interface object
// (a button, a board, the countdown box) lies over it; markers count as map
// when MARKERS is true, else they are in the way too.
bool MapAt(eng::Engine& e, double sx, double sy, bool markers) {
  for (eng::Handle h : e.at(e.screenToRoomX(sx), e.screenToRoomY(sy))) {
    const eng::Instance* i = e.get(h);
    if (!i || i->kind() == "MapMoveO") continue;
    if (markers && e.get<CountryPointO>(h)) continue;
    return false;
  }
  return true;
}

}  // namespace

void TapCountry(eng::ScriptRunner& r, int line, const std::string& name) {
  eng::Engine& e = r.engine();
  if (!FindMarker(e, name)) r.error(line, "no marker of a country named \"" + name + "\"");
  // Drag the map as a player would until the marker stands where a tap
  // reaches it: inside the tap area, clear of every interface object. The
  // bound lets a drag of the fully zoomed-in view cross the whole room.
  const eng::View& v0 = e.view();
  const eng::RoomDef& room = e.room();
  const int maxSteps =
      200 + static_cast<int>(room.width / (80 * v0.w / eng::kScreenW) + room.height / (130 * v0.h / eng::kScreenH));
  int still = 0;
  for (int step = 0;; ++step) {
    CountryPointO* m = FindMarker(e, name);
    if (!m) r.error(line, "the marker of \"" + name + "\" is gone");
    const double sx = e.roomToScreenX(m->x), sy = e.roomToScreenY(m->y);
    if (InTapArea(sx, sy) && MapAt(e, sx, sy, true)) break;
    if (step == maxSteps) r.error(line, "the marker of \"" + name + "\" cannot be brought on screen");
    if (still >= 8) r.error(line, "the marker of \"" + name + "\" cannot be brought on screen: the map does not move");
    // Where the marker is to come: the free point of the tap area nearest
    // the screen's centre.
    double tx = 170, ty = 302.5, best = -1;
    for (double y = 150; y <= 450; y += 25)
      for (double x = 50; x <= 290; x += 20) {
        if (!MapAt(e, x, y, true)) continue;
        const double d = (x - 170) * (x - 170) + (y - 302.5) * (y - 302.5);
        if (best < 0 || d < best) best = d, tx = x, ty = y;
      }
    const double dx = std::clamp(sx - tx, -80.0, 80.0), dy = std::clamp(sy - ty, -130.0, 130.0);
    // The press point: nothing to tap under it, marker or interface, and
    // none at the release point either (the release lands on the map point
    // pressed, and on whatever interface object is pinned where it ends);
    // both out of the border zone where a released drag glides on.
    double px = 170, py = 302.5;
    best = -1;
    for (double y = 150; y <= 450; y += 20)
      for (double x = 60; x <= 280; x += 20) {
        const double ex = x - dx, ey = y - dy;
        if (ex < 55 || ex > 285 || ey < 100 || ey > 505) continue;
        if (!MapAt(e, x, y, false) || !MapAt(e, ex, ey, true)) continue;
        const double d = (x - 170) * (x - 170) + (y - 302.5) * (y - 302.5);
        if (best < 0 || d < best) best = d, px = x, py = y;
      }
    const double vx = e.view().x, vy = e.view().y;
    r.press(px, py);
    r.frames(1);
    constexpr int kMoves = 4;
    for (int i = 1; i <= kMoves; ++i) {
      r.move(px - dx * i / kMoves, py - dy * i / kMoves);
      r.frames(1);
    }
    r.release(px - dx, py - dy);
    r.frames(1);
    still = e.view().x == vx && e.view().y == vy ? still + 1 : 0;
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
