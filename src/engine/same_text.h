#pragma once
// Whether two texts are equal: the answer of ==, worked out in place for
// texts of up to 16 bytes (country names, which the per-frame checks of the
// map compare by the hundred) instead of through a library call for each
// pair. Only bytes inside both texts are read.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

inline bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8 && n <= 16) {
    // The first and the last eight bytes, which overlap below 16.
    std::uint64_t p0, q0, p1, q1;
    std::memcpy(&p0, p, 8);
    std::memcpy(&q0, q, 8);
    std::memcpy(&p1, p + n - 8, 8);
    std::memcpy(&q1, q + n - 8, 8);
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
  }
  if (n >= 4 && n < 8) {
    std::uint32_t p0, q0, p1, q1;
    std::memcpy(&p0, p, 4);
    std::memcpy(&q0, q, 4);
    std::memcpy(&p1, p + n - 4, 4);
    std::memcpy(&q1, q + n - 4, 4);
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
  }
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }
  return std::memcmp(p, q, n) == 0;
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
