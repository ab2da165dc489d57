/*
 * Puts the title records in display order and turns pointer movement into the list's offset.
 * TitleDisplayOrder splits the records into held and other, and only the held ones go through the
 * level sort. For scrolling, a press records the starting point, a step each frame drags or
 * coasts, and a release turns the last pointer samples into a speed. Both kinds of movement pass
 * through TextPositionSc, so the offset cannot leave the list.
 */
#include "meta/titles_scroll.h"

#include <algorithm>

#include "data/map_data.h"

namespace meta {

namespace {

// A level cell that holds no number counts as 0.
double LevelOf(const Global& g, int rec) {
  const eng::Cell& c = CellOf(g.AchievementItemL, g.AchievementInfG, rec, "Lv");
  return c.isNumber() ? c.number() : 0;
}

}  // namespace

std::vector<int> AlignMaxAchievementSc(const Global& g, std::vector<int>& list) {
  std::vector<int> out;
  while (!list.empty()) {
    std::size_t best = 0;
    // The strict comparison keeps the earlier of two equal levels: levels 2, 5, 5 come out as the
    // first 5, the second 5, then 2.
    for (std::size_t i = 1; i < list.size(); ++i)
      if (LevelOf(g, list[i]) > LevelOf(g, list[best])) best = i;
    out.push_back(list[best]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return out;
}

std::vector<int> TitleDisplayOrder(const Global& g) {
  std::vector<int> held, other;
  for (int r = 0; r < g.AchievementNumberV; ++r) {
    const std::string index = CellOf(g.AchievementItemL, g.AchievementInfG, r, "Index").text();
    const bool has = std::find(g.Meta.AchievementIndexGetL.begin(), g.Meta.AchievementIndexGetL.end(), index) !=
                     g.Meta.AchievementIndexGetL.end();
    (has ? held : other).push_back(r);
  }
  std::vector<int> order = AlignMaxAchievementSc(g, held);
  order.insert(order.end(), other.begin(), other.end());
  return order;
}

double TextPositionSc(double offset, int titles) {
  // Six titles give -116 * 2 = -232. Three give +116, which min turns into 0 so that clamp gets
  // valid bounds.
  const double lowest = std::min(0.0, -kTitleRowHeight * (titles - kTitleRowsShown));
  return std::clamp(offset, lowest, 0.0);
}

void TitleScroll::press(double pointerY) {
  PressKey = 1;
  MousePYStartV = pointerY;
  // Filling every sample with the press point makes a tap released at once give speed 0, not a
  // jump from old samples.
  MousePYSpanAFrameL.fill(pointerY);
  if (MovingKey == 0) {
    MovingKey = 1;
  } else {
    holdLeft = kTitleHoldStopFrames;
    // Coasting has moved the list since the last release, so the drag must start from where it is
    // now.
    TextPostionStartV = TextPostionV;
  }
}

void TitleScroll::step(double pointerY, int titles) {
  // At -1 the timer is stopped and not counted down. From 15 it reaches 0 on the fifteenth step.
  if (holdLeft > 0 && --holdLeft == 0) {
    holdLeft = -1;
    MovingKey = 0;
    MovingSpeedV = 0;
  }
  if (PressKey == 1) {
    MousePYSpanV = pointerY - MousePYStartV;
    std::rotate(MousePYSpanAFrameL.begin(), MousePYSpanAFrameL.begin() + 1, MousePYSpanAFrameL.end());
    MousePYSpanAFrameL.back() = pointerY;
    TextPostionV = TextPositionSc(TextPostionStartV + MousePYSpanV, titles);
  } else if (MovingKey == 1) {
    TextPostionV = TextPositionSc(TextPostionV + MovingSpeedV, titles);
  }
}

void TitleScroll::release() {
  if (PressKey != 1) return;
  holdLeft = -1;
  PressKey = 0;
  TextPostionStartV = TextPostionV;
  // Samples from 100 to 120 give (120 - 100) / 5 = 4 a frame. Coasting follows only if the hold
  // timer has not cleared MovingKey.
  MovingSpeedV = (MousePYSpanAFrameL.back() - MousePYSpanAFrameL.front()) / 5;
}

}  // namespace meta
