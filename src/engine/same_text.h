#pragma once
// Whether two texts are equal: the answer of ==, worked out in line a word
// at a time instead of through a library call for each pair. The callers
// (the map's per-frame checks of country names, the tables found by name,
// the armies' class and skill texts) nearly always compare a text with the
// one it is, so a call would cost more than the compare. Only bytes inside
// both texts are read.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) {
    // Whole words, then the last eight bytes (overlapping the words before).
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::uint64_t x, y;
      std::memcpy(&x, p + i, 8);
      std::memcpy(&y, q + i, 8);
      if (x != y) return false;
    }
    std::uint64_t x, y;
    std::memcpy(&x, p + n - 8, 8);
    std::memcpy(&y, q + n - 8, 8);
    return x == y;
  }
  if (n >= 4) {
    std::uint32_t x0, y0, x1, y1;
    std::memcpy(&x0, p, 4);
    std::memcpy(&y0, q, 4);
    std::memcpy(&x1, p + n - 4, 4);
    std::memcpy(&y1, q + n - 4, 4);
    return x0 == y0 && x1 == y1;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

// A hash of a name for the tables looked up by name (records, country rows,
// assets): the names are short (a few to a few dozen letters), so it reads
// them eight bytes at a time.
inline std::uint32_t TextHash(std::string_view s) {
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  auto mix = [](std::uint64_t h, std::uint64_t v) {
    h = (h ^ v) * kMul;
    return h ^ (h >> 29);
  };
  const char* p = s.data();
  const std::size_t n = s.size();
  std::uint64_t h = n * kMul;
  if (n >= 8) {
    // Whole words, then the last eight bytes (overlapping the words before).
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::uint64_t v;
      std::memcpy(&v, p + i, 8);
      h = mix(h, v);
    }
    std::uint64_t v;
    std::memcpy(&v, p + n - 8, 8);
    h = mix(h, v);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    h = mix(h, (static_cast<std::uint64_t>(a) << 32) | b);
  } else if (n > 0) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
    h = mix(h, (byte(0) << 16) | (byte(n / 2) << 8) | byte(n - 1));
  }
  h *= kMul;
  return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace eng
