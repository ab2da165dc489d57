#pragma once
// The country map and the turn cycle: routines shared by the map room's
// objects, the country AI and the battle room.
#include <string>
#include <string_view>

#include "data/class_sprites.h"
#include "data/game.h"
#include "data/map_layers.h"
#include "data/realm.h"

namespace eng { class Draw; }

// The four command buttons of the map (End Turn, Management, Quest, Storage).
void CreateGUISc(Game& game);

// The widths the heads-up band's counts have, from the text's left end to
// the next icon less a gap (the food count's cell ends at the OPEN button).
constexpr double kHudCellW = 48, kHudFoodCellW = 38;
// The face of the End Turn button, which the computer turns' counter must fit.
constexpr double kEndTurnFaceW = 50;
// During the computer turns the button shows the waiting wheel in the upper
// part of its face (centre y) and the counter beneath it, where "End Turn"
// stands on the player's turn (middle y): the two never cross.
constexpr double kEndTurnX = 269, kEndTurnY = 489, kEndTurnWheelY = 483, kEndTurnCounterY = 511;
// The compass arrow toward a land ends this far (screen units) from its
// marker's centre, outside the marker.
constexpr double kCompassTipGap = 28;
// The map's heads-up band and the crystal and money line. DrawResourcesSc
// returns the player's land count.
double DrawResourcesSc(Game& game, eng::Draw& d);
void DrawGUISc(Game& game, eng::Draw& d);
// The same for a caller that has found the player's row PLAYERROW
// (g.countryRow(g.MyCountryV)) for this frame already.
double DrawResourcesSc(Game& game, eng::Draw& d, int playerRow);
void DrawGUISc(Game& game, eng::Draw& d, int playerRow);

// The battle list put back into the order of the order list, stored in the row.
void Order_BattleLSc(CountryRow& row);

// The map's drawing routines shared by the markers and the boards.
// A marker's scale for the view's width (asked of every marker every frame).
inline double CountryPointScaleSc(double viewWidth) {
  if (viewWidth >= 600) return 1;
  if (viewWidth >= 360) return 0.8;
  return 0.5;
}
struct CountryCard {
  int CountryID = -1;
  std::string CountryNameV = "-1";
  std::string CapitalCountryV = "-1";
  double UnitV = -1;
  double MapV = 0;
  std::string ClassIndexV = "-1";
};
CountryCard CountryBasicInforSc(const Global& g, std::string_view country);
void CountryColorSc(eng::Draw& d, double x, double y, double scale, int row);
void DrawProductionResourceSc(Game& game, eng::Draw& d, const NameList& resources, double x, double y);
// The weapon frame of a country's troops for the map's threat animation.
double AttackFrameMapSc(Game& game, std::string_view country);
// The unit icon of a land; none for a land without a unit of its own.
void DrawUnitIcon(eng::Draw& d, double unit, double x, double y, double scale);
