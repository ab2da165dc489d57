#pragma once
// The titles board's order and its kinetic scroll, apart from the board so
// tests can drive them frame by frame.
#include <array>
#include <vector>

#include "data/global.h"

namespace meta {

inline constexpr double kTitleRowHeight = 116;  // IntervalV
inline constexpr int kTitleRowsShown = 4;
inline constexpr int kTitleHoldStopFrames = 15;

// AlignMaxAchievementSc: the records of LIST by "Lv", highest first (the
// first in the list among equals); LIST ends empty.
std::vector<int> AlignMaxAchievementSc(const Global& g, std::vector<int>& list);
// The board's rows: the held titles by level, then the others in record order.
std::vector<int> TitleDisplayOrder(const Global& g);
// TextPositionSc: the offset clamped to [min(0, -116 (n - 4)), 0], so a list
// of fewer than four titles stays at 0.
double TextPositionSc(double offset, int titles);

// Drag, flick and coast: a flick coasts at its release speed with no
// friction until an end; a press held 15 frames while coasting stops it.
struct TitleScroll {
  double TextPostionV = 0, TextPostionStartV = 0, MousePYStartV = 0, MousePYSpanV = 0;
  double PressKey = 0, MovingKey = 0, MovingSpeedV = 0;
  std::array<double, 5> MousePYSpanAFrameL{};
  int holdLeft = -1;  // frame timer 1, -1 stopped

  void press(double pointerY);
  // One frame: dragging, coasting, and the hold timer.
  void step(double pointerY, int titles);
  // BookLeftSc: a release on the board or the pointer leaving it.
  void release();
};

}  // namespace meta
