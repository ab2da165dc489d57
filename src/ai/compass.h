#pragma once
// The compass that comes up with every countdown: for one crystal it makes
// the map point at the land to find.
#include <string>

#include "data/screen_object.h"

class Game;

// Where a countdown's box and compass stand on the virtual screen: the box
// over the upper left, the compass below it, both moved to the right side
// while the marker of the land to tap lies under either (a marker reaching
// kMarkerReach from its centre).
inline constexpr double kCountdownBoxLeftX = 0, kCountdownBoxRightX = 170, kCountdownBoxW = 170;
inline constexpr double kCountdownBoxTop = 129, kCountdownBoxBottom = 227;
inline constexpr double kCompassLeftX = 29, kCompassRightX = 311, kCompassY = 245, kCompassHalf = 20;
inline constexpr double kMarkerReach = 24;
// The box's left edge for the running countdown (kCountdownBoxLeftX or
// kCountdownBoxRightX).
double CountdownBoxLeft(Game& game);

class CompassO : public ScreenObject {
 public:
  std::string FindingCountryV = "-1";
  void onCreate() override;
  void onStep() override;
  void onDrawBegin(eng::Draw& d) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
};

// AttentionSc: one blink step of the red frame along the screen's edges;
// COLORTIME counts the steps.
void AttentionSc(eng::Draw& d, double& colorTime);
