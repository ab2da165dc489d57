#include "engine/frame_pacer.h"

#include <thread>

namespace eng {

void FramePacer::pace(double fps) {
  if (!(fps > 0)) return;
  const auto deadline = last_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  // The system's sleep wakes within a fraction of a millisecond of the
  // deadline; sleeping to it whole keeps the thread off the processor.
  std::this_thread::sleep_until(deadline);
  const auto now = Clock::now();
  last_ = now - deadline > std::chrono::milliseconds(10) ? now : deadline;
}

}  // namespace eng
