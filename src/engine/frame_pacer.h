#pragma once
// The window's frame pacing: each frame lasts 1/fps of wall time, the thread
// asleep for what is left of it rather than spinning.
#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Sleeps until the end of the frame that began at the last call (or at
  // the construction): 1/FPS after it. A frame more than 10 ms late starts
  // the next one from now, so a late frame is not made up for by shorter
  // ones; a slightly late one keeps the rhythm. No wait for FPS <= 0.
  void pace(double fps);

 private:
  Clock::time_point last_ = Clock::now();
};

}  // namespace eng
