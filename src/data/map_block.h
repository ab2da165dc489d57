#pragma once
// The map room's values: the HUD, the new game's boards, the view and its
// saved camera, the map's boards, animation and merchant. The map folder
// writes them (others may read some); held by the shared state as one block
// and read by scripts under their flat names ("global.ScreenWillV").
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
  X(NAMED, double, NewGameBoardKey, 0) \
  /* The countries' and buildings' colour tables and the building colour */ \
  /* picked. */ \
  X(NAMED, ColourList, PColorL) \
  X(NAMED, ColourList, BuildingColorL) \
  X(NAMED, double, BuildColorIndexIDV, 0) \
  /* The new game's roll and the win announcement on the map. */ \
  X(NAMED, double, GameStartRandomV, 0) \
  X(NAMED, double, GameWinKey, 0) \
  X(NAMED, double, GameWinTextKey, 0) \
  X(NAMED, double, GameWinTextHoldKey, 0) \
  /* Landmarks built (a title counts them) and the tile width of the map's */ \
  /* drawing. */ \
  X(NAMED, double, BuildingLandmarkV, 0) \
  X(NAMED, double, Tile1SWidthIntegerV, 7) \
  /* The saved map camera. */ \
  X(NAMED, double, CameraWidthV, 0) \
  X(NAMED, double, CameraHeightV, 0) \
  X(NAMED, double, ViewSpeedXV, 0) \
  X(NAMED, double, ViewSpeedYV, 0) \
  X(NAMED, double, CameraBorderX, 0) \
  X(NAMED, double, CameraBorderY, 0) \
  X(NAMED, double, CMX, 0) \
  X(NAMED, double, CMY, 0) \
  /* The player's landmarks, the merchant on the map. */ \
  X(NAMED, NameList, MyLandmarkL) \
  X(NAMED, std::string, MerchantTextV, "-1") \
  X(NAMED, double, MerchantProfitKey, 0) \
  X(NAMED, double, MerchantDrawKey, 0) \
  /* The attack and notice boards and the attack animation on the map. */ \
  X(NAMED, std::string, QuestBuildingIndexV, "-1") \
  X(NAMED, double, AttackSelectionBoardKey, 0) \
  X(NAMED, double, NoticeBoardKey, 0) \
  X(NAMED, double, MapAnimationKey, 0) \
  X(NAMED, double, MapAnimationFrameV, 0) \
  X(NAMED, double, MapAnimationKey_Sub1, 0) \
  X(NAMED, double, MapAnimationKey_Sub2, 0) \
  /* The land a new game starts from and the map's roll. */ \
  X(NAMED, std::string, BasicCountryV, "-1") \
  X(NAMED, double, RandomV, 0)

struct MapBlock {
  ORVANE_MAP_FIELDS(ORVANE_DECLARE_FIELD)

  void registerNames(eng::Registry& reg) const;
};
