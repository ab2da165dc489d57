#include "engine/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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

std::string_view ExactNumberText(double value, char* buf) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
  if (value == 0) return "0";  // also -0
  // Whole numbers in plain digits; others in the shorter of fixed and scientific.
  // Most numbers a save writes are small whole ones: their digits come
  // quickest as an integer's (the same text as the double's fixed form).
  // Below the limit the conversion is exact for a whole number and moves
  // any other (which fails the comparison): no floor() needed.
  if (std::fabs(value) < kExactIntegerLimit) {
    const auto whole = static_cast<long long>(value);
    if (static_cast<double>(whole) == value) {
      const auto [end, err] = std::to_chars(buf, buf + kExactNumberChars, whole);
      if (err == std::errc()) return {buf, static_cast<std::size_t>(end - buf)};
    }
  }
  // Fixed notation of a whole double is at most 309 digits plus a sign.
  auto [ptr, ec] = IsWhole(value) ? std::to_chars(buf, buf + kExactNumberChars, value, std::chars_format::fixed)
                                  : std::to_chars(buf, buf + kExactNumberChars, value);
  if (ec != std::errc()) return value < 0 ? "-inf" : "inf";  // cannot happen with this buffer
  return {buf, static_cast<std::size_t>(ptr - buf)};
}

std::string ExactNumberText(double value) {
  char buf[kExactNumberChars];
  return std::string(ExactNumberText(value, buf));
}

}  // namespace eng
