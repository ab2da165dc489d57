#pragma once
// The enemy command in battle: it builds the enemy side once and every frame
// re-forms its line against the player's armies, notes whether the castle is
// under attack and steers its commanders (holding, hunting, guarding the
// line's ends, flanking, standing off, detouring and dodging by path).
class Game;
class EnemyCommandControl;

// Builds a main commander, up to nine line armies and two flank commanders
// on the enemy half inside the band.
void MakeEnemySc(Game& game, EnemyCommandControl& c);
// One frame of the enemy command (runs in the controller's scope).
void AISystemSc(Game& game, EnemyCommandControl& c);
