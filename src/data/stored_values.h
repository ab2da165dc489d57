#pragma once
// Numbers read back from a store that may have been damaged from outside:
// each has a sane range by its kind, and what falls outside is mended and
// reported on stderr, the first few by name and the rest as a count.
#include <string>
#include <string_view>

namespace eng { class IniStore; }

// Damaged values of one read of a store (FILE names it in each line).
class DamageReport {
 public:
  explicit DamageReport(std::string file) : file_(std::move(file)) {}
  ~DamageReport();
  DamageReport(const DamageReport&) = delete;
  DamageReport& operator=(const DamageReport&) = delete;
  void note(std::string_view section, std::string_view key, double v, const char* taken);
  // A value that is no number: TEXT is shown (shortened, unprintable bytes as '?').
  void noteText(std::string_view section, std::string_view key, std::string_view text, const char* taken);
  // A text that names nothing the data has (WHAT says what it should name).
  void noteUnknown(std::string_view section, std::string_view key, std::string_view text, const char* what,
                   const char* taken);
  int count() const { return count_; }

 private:
  static constexpr int kNamed = 5;
  std::string file_;
  int count_ = 0;
};

// The sane values of one kind of stored number. The bounds are far beyond
// what any game reaches, yet keep every sum and product of one turn finite.
struct Range {
  double lo, hi;
  // Outside the range the start value is taken rather than the nearer
  // bound (a colour or a position, where a bound means something else).
  bool reset = false;
};
inline constexpr double kHuge = 1e15;
inline constexpr Range kAmount{0, kHuge};          // stock, troops, people, experience
inline constexpr Range kSigned{-kHuge, kHuge};     // money and will, which may be owed; happiness
inline constexpr Range kRate{0, 1e6};              // growth and production rates, productivities
inline constexpr Range kLevel{0, 1e6};             // levels of countries, castles, resources, techs
inline constexpr Range kCount{0, 1e9};             // counters of events
inline constexpr Range kTurn{1, 1e6};              // the turn
inline constexpr Range kChance{0, 1};              // the options' chances
inline constexpr Range kSeconds{1, 3600};          // the options' countdown
inline constexpr Range kColour{-1, 4294967295.0, true};  // -1 or a colour
inline constexpr Range kClicks{0, 3};              // visits to a land
inline constexpr Range kSetting{0, 1e300};         // a setting: finite and not negative
// Crystals: the compass and the sold-out restore spend one whatever the
// balance, so a debt is a balance like any other; only no number is damage.
inline constexpr Range kCrystals{-1e300, 1e300};

// A stored number of kind RANGE. An absent key gives DEF; a value that is no
// number or not finite takes DEF, and one outside the range its nearer
// bound (DEF for a range that resets), each reported. A mended value is
// written back into the open store, so that the next commit puts it on disk
// and the next start neither sees the damage again nor reports it.
double StoredNumber(eng::IniStore& ini, DamageReport& damage, std::string_view section,
                    std::string_view key, double def, Range range);
