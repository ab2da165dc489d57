/*
 * Reads numbers from a store while repairing damaged ones. StoredNumber fetches the value and lets
 * Mended judge it against its range; a replacement is reported through DamageReport and written
 * back to the open store. The report prints the first five cases in full and the rest as one count
 * when it is destroyed, so it should live as long as the whole read.
 */
#include "data/stored_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/ini_store.h"

// With 8 damaged values, five were named and this line reports 3 more.
DamageReport::~DamageReport() {
  if (count_ > kNamed)
    std::fprintf(stderr, "orvane: %s: %d more damaged values mended\n", file_.c_str(), count_ - kNamed);
}

void DamageReport::note(std::string_view section, std::string_view key, double v, const char* taken) {
  if (++count_ <= kNamed)
    std::fprintf(stderr, "orvane: %s: [%.*s] %.*s holds %g; %s\n", file_.c_str(),
                 static_cast<int>(section.size()), section.data(), static_cast<int>(key.size()),
                 key.data(), v, taken);
}

void DamageReport::noteText(std::string_view section, std::string_view key, std::string_view text,
                            const char* taken) {
  noteUnknown(section, key, text, "number", taken);
}

void DamageReport::noteUnknown(std::string_view section, std::string_view key, std::string_view text,
                               const char* what, const char* taken) {
  if (++count_ > kNamed) return;
  std::string shown(text.substr(0, 40));
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  std::fprintf(stderr, "orvane: %s: [%.*s] %.*s holds \"%s\", which is no %s; %s\n", file_.c_str(),
               static_cast<int>(section.size()), section.data(), static_cast<int>(key.size()), key.data(),
               shown.c_str(), what, taken);
}

namespace {

// The value a damaged key is read as, before it is written back.
double Mended(const eng::IniStore& ini, DamageReport& damage, std::string_view s, std::string_view k,
              double v, double def, Range range, bool& mended) {
  mended = true;
  if (std::isnan(v)) {
    const std::string raw = ini.readString(s, k, "");
    // A stored literal nan is reported as a number, any other unreadable text by its wording.
    if (raw == "nan" || raw == "-nan") damage.note(s, k, v, "the start value is used");
    else damage.noteText(s, k, raw, "the start value is used");
    return def;
  }
  if (!std::isfinite(v)) {
    damage.note(s, k, v, "the start value is used");
    return def;
  }
  if (v < range.lo || v > range.hi) {
    if (range.reset) {
      damage.note(s, k, v, "the start value is used");
      return def;
    }
    // For a chance from 0 to 1, 1.7 becomes 1 and -0.2 becomes 0.
    const double taken = v < range.lo ? range.lo : range.hi;
    char what[64];
    std::snprintf(what, sizeof what, "%g is used", taken);
    damage.note(s, k, v, what);
    return taken;
  }
  mended = false;
  return v;
}

}  // namespace

double StoredNumber(eng::IniStore& ini, DamageReport& damage, std::string_view s, std::string_view k,
                    double def, Range range) {
  // NaN as the fallback marks both an absent key and unreadable text; keyExists then tells them
  // apart, so an absent key is neither reported nor written.
  const double v = ini.readReal(s, k, std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(v) && !ini.keyExists(s, k)) return def;
  bool mended = false;
  const double taken = Mended(ini, damage, s, k, v, def, range, mended);
  if (mended) ini.writeReal(s, k, taken);
  return taken;
}
