#pragma once
// The enemy wizard's fire-ball points.
class ArmyO;

// Run in each skill-approach pass of an enemy "Fire ball" commander, after
// that pass's order: on the first pass the first ball's point becomes the
// target's position (TX, TY); while no ball has landed the two side points,
// 34 right and 34 left of it, are kept in the wizard's point lists, since
// every approach order empties them. So the enemy wizard lands three balls,
// as the player's does.
void EnemyFireBallPointsSc(ArmyO& wizard, double tx, double ty);
