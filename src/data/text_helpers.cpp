/*
 * Turns numbers into short display text and builds sentences from the shared state's names. The
 * fixed short forms share one helper and differ only in switching exponent and separator; the
 * width-bound form starts from one of them and shortens further by measuring in the current font.
 * Nothing here changes the shared state.
 */
#include "data/text_helpers.h"

#include <cmath>

#include "data/global.h"
#include "engine/draw.h"
#include "engine/value.h"

namespace {

// Mantissa + SEP + exponent when floor(log10 n) reaches MINEXP, else n.
std::string ShortForm(double n, int minExp, const char* sep) {
  // Zero, negative and non-finite values leave first, since log10 gives no usable exponent for
  // them.
  if (!(n > 0) || !std::isfinite(n)) return eng::NumberText(n);
  int k = static_cast<int>(std::floor(std::log10(n)));
  double m = n / std::pow(10.0, k);
  // log10 can land one short for exact powers of ten seen through rounding.
  if (m >= 10) { m /= 10; ++k; }
  if (m < 1) { m *= 10; --k; }
  // Tested after the corrections, so k is final: 2500000 has k = 6 and m = 2.5, which a minExp of
  // 6 shortens and 7 does not.
  if (k < minExp) return eng::NumberText(n);
  return eng::NumberText(m) + sep + std::to_string(k);
}

}  // namespace

std::string FitCount(const eng::Draw& d, double n, double width) {
  const double whole = std::floor(n);
  std::string s = NumberChangeSc(whole);
  const auto fits = [&](const std::string& t) { return d.lineWidth(d.font(), t) <= width; };
  const double size = std::fabs(whole);
  // A single digit cannot get shorter, so it is returned even when it is too wide.
  if (fits(s) || !std::isfinite(whole) || size < 10) return s;
  int k = static_cast<int>(std::floor(std::log10(size)));
  double m = size / std::pow(10.0, k);
  if (m >= 10) { m /= 10; ++k; }
  if (m < 1) { m *= 10; --k; }
  const std::string sign = whole < 0 ? "-" : "";
  // Tries the longest mantissa first: 12345 has m = 1.2345 and k = 4, giving 1.234, 1.23, 1.2,
  // then 1. The 1e-9 keeps a product just below a whole number from losing a digit. If nothing
  // fits, the last form is returned anyway.
  for (int decimals = 3; decimals >= 0; --decimals) {
    const double scale = std::pow(10.0, decimals);
    s = sign + eng::NumberText(std::floor(m * scale + 1e-9) / scale) + "E" + std::to_string(k);
    if (fits(s)) break;
  }
  return s;
}

std::string NumberChangeSc(double n) { return ShortForm(n, 6, "E"); }
std::string NumberChangeSc4(double n) { return ShortForm(n, 4, "E"); }
std::string NumberChangeSc7(double n) { return ShortForm(n, 7, "E"); }
std::string NumberSc1(double n) { return ShortForm(n, 7, "E+"); }

std::string TextScreenSc(const Global& g, std::string_view titleText, int titleId) {
  std::string s = "People call you,\n";
  s += g.MyNameV;
  s += ' ';
  s += titleText;
  if (titleId == 0) {
    s += ' ';
    s += g.MyCountryV;
  }
  return s;
}

std::string TextExchangeSc(const Global& g, std::string_view text, std::string_view a,
                           std::string_view b) {
  std::string out;
  out.reserve(text.size());
  bool inside = false;
  std::string token;
  for (char c : text) {
    if (!inside) {
      if (c == '{') {
        inside = true;
        token.clear();
      } else {
        out += c;
      }
      continue;
    }
    if (c != '}') {
      token += c;
      continue;
    }
    inside = false;
    double v = 0;
    // The value is checked before the cast, so "{1.5}" comes out as 1.5 and is not cut to case 1.
    // Inserted names are not scanned again, so braces inside them stay.
    if (eng::ParseNumber(token, v) && (v == 0 || v == 1 || v == 2 || v == 3 || v == 4)) {
      switch (static_cast<int>(v)) {
        case 0: out += '\n'; break;
        case 1: out += g.MyNameV; break;
        case 2: out += g.MyCountryV; break;
        case 3: out += a; break;
        default: out += b; break;
      }
    } else {
      out += token;
    }
  }
  return out;
}
