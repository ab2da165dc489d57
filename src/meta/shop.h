#pragma once
// The shop's two crystal boosts, apart from their buttons so tests can call
// them. Each needs a chosen country and 5 crystals; each costs 5 (written at
// once) and flashes the map white.
class Game;

namespace meta {

// Five turns of the player's land production and industry, at once.
bool DiamondResourceBoost(Game& game);
// Five turns of troop gains, paid by nothing.
bool DiamondTroopsBoost(Game& game);

}  // namespace meta
