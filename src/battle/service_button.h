#pragma once
// A troop-class button: the battle's deployment bar uses one per class of
// the player's country to choose the classes of the next army, and the
// management board reuses its data routine (economy/service_button_values.h)
// for its own class buttons.
#include <string>

#include "data/game.h"
#include "economy/service_button_values.h"

class ServiceButtonO : public GameObject {
 public:
  double ClassButtonNumberV = 0, XX = 0;
  ServiceButtonValues v;
  double SelectionKey1 = 0, SelectionKey2 = 0;

  void onCreate() override;
  void onStep() override;
  void onTap() override;
  void onDraw(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  std::optional<double> scriptField(std::string_view name) const override;
  // ServiceButtonLRSub1Sc (MARK 1, front) and ServiceButtonLRSub2Sc (MARK 2, back).
  void takeMark(int mark);
};
