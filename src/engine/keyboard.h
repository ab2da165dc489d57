#pragma once
// The on-screen keyboard and its typed-text buffer. On a desktop the physical
// keyboard types through SDL text input. Characters are code points; control
// characters never enter the buffer.
#include <string>
#include <string_view>

namespace eng {

class Keyboard {
 public:
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  bool visible() const { return visible_; }

  // The typed text (UTF-8). The game may set it.
  const std::string& text() const { return text_; }
  void setText(std::string_view utf8);
  // Input side: append typed UTF-8 text (control characters are dropped), erase one code point.
  void type(std::string_view utf8);
  void backspace();
  // Length in code points.
  std::size_t length() const;

 private:
  bool visible_ = false;
  std::string text_;
};

// Code points of a UTF-8 text (invalid bytes count as one each).
std::size_t CodePointCount(std::string_view utf8);
// The first N code points of a UTF-8 text.
std::string CodePointPrefix(std::string_view utf8, std::size_t n);

}  // namespace eng
