#include "engine/random.h"

#include <cmath>

// xoshiro256** seeded through splitmix64: fast, 256 bits of state, and the
// same numbers on every platform and standard library.
namespace eng {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  std::uint64_t x = seed;
  for (auto& s : s_) s = SplitMix64(x);
  // splitmix64 never yields four zero words in a row, but keep the guarantee explicit.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint64_t Random::next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double Random::unit() {
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double Random::range(double a, double b) {
  if (!(a < b)) return a;
  double r = a + (b - a) * unit();
  // Rounding can land on b for some a, b; the upper end stays open.
  if (r >= b) r = std::nextafter(b, a);
  return r;
}

std::int64_t Random::integer(std::int64_t a, std::int64_t b) {
  if (a > b) std::swap(a, b);
  const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
  if (span == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
  // Lemire's multiply-and-reject: unbiased, usually a single draw.
  unsigned __int128 m = static_cast<unsigned __int128>(next()) * span;
  auto low = static_cast<std::uint64_t>(m);
  if (low < span) {
    const std::uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      m = static_cast<unsigned __int128>(next()) * span;
      low = static_cast<std::uint64_t>(m);
    }
  }
  const auto offset = static_cast<std::uint64_t>(m >> 64);
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
}

}  // namespace eng
