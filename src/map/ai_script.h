#pragma once
// The script command `countdowns MODE`, which lets a headless script meet
// the countdowns of the computer half as a player would:
//  off      nothing automatic (the default);
//  release  in every frame in which an attack or revolt countdown, or a
//           quest visit of the computer's turn, is held at full length, a
//           tap at a spot with no marker, button or board releases it, so
//           the countdown runs out unanswered;
//  answer   the same, then the attacked or revolting land is tapped as
//           `tap-country` does.
class Game;
namespace eng { class ScriptRunner; }

void AddCountdownScriptCommands(Game& game, eng::ScriptRunner& runner);
