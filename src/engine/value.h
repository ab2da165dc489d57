#pragma once
// Number-or-text cells of the data files, and the number-to-text rules.
#include <string>
#include <string_view>

namespace eng {

// A data-file cell. Cells are text; compared with a number they compare by
// numeric value ("1" equals 1), and a text that is no number equals no number.
// A default-constructed (unfilled) cell reads as the number 0.
class Cell {
 public:
  Cell() = default;
  Cell(double number);                 // NOLINT: implicit on purpose
  Cell(std::string text);              // NOLINT
  Cell(const char* text);              // NOLINT

  // True when the cell holds a number or a text that parses wholly as one.
  bool isNumber() const { return numeric_; }
  // The numeric value; 0 for a text that is no number (and for an unfilled cell).
  double number() const { return number_; }
  // The text as written; a number cell gives NumberText-free exact digits.
  const std::string& text() const { return text_; }

  friend bool operator==(const Cell& a, double b) { return a.numeric_ && a.number_ == b; }
  friend bool operator==(const Cell& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const Cell& a, const char* b) { return a.text_ == b; }
  // Two cells: numerically when both are numbers, else as texts.
  friend bool operator==(const Cell& a, const Cell& b);

 private:
  std::string text_ = "0";
  double number_ = 0;
  bool numeric_ = true;
};

// Parses a whole text as a plain decimal number ("12", "-1", "0.25", "3e2").
// Leading/trailing spaces, an empty text or trailing junk make it no number.
bool ParseNumber(std::string_view text, double& out);

// The game's display rule: a whole number shows no decimals ("12"), any other
// number two decimals ("2.50").
std::string NumberText(double value);

// Shortest text that reads back to exactly the same double; whole numbers
// print without decimals ("4278190335", "-1", "1000000000000000").
std::string ExactNumberText(double value);
// The same digits written into BUF, of at least kExactNumberChars, without
// building a string: the text is a view into BUF (or a constant).
inline constexpr std::size_t kExactNumberChars = 400;
// Below 2^53 every whole double is an integer a long long holds exactly.
inline constexpr double kExactIntegerLimit = 9007199254740992.0;
std::string_view ExactNumberText(double value, char* buf);

}  // namespace eng
