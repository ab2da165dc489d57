#pragma once
// The compass that comes up with every countdown: for one crystal it makes
// the map point at the land to find.
#include <string>

#include "data/screen_object.h"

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
