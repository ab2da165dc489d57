#pragma once
// Crystals: spending and earning them, stored at once in the settings file.
class Game;

// UseDiamondSc: adds N (negative to spend) to global.DiamondV, whatever the
// balance, and writes it to "OrvaneOpen.ini", section "Velmorrow", key
// "Diamond".
void UseDiamondSc(Game& game, double n);
