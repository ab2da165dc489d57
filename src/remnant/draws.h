#pragma once
// The chances of the dormant routines: drawn from the game's seeded source,
// or from a fixed script of values in [0, 1) so that a test can name the
// draw it wants. A script is read in order and starts over at its end.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/random.h"

namespace remnant {

class Draws {
 public:
  explicit Draws(eng::Random& source) : source_(&source) {}
  explicit Draws(std::vector<double> script) : script_(std::move(script)) {}

  // A real in [0, 1).
  double unit() {
    if (source_) return source_->unit();
    if (script_.empty()) return 0;
    const double u = script_[next_ % script_.size()];
    ++next_;
    return u;
  }
  // A real in [a, b).
  double range(double a, double b) { return a + (b - a) * unit(); }
  // A whole number from a to b, both included (a > b swaps).
  std::int64_t integer(std::int64_t a, std::int64_t b) {
    if (a > b) std::swap(a, b);
    const auto span = static_cast<double>(b - a + 1);
    auto k = static_cast<std::int64_t>(std::floor(unit() * span));
    if (k > b - a) k = b - a;
    return a + k;
  }
  std::size_t taken() const { return next_; }

 private:
  eng::Random* source_ = nullptr;
  std::vector<double> script_;
  std::size_t next_ = 0;
};

}  // namespace remnant
