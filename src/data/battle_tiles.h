#pragma once
// The cells of the battlefield's two tile layers: the fine layer "Tiles_1"
// (relief and ground) and the coarse layer "Tiles_2" (features). The field's
// generator writes them; the armies and the enemy command read them.
#include <string>

namespace battle {

// "Tiles_1": 23 x 39 cells of 16 units; index = kind + 7 x altitude, or water.
inline constexpr int kTile1Columns = 23, kTile1Rows = 39;
inline constexpr double kTile1Size = 16;
inline constexpr int Tile1Water = 64;
inline constexpr int Tile1Lava = 6;
// "Tiles_2": 12 x 20 cells of 32 units, one feature code each.
inline constexpr int kTile2Columns = 12, kTile2Rows = 20;
inline constexpr double kTile2Size = 32;
inline constexpr int Tile2Open = 0, Tile2Fire = 1, Tile2Forest = 2, Tile2FortNeutral = 3, Tile2FortOurs = 4,
                     Tile2FortEnemy = 5, Tile2Barricade = 6, Tile2OffField = 7, Tile2Swamp = 8, Tile2Mire = 9,
                     Tile2Thicket = 10, Tile2MapHazard = 11, Tile2Trench = 12;

// Decoders of a "Tiles_1" index.
int GetTileAltitudeSc(int index);
int GetTileMapSc(int index);
// The cell state key "C_R" of coarse cell (c, r).
std::string CellKey(int c, int r);

}  // namespace battle
