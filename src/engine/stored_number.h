#pragma once
// Stored numbers (saves, data files) as integers. Converting a double outside
// an integer type's range, or NaN, is undefined behaviour, so every such
// conversion checks the range first and takes a fallback otherwise.
#include <cmath>
#include <limits>
#include <optional>

#include "engine/colour.h"

namespace eng {

// V truncated towards zero when that fits INT; nothing for NaN, infinities
// and values outside INT's range.
template <class Int>
std::optional<Int> ToInteger(double v) {
  static_assert(std::numeric_limits<Int>::is_integer);
  // 2^digits is exact in a double and one past INT's largest value.
  const double top = std::ldexp(1.0, std::numeric_limits<Int>::digits);
  const double bottom = std::numeric_limits<Int>::is_signed ? -top : 0.0;
  if (!(v > bottom - 1.0 && v < top)) return std::nullopt;
  return static_cast<Int>(v);
}

template <class Int>
Int StoredInteger(double v, Int fallback) {
  return ToInteger<Int>(v).value_or(fallback);
}

// A colour kept as a number: a whole value from 0 to 0xFFFFFFFF, else FALLBACK.
inline Colour StoredColour(double v, Colour fallback) {
  if (v != std::floor(v)) return fallback;
  return StoredInteger<Colour>(v, fallback);
}

}  // namespace eng
