#pragma once
// The three on/off switches kept in the settings store: sound effects,
// music and the speed-up that hides markers outside the view.
class Game;

namespace meta {

enum class Switch { Sound, Music, SpeedUp };

}  // namespace meta

// The shop menu's bottom row (the switches and the exit), virtual units.
constexpr double kShopBottomRowY = 404;

namespace meta {

// Flips the switch, writes its key to the settings store; music turned on
// plays a track at once (its index kept in MusicOrderV), music turned off
// stops every sound, effects included. Returns the new value.
double ToggleSwitch(Game& game, Switch which);
double SwitchValue(const Game& game, Switch which);

}  // namespace meta
