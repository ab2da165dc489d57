#pragma once
// The map's buttons whose boards belong to subsystems still to be built.
// Each stands where its board's button will stand, keeps itself there and
// keeps the modal flags right; its board comes with its own subsystem.
#include <string>

#include "data/screen_object.h"

// Pinned at a fixed virtual point with a label, hidden with the quest,
// titles and STAT boards like the other map buttons.
class LeastMapButton : public ScreenObject {
 public:
  void onStep() override;
  void onDrawGui(eng::Draw& d) override;
 protected:
  void setUp(double sx, double sy, const char* label) {
    boxHalfW = 30;
    boxHalfH = 30;
    pinTo(sx, sy);
    label_ = label;
  }
  const char* label_ = "";
  std::string sprite_;  // the kind's name and "S", made once
};

// Opens the quest board and runs the trade offers' auction clock
// (quests/quest_board.cpp).
class QuestO : public LeastMapButton {
 public:
  void onCreate() override { setUp(137, 489, "Quest"); }
  void onStep() override;
  void onTap() override;
  void onEnter() override;
  void onLeave() override;
  void onDrawGui(eng::Draw& d) override;
  double t = 0;  // the tutorial pointer's turn
};
