#pragma once
// The battlefield: its width and playable band, the relief, hills, river and
// volcanoes of the fine layer "Tiles_1" and the features of the coarse layer
// "Tiles_2", generated once when the battle room opens.
#include <map>
#include <string>

#include "data/battle_tiles.h"
#include "data/country_table.h"
#include "engine/random.h"
#include "engine/tile_layer.h"

namespace battle {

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
