#pragma once
// The map room's shared values that no other subsystem reads, held by the
// shared state as one block and read by scripts under their flat names
// ("global.ScreenWillV").
#include <memory>
#include <string>
#include <vector>

#include "data/country_table.h"
#include "engine/instance.h"

namespace eng { class Registry; }
struct WorldMesh;

struct MapBlock {
  // The player's land by its Index text, and the will shown on the HUD (it
  // runs towards WillV).
  std::string MyCountryIndexV = "-1";
  double ScreenWillV = 0;
  double PopularityV = 0;
  double MyOcupationKey = 0;
  NumberList AIPlunderL;  // per era
  // The colour picker of a new game.
  std::vector<eng::Handle> ColorChooseBL;
  double ColorButtonIndexV = -1;
  double NameKeyboardKey = 0;
  double SelectionKey = 0, BalanceKey = 0;  // reset once per start-up
  double GameStartMoveKey = 1, StartMapMoveKey = 0;
  // The attack animation on the map.
  double AnimationPX = 0, AnimationPY = 0, AttackFrameMapV = 0;
  // Drag, pinch and zoom of the view.
  double MapDragingKey = 0, PinchKey = 0, MagnifyKey = 0;
  double CountryID = -1;
  double InMenuEndTurnKey = 0;
  // The world drawn under the markers, read once per run from the art
  // (map/world_mesh.h). Derived from an asset, not a design global.
  std::shared_ptr<const WorldMesh> WorldMeshCache;

  void registerNames(eng::Registry& reg) const;
};
