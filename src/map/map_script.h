#pragma once
// Script commands of the map: `tap-country NAME` taps a country's marker
// through the normal input path, dragging the map first when the marker is
// off-screen.
#include <string>

class Game;
namespace eng { class ScriptRunner; }

// Also adds the country AI's `countdowns MODE`.
void AddMapScriptCommands(Game& game, eng::ScriptRunner& runner);
// Brings the marker of NAME on screen by dragging the map and taps it;
// exit 2 (at LINE) when there is no such marker.
void TapCountry(eng::ScriptRunner& r, int line, const std::string& name);
