#include "engine/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace eng {

Cell::Cell(double number) : text_(ExactNumberText(number)), number_(number), numeric_(true) {}

Cell::Cell(std::string text) : text_(std::move(text)) {
  numeric_ = ParseNumber(text_, number_);
  if (!numeric_) number_ = 0;
}

Cell::Cell(const char* text) : Cell(std::string(text ? text : "")) {}

bool operator==(const Cell& a, const Cell& b) {
  if (a.numeric_ && b.numeric_) return a.number_ == b.number_;
  return a.text_ == b.text_;
}

bool ParseNumber(std::string_view text, double& out) {
  if (text.empty()) return false;
  // Only plain decimal forms: no spaces, no "+", no "inf"/"nan", no hex.
  const char c = text.front();
  const char d = text.size() > 1 ? text[1] : '\0';
  auto digitOrDot = [](char ch) { return (ch >= '0' && ch <= '9') || ch == '.'; };
  if (!(digitOrDot(c) || (c == '-' && digitOrDot(d)))) return false;
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

namespace {

bool IsWhole(double v) { return std::isfinite(v) && std::floor(v) == v; }

// Below 2^53 every whole double is an integer a long long holds exactly.
constexpr double kExactIntegerLimit = 9007199254740992.0;

// Non-finite values have no digits; spell them the way to_chars does.
std::string NonFiniteText(double v) {
  if (std::isnan(v)) return "nan";
  return v < 0 ? "-inf" : "inf";
}

}  // namespace

std::string NumberText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (IsWhole(value)) return ExactNumberText(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string s = buf;
  // A tiny negative number rounds to zero; show it without a sign.
  if (s == "-0.00") s = "0.00";
  return s;
}

namespace {

// A number of few decimals (120.5, 1.25: most fractions a game keeps) in
// the digits the shortest exact form has, found without the general
// search: the fewest decimals K for which the whole number N nearest to
// VALUE * 10^K gives VALUE back as N / 10^K (that division, of two exact
// doubles, rounds as reading the text back does). Within the bounds below
// doubles lie closer together than 10^-K, so no other text of that length
// reads as VALUE either, and the fixed form is shorter than the scientific
// one. Empty when VALUE is no such number.
std::string_view ShortFractionText(double value, char* buf) {
  const double magnitude = std::fabs(value);
  if (!(magnitude >= 0.01 && magnitude < 1e9)) return {};
  constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  for (int k = 1; k <= 6; ++k) {
    const double scaled = std::nearbyint(magnitude * kPowers[k]);
    if (scaled / kPowers[k] != magnitude) continue;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(scaled)).ptr;
    const auto n = static_cast<int>(end - digits);
    char* p = buf;
    if (value < 0) *p++ = '-';
    if (n <= k) {  // below one: "0." and the zeros after the point
      *p++ = '0';
      *p++ = '.';
      for (int z = n; z < k; ++z) *p++ = '0';
      std::memcpy(p, digits, static_cast<std::size_t>(n));
      p += n;
    } else {
      std::memcpy(p, digits, static_cast<std::size_t>(n - k));
      p += n - k;
      *p++ = '.';
      std::memcpy(p, digits + n - k, static_cast<std::size_t>(k));
      p += k;
    }
    return {buf, static_cast<std::size_t>(p - buf)};
  }
  return {};
}

}  // namespace

std::string_view ExactNumberText(double value, char* buf) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";  // also -0
  // Whole numbers in plain digits; others in the shorter of fixed and scientific.
  // Most numbers a save writes are small whole ones: their digits come
  // quickest as an integer's (the same text as the double's fixed form).
  const bool whole = std::floor(value) == value;  // finite here
  if (whole && std::fabs(value) < kExactIntegerLimit) {
    const auto [end, err] = std::to_chars(buf, buf + kExactNumberChars, static_cast<long long>(value));
    if (err == std::errc()) return {buf, static_cast<std::size_t>(end - buf)};
  }
  if (!whole) {
    const std::string_view shortFraction = ShortFractionText(value, buf);
    if (!shortFraction.empty()) return shortFraction;
  }
  // Fixed notation of a whole double is at most 309 digits plus a sign.
  auto [ptr, ec] = whole ? std::to_chars(buf, buf + kExactNumberChars, value, std::chars_format::fixed)
                                  : std::to_chars(buf, buf + kExactNumberChars, value);
  if (ec != std::errc()) return value < 0 ? "-inf" : "inf";  // cannot happen with this buffer
  return {buf, static_cast<std::size_t>(ptr - buf)};
}

std::string ExactNumberText(double value) {
  char buf[kExactNumberChars];
  return std::string(ExactNumberText(value, buf));
}

}  // namespace eng
