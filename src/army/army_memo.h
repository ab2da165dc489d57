#pragma once
// Remembered results of the battle frame's costly pure math (powers,
// exponentials, arc tangents, sines and cosines). Most of their inputs stand
// still from one call to the next: an army in melee strikes the same target
// from the same place frame after frame, and asks the direction to it several
// times within one frame. Each army keeps its last results together with the
// exact inputs they came from. Inputs are compared bit for bit, so a
// remembered result is the very double a fresh call would give, and any
// change of an input, however small (or a zero changing its sign), computes
// it anew.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "army/army_formula.h"

namespace army {

// WAYS results of one function of N doubles, the oldest replaced first.
template <std::size_t N, class Value, std::size_t Ways = 1>
class Memo {
 public:
  template <class F>
  const Value& get(const std::array<double, N>& inputs, F&& compute) {
    std::array<std::uint64_t, N> k;
    for (std::size_t i = 0; i < N; ++i) k[i] = std::bit_cast<std::uint64_t>(inputs[i]);
    for (std::size_t w = 0; w < used_; ++w)
      if (keys_[w] == k) return values_[w];
    const std::size_t w = used_ < Ways ? used_++ : next_;
    if (used_ == Ways) next_ = (w + 1) % Ways;
    values_[w] = std::forward<F>(compute)();
    keys_[w] = k;
    return values_[w];
  }

 private:
  std::array<std::array<std::uint64_t, N>, Ways> keys_{};
  std::array<Value, Ways> values_{};
  std::size_t used_ = 0, next_ = 0;
};

// Direction(x1, y1, x2, y2) of the last few pairs of points asked.
class DirectionMemo {
 public:
  double operator()(double x1, double y1, double x2, double y2) {
    return memo_.get({x1, y1, x2, y2}, [&] { return Direction(x1, y1, x2, y2); });
  }

 private:
  Memo<4, double, 4> memo_;
};

}  // namespace army
