#pragma once
// The one seeded generator every chance in the rules is drawn from. Our own
// algorithm and draws, so results are the same on every standard library.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next();                 // raw 64 bits
  double unit();                        // real in [0, 1)
  double range(double a, double b);     // real in [a, b)
  double below(double x) { return range(0, x); }  // real in [0, x)
  // Whole number from a to b, both ends included, equal chance (a > b swaps,
  // so integer(0, n - 1) is no index for an empty list: use index(n)).
  std::int64_t integer(std::int64_t a, std::int64_t b);
  bool chance(double p) { return unit() < p; }
  // An index into a list of COUNT entries, each equally likely; -1 (none)
  // for an empty list, without a draw. Same draws as integer(0, COUNT - 1).
  std::int64_t index(std::size_t count) {
    return count == 0 ? -1 : integer(0, static_cast<std::int64_t>(count) - 1);
  }

  // One entry of the list, each listed entry equally likely (so repeats weigh
  // more); none (nullptr) for an empty list, without a draw.
  template <class T>
  const T* pick(std::span<const T> items) {
    const std::int64_t i = index(items.size());
    return i < 0 ? nullptr : &items[static_cast<std::size_t>(i)];
  }
  template <class T>
  const T* pick(const std::vector<T>& items) { return pick(std::span<const T>(items)); }

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(index(i));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace eng
