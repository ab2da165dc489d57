#pragma once
// The notice over the upper right of the map that reports how an attack, a
// revolt or a quest visit went. It copies what it reports at creation.
#include <string>

#include "data/screen_object.h"

// The notice's words start right of its shield and wrap 4 units short of
// the board's right side, the screen's edge (171..340 by 129..227).
constexpr double kNoticeTextX = 207, kNoticeTextWidth = 340 - kNoticeTextX - 4;

class NoticeBoardO : public ScreenObject {
 public:
  double NoticeBoardKey = 0;  // 0 attack, 1 revolt, 2 quest
  double WinKey = 0, TextChooseKey = 0;
  std::string AttackCountryV = "-1", DefenceCountryV = "-1", RevoltingCountryV = "-1";
  double QuestKindV = -1;

  void onCreate() override;
  void onTimer(int index) override;
  void onTap() override;
  void onDrawGui(eng::Draw& d) override;
  bool hitTest(double px, double py) const override;
  // The words the notice shows at turn TURN.
  std::string text(double turn) const;
  // The same written over OUT (whose room is reused: no allocation a frame).
  void writeText(double turn, std::string& out) const;

 private:
  std::string shown_;  // the words as last drawn, their buffer kept
};

// Opens a notice of KIND (0 attack, 1 revolt, 2 quest) from the globals it reads,
// removing any notice already on the map.
void RegisterNoticeKinds(Game& game);
