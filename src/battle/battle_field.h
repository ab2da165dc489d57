#pragma once
// The battlefield: its width and playable band, the relief, hills, river and
// volcanoes of the fine layer "Tiles_1" and the features of the coarse layer
// "Tiles_2", generated once when the battle room opens.
#include <map>
#include <string>

#include "data/country_table.h"
#include "engine/random.h"
#include "engine/tile_layer.h"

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

// What the field is made from: the target land's terrain fields and who fights.
struct FieldInput {
  double L = 2;                 // AI level
  bool attack = true;           // the player attacks (deploys left of 180)
  bool targetIsCapital = false;
  double playerLands = 1;
  double MapV = 1, AltitudeRangeV = 0, HillsNumberV = 0, ForestRateV = 0, SwampKey = 0, RiverV = 0,
         VolcanoKey = 0;
};

// What generation leaves on the controller.
struct FieldResult {
  double TrenchKey = 0, AIForestMoveKey = 0, GroundMapV = 1, BattleWidthIntegerV = 19;
  double BarricadeNumberV = 0, BarricadeX = 6, MarginV = -1;
  double BattleControlTopV = 65, BattleControlBottomV = 475;
  double MakeAltitudeRandomV = 0, AIRiverProtectKey = 0;
  NumberList AIHillXL, AIHillYL;
};

// The two layers and the cell state map being generated.
struct Field {
  eng::TileLayer& t1;
  eng::TileLayer& t2;
  std::map<std::string, double>& states;
  double ground = 1;            // |GroundMapV|: the kind of every ground cell
};

// Width W of the field in 32-unit rows.
double DrawWidth(eng::Random& rng, double L, double trench, bool capital);
// MarginV and the band top and bottom for width W.
struct Band { double margin, top, bottom; };
Band BandOf(double W);

void MakeBattleTileScF1(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out);
void ClearHillSc(Field& f, eng::Random& rng, int top);
void MakeBattleTileScF1_Hill(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out);
void MakeRiverSc(Field& f, eng::Random& rng, const FieldInput& in, FieldResult& out);
void MakeVolcanoSc(Field& f, eng::Random& rng);
void ClearTileSc_F2(Field& f, int c, int r);
void FeaturePass(Field& f, eng::Random& rng, const FieldInput& in, const FieldResult& res);
void MarkOffField(Field& f, double margin, double W);

// The whole battlefield step, in its fixed order.
FieldResult BuildBattlefield(Field& f, eng::Random& rng, const FieldInput& in);

// Layer definitions of the battle room.
eng::TileLayerDef Tiles1Def();
eng::TileLayerDef Tiles2Def();

}  // namespace battle
