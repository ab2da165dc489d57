#pragma once
// The enemy command in battle, in its least form: it builds the enemy side
// once and every frame sends its line at the player's armies, steers its
// commanders and notes whether the castle is under attack.
class Game;
class SystemO_Battle;

// Builds a main commander, up to nine line armies and two flank commanders
// on the enemy half inside the band.
void MakeEnemySc(Game& game, SystemO_Battle& c);
// One frame of the enemy command (runs in the controller's scope).
void AISystemSc(Game& game, SystemO_Battle& c);
