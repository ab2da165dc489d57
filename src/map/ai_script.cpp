/*
 * Adds the countdowns command and a frame hook that share one mode. The command only stores the
 * mode; the hook does the work. It asks Held whether the turn flags show something waiting, has
 * FreeSpot find an empty point, and taps there. In answer mode a second tap follows on the
 * threatened land.
 */
#include "map/ai_script.h"

#include <memory>
#include <string>

#include "data/game.h"
#include "engine/script.h"
#include "map/map_script.h"

namespace {

enum class CountdownMode { Off, Release, Answer };

bool Held(const Global& g) {
  const bool threat = g.Turn.HoldingKey == 1 && (g.Turn.WaitingKey == 1 || g.Turn.RevoltingKey == 1);
  const bool visit = g.Turn.MyTurnKey == 0 && g.Turn.QuestHoldingKey == 1 && g.Turn.QuestWaitingKey == 1;
  return threat || visit;
}

// A point of the virtual screen over which nothing can be tapped.
bool FreeSpot(eng::Engine& e, double& sx, double& sy) {
  // Tries a grid from the top row down and takes the first clear point. MapMoveO is not counted as
  // an obstacle.
  for (double y = 300; y <= 460; y += 16) {
    for (double x = 60; x <= 280; x += 20) {
      bool clear = true;
      for (eng::Handle h : e.at(e.screenToRoomX(x), e.screenToRoomY(y))) {
        const eng::Instance* i = e.get(h);
        if (i && i->kind() != "MapMoveO") clear = false;
      }
      if (clear) {
        sx = x;
        sy = y;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void AddCountdownScriptCommands(Game& game, eng::ScriptRunner& runner) {
  // Shared ownership, because both lambdas outlive this function and must see the same mode.
  auto mode = std::make_shared<CountdownMode>(CountdownMode::Off);
  runner.addCommand(
      "countdowns",
      [mode](eng::ScriptRunner& r, const eng::ScriptRunner::Call& call) {
        const std::string& m = call.args[0];
        if (m == "off") *mode = CountdownMode::Off;
        else if (m == "release") *mode = CountdownMode::Release;
        else if (m == "answer") *mode = CountdownMode::Answer;
        else r.error(call.line, "countdowns: MODE is off, release or answer, not \"" + m + "\"");
      },
      1, 1);
  runner.setFrameHook([mode, &game](eng::ScriptRunner& r) {
    if (*mode == CountdownMode::Off) return;
    const Global& g = game.global();
    if (!Held(g)) return;
    double sx = 0, sy = 0;
    if (!FreeSpot(r.engine(), sx, sy)) return;
    r.tapAt(sx, sy);
    if (*mode != CountdownMode::Answer) return;
    // A quest visit names no land, so the target stays kNone and only the first tap is made.
    std::string target(kNone);
    if (g.Turn.WaitingKey == 1) target = g.Turn.DefenceCountryV;
    else if (g.Turn.RevoltingKey == 1) target = g.Turn.RevoltingCountryV;
    if (target != kNone) TapCountry(r, 0, target);
  });
}
