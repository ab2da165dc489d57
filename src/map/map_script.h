#pragma once
// Script commands of the map: `tap-country NAME` taps a country's marker
// through the normal input path, dragging the map first when the marker is
// off-screen.
class Game;
namespace eng { class ScriptRunner; }

void AddMapScriptCommands(Game& game, eng::ScriptRunner& runner);
