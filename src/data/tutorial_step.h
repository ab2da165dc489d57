#pragma once
// A tutorial step: the guide's steps have fractional sub-steps (0.3, 9.85),
// so a step is held as whole hundredths. Every value that comes in (a literal,
// a number read back from the settings file) snaps to the nearest hundredth,
// and reading it gives exactly the double its literal would, so `step == 9.85`
// holds after any round trip.
#include <cmath>

class TutorialStep {
 public:
  constexpr TutorialStep() = default;
  TutorialStep(double v) : hundredths_(Sane(v) ? std::llround(v * 100) : 0) {}  // NOLINT: a step is a number
  operator double() const { return static_cast<double>(hundredths_) / 100; }         // NOLINT
  long long hundredths() const { return hundredths_; }

 private:
  // Anything but a plain number (a damaged settings file) reads as step 0.
  static bool Sane(double v) { return std::isfinite(v) && std::fabs(v) < 1e12; }
  long long hundredths_ = 0;
};
