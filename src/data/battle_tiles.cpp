/*
 * Splits tile indices into altitude and map kind, and builds cell keys: index 17 gives altitude 2
 * and kind 3.
 */
#include "data/battle_tiles.h"

namespace battle {

int GetTileAltitudeSc(int index) { return index >= 64 ? 0 : index / 7; }
int GetTileMapSc(int index) { return index == 64 ? 64 : index % 7; }

std::string CellKey(int c, int r) { return std::to_string(c) + "_" + std::to_string(r); }

}  // namespace battle
