// Data-file cells, the number-to-text rules and the line reader of data files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/same_text.h"
#include "engine/text_file.h"
#include "engine/value.h"
#include "../scratch_dir.h"

namespace {

using eng::Cell;

struct CellCase {
  Cell cell;
  double number;
  bool equal;
};

TEST(Cell, ComparesWithNumbersByValue) {
  const CellCase cases[] = {
      {Cell("1"), 1, true},         {Cell("-1"), -1, true},      {Cell("1.0"), 1, true},
      {Cell("0.25"), 0.25, true},   {Cell("3e2"), 300, true},    {Cell("2"), 1, false},
      {Cell("abc"), 0, false},      {Cell(""), 0, false},        {Cell(" 1"), 1, false},
      {Cell("1 "), 1, false},       {Cell("1x"), 1, false},      {Cell("+1"), 1, false},
      {Cell("inf"), INFINITY, false}, {Cell("nan"), 0, false},   {Cell("0x10"), 16, false},
      {Cell(), 0, true},            {Cell(4278190335.0), 4278190335.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("cell \"" + c.cell.text() + "\"");
    EXPECT_EQ(c.cell == c.number, c.equal);
  }
}

TEST(Cell, TextsAndNumbers) {
  EXPECT_FALSE(Cell("abc").isNumber());
  EXPECT_EQ(Cell("abc").number(), 0);
  EXPECT_FALSE(Cell("").isNumber());
  EXPECT_FALSE(Cell(" 1").isNumber());
  EXPECT_TRUE(Cell().isNumber());
  EXPECT_EQ(Cell().number(), 0);
  EXPECT_EQ(Cell(), "0");
  // Text comparisons are exact and case-sensitive.
  EXPECT_TRUE(Cell("Ancient") == "Ancient");
  EXPECT_FALSE(Cell("Ancient") == "ancient");
  EXPECT_FALSE(Cell("1.0") == "1");
  // A number cell carries exact digits, not display rounding.
  EXPECT_EQ(Cell(0.1).text(), "0.1");
}

TEST(Cell, TwoCellsCompareNumericallyOnlyWhenBothAreNumbers) {
  EXPECT_TRUE(Cell("1") == Cell(1.0));
  EXPECT_TRUE(Cell("1.0") == Cell("1"));
  EXPECT_TRUE(Cell("-1") == Cell(-1.0));
  EXPECT_FALSE(Cell("abc") == Cell());
  EXPECT_TRUE(Cell("abc") == Cell("abc"));
  EXPECT_FALSE(Cell("abc") == Cell("ABC"));
}

TEST(NumberText, WholeNumbersNoDecimalsOthersTwo) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},          {-0.0, "0"},         {12, "12"},         {-1, "-1"},
      {2.5, "2.50"},     {0.1, "0.10"},       {-2.5, "-2.50"},    {1.005, "1.00"},
      {2.999, "3.00"},   {-0.001, "0.00"},    {4278190335.0, "4278190335"},
      {1e15, "1000000000000000"},             {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::NumberText(c.value), c.text);
  }
  // The largest double still prints as plain digits without crashing.
  const std::string big = eng::NumberText(std::numeric_limits<double>::max());
  EXPECT_EQ(big.size(), 309u);
  EXPECT_EQ(big.find_first_not_of("0123456789"), std::string::npos);
}

TEST(ExactNumberText, ShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},   {-0.0, "0"},      {-1, "-1"},       {4278190335.0, "4278190335"},
      {0.1, "0.1"}, {1e15, "1000000000000000"},       {2.5, "2.5"},
      {1.0 / 3, "0.3333333333333333"},                {1e-7, "1e-07"},
      // Either side of 2^53, where whole numbers stop being written as integers.
      {9007199254740991.0, "9007199254740991"},       {-9007199254740991.0, "-9007199254740991"},
      {9007199254740992.0, "9007199254740992"},       {-9007199254740994.0, "-9007199254740994"},
      {1e20, "100000000000000000000"},
      // Fractions whose whole part alone would pass for the number.
      {0.5, "0.5"},   {-2.5, "-2.5"},   {4503599627370495.5, "4503599627370495.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::ExactNumberText(c.value), c.text);
  }
  for (const double v : {0.1, 1.0 / 3, 1e-300, 123456.789, -9.87654321e-5, 1e300,
                         std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
    double back = 0;
    ASSERT_TRUE(eng::ParseNumber(eng::ExactNumberText(v), back)) << eng::ExactNumberText(v);
    EXPECT_EQ(back, v);
  }
}

}  // namespace

// Text files: lines come back whole, "\r" kept, and the end test is exact.
namespace {

TEST(TextReader, ReadsLinesUntilTheEnd) {
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a\r", "b\r"}},
      {"\n\n", {"", ""}},
      {"one", {"one"}},
  };
  const scratch::Dir folder("text");
  ASSERT_TRUE(folder.made());
  const auto path = folder / "lines.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.content));
    std::ofstream(path, std::ios::binary) << c.content;
    eng::TextReader reader;
    ASSERT_TRUE(reader.open(path));
    std::vector<std::string> lines;
    while (!reader.eof() && lines.size() < 10) lines.push_back(reader.readLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.readLine(), "");  // reading past the end is harmless
  }
  std::filesystem::remove(path);
  eng::TextReader missing;
  EXPECT_FALSE(missing.open(path));
  EXPECT_TRUE(missing.eof());
}

}  // namespace

// SameText answers as == does for every length it treats apart (the short
// ones in place, the long ones by the library), whichever byte differs,
// and reads nothing past either text (the sanitizer build checks that on
// texts cut from a longer buffer).
TEST(SameText, AnswersAsEqualityForEveryLengthAndPlaceOfADifference) {
  const std::string buffer = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
  for (std::size_t n = 0; n <= 40; ++n) {
    std::vector<char> a(buffer.begin(), buffer.begin() + static_cast<long>(n));
    std::vector<char> b = a;
    const std::string_view va(a.data(), n), vb(b.data(), n);
    EXPECT_TRUE(eng::SameText(va, vb)) << n;
    for (std::size_t i = 0; i < n; ++i) {
      b[i] ^= 0x20;
      EXPECT_FALSE(eng::SameText(va, vb)) << n << " at " << i;
      b[i] ^= 0x20;
    }
    if (n > 0) {
      EXPECT_FALSE(eng::SameText(va, std::string_view(b.data(), n - 1))) << n << ", one shorter";
    }
  }
  EXPECT_TRUE(eng::SameText("", ""));
  EXPECT_FALSE(eng::SameText("France", "Franc"));
}
