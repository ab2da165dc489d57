#pragma once
// The map room's shared values that no other subsystem reads, held by the
// shared state as one block and read by scripts under their flat names
// ("global.ScreenWillV").
#include <memory>
#include <string>
#include <vector>

#include "data/country_table.h"
#include "data/fields.h"
#include "engine/instance.h"

namespace eng { class Registry; }
struct WorldMesh;
struct HudTexts;
struct MarkerWatch;

#define ORVANE_MAP_FIELDS(X) \
  /* The player's land by its Index text, and the will shown on the HUD (it */ \
  /* runs towards WillV). */ \
  X(NAMED, std::string, MyCountryIndexV, "-1") \
  X(NAMED, double, ScreenWillV, 0) \
  X(NAMED, double, PopularityV, 0) \
  X(NAMED, double, MyOcupationKey, 0) \
  /* per era */ \
  X(NAMED, NumberList, AIPlunderL) \
  /* The colour picker of a new game. */ \
  X(NAMED, std::vector<eng::Handle>, ColorChooseBL) \
  X(NAMED, double, ColorButtonIndexV, -1) \
  X(NAMED, double, NameKeyboardKey, 0) \
  /* reset once per start-up */ \
  X(NAMED, double, SelectionKey, 0) \
  X(NAMED, double, BalanceKey, 0) \
  X(NAMED, double, GameStartMoveKey, 1) \
  X(NAMED, double, StartMapMoveKey, 0) \
  /* The attack animation on the map. */ \
  X(NAMED, double, AnimationPX, 0) \
  X(NAMED, double, AnimationPY, 0) \
  X(NAMED, double, AttackFrameMapV, 0) \
  /* Drag, pinch and zoom of the view. */ \
  X(NAMED, double, MapDragingKey, 0) \
  X(NAMED, double, PinchKey, 0) \
  X(NAMED, double, MagnifyKey, 0) \
  X(NAMED, double, CountryID, -1) \
  X(NAMED, double, InMenuEndTurnKey, 0) \
  /* The world drawn under the markers, read once per run from the art */ \
  /* (map/world_mesh.h). Derived from an asset, not a design global. */ \
  X(UNNAMED, std::shared_ptr<const WorldMesh>, WorldMeshCache) \
  /* The HUD's number texts as last made (map/map_hud.cpp). */ \
  X(UNNAMED, std::shared_ptr<HudTexts>, HudTextCache) \
  /* What the country markers' drawing reads of the country table, as it */ \
  /* stood at the frame's first marker (map/country_point.cpp). */ \
  X(UNNAMED, std::shared_ptr<MarkerWatch>, MarkerWatchCache) \
  /* 1 while the new game's country board is open. */ \
  X(NAMED, double, NewGameBoardKey, 0)

struct MapBlock {
  ORVANE_MAP_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
