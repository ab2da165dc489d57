#pragma once
// The building pass of a computer capital: sometimes, after its research,
// it puts up one building on each land of its realm that has room.
#include <string_view>

#include "economy/economy.h"

class Game;
class AISystemO;

namespace ai {

// What stopped a building on a land, in the order the pass tests it.
enum class BuildCheck { Made, AlreadyThere, OtherLand, Will, Citizens, Resources, Unknown };

// Tests BUILDING for the land LANDROW of the capital CAPITALROW and makes it
// when every test passes (will, citizens and needs paid by the capital). C
// is the step's economy context.
BuildCheck AIBuildOnLandSc(Global& g, econ::EconomyContext& c, int capitalRow, int landRow, std::string_view building);

}  // namespace ai
