#pragma once
// The compass that comes up with every countdown: for one crystal it makes
// the map point at the land to find.
#include <string>

#include "data/screen_object.h"

class Game;

// Where a countdown's box and compass stand on the virtual screen: the box
// over the upper left with the compass below it, or both lower down while
// the marker of the land to tap (reaching kMarkerReach from its centre)
// lies under either. The two places are far enough apart that a marker
// never lies under both.
inline constexpr double kCountdownBoxW = 170, kCountdownBoxH = 98;
inline constexpr double kCountdownBoxTop = 129, kCountdownBoxLowTop = 300;
inline constexpr double kCompassX = 29, kCompassBelowBox = 116, kCompassHalf = 20;
inline constexpr double kMarkerReach = 24;
// The box's top for the running countdown (kCountdownBoxTop or
// kCountdownBoxLowTop); the compass stands kCompassBelowBox beneath it.
double CountdownBoxTop(Game& game);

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
