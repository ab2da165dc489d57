#include "engine/keyboard.h"

namespace eng {

namespace {

// Length of the well-formed UTF-8 sequence at pos (overlong forms, surrogates
// and values past U+10FFFF are not well formed), or 0 for an invalid byte.
std::size_t SequenceLength(std::string_view s, std::size_t pos, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t len;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, min = 0x80, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, min = 0x800, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, min = 0x10000, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (pos + len > s.size()) return 0;
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F; }

// Appends the printable, well-formed code points of utf8 to out.
void AppendClean(std::string& out, std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    const std::size_t len = SequenceLength(utf8, pos, cp);
    if (len == 0) {  // a stray byte would make the buffer invalid for the font
      ++pos;
      continue;
    }
    if (!IsControl(cp)) out.append(utf8.substr(pos, len));
    pos += len;
  }
}

}  // namespace

void Keyboard::setText(std::string_view utf8) {
  text_.clear();
  AppendClean(text_, utf8);
}

void Keyboard::type(std::string_view utf8) { AppendClean(text_, utf8); }

void Keyboard::backspace() {
  if (text_.empty()) return;
  // The buffer is well formed, so step back over continuation bytes to the lead byte.
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
}

std::size_t Keyboard::length() const { return CodePointCount(text_); }

std::size_t CodePointCount(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) {
    char32_t cp = 0;
    const std::size_t len = SequenceLength(utf8, pos, cp);
    pos += len == 0 ? 1 : len;
  }
  return count;
}

std::string CodePointPrefix(std::string_view utf8, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < utf8.size(); ++i) {
    char32_t cp = 0;
    const std::size_t len = SequenceLength(utf8, pos, cp);
    pos += len == 0 ? 1 : len;
  }
  return std::string(utf8.substr(0, pos));
}

}  // namespace eng
