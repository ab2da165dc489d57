// The typed-text buffer: code points, not bytes; no control characters.
#include <gtest/gtest.h>

#include <string>

#include "engine/keyboard.h"

namespace {

TEST(Keyboard, TypingDropsControlCharacters) {
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"abc", "abc"},
      {"a\nb", "ab"},
      {"a\rb\tc", "abc"},
      {"\x1b[A", "[A"},
      {"del\x7f", "del"},
      {"Ærø 名", "Ærø 名"},
      {"\xff\xc3", ""},          // stray bytes never enter
      {"\xc0\xaf", ""},          // overlong "/"
      {"\xed\xa0\x80", ""},      // a surrogate
      {"ok\xe2\x82", "ok"},      // cut-off sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    eng::Keyboard kb;
    kb.type(c.typed);
    EXPECT_EQ(kb.text(), c.kept);
    kb.setText(c.typed);
    EXPECT_EQ(kb.text(), c.kept);
  }
}

TEST(Keyboard, BackspaceErasesOneCodePoint) {
  eng::Keyboard kb;
  kb.setText("aé名😀");
  EXPECT_EQ(kb.length(), 4u);
  kb.backspace();
  EXPECT_EQ(kb.text(), "aé名");
  kb.backspace();
  EXPECT_EQ(kb.text(), "aé");
  kb.backspace();
  EXPECT_EQ(kb.text(), "a");
  kb.backspace();
  kb.backspace();  // on an empty buffer: nothing happens
  EXPECT_EQ(kb.text(), "");
  kb.type("x");
  EXPECT_EQ(kb.text(), "x");
}

TEST(Keyboard, ShowAndHide) {
  eng::Keyboard kb;
  EXPECT_FALSE(kb.visible());
  kb.show();
  EXPECT_TRUE(kb.visible());
  kb.hide();
  EXPECT_FALSE(kb.visible());
}

TEST(CodePoints, CountAndPrefix) {
  const struct {
    const char* text;
    std::size_t count;
    std::size_t n;
    const char* prefix;
  } cases[] = {
      {"", 0, 3, ""},
      {"abc", 3, 2, "ab"},
      {"aé名😀", 4, 3, "aé名"},
      {"名名", 2, 5, "名名"},
      {"\xff\xfe" "a", 3, 2, "\xff\xfe"},  // invalid bytes count one each
      {"a\xe2\x82", 3, 2, "a\xe2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(eng::CodePointCount(c.text), c.count);
    EXPECT_EQ(eng::CodePointPrefix(c.text, c.n), c.prefix);
  }
  // The ruler's name limit counts characters: 24 CJK characters, not 8.
  std::string name;
  for (int i = 0; i < 30; ++i) name += "名";
  EXPECT_EQ(eng::CodePointCount(eng::CodePointPrefix(name, 24)), 24u);
}

}  // namespace
