// Writing and reading the store file's text: escaping, the check value and
// completion line, and building a store's whole text (serialise).
#include "engine/ini_store.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/ini_store_text.h"
#include "engine/value.h"

// File format: "[section]" lines and "key=value" lines, "\n" endings.
// Keys and section names escape their delimiters with backslashes; a value
// that is not plain text is written in double quotes with backslash escapes
// ("\n", "\r", "\t", "\\", "\"", "\xHH"), so any text reads back unchanged.
namespace eng {

using namespace ini_text;

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

template <class Out>
void AppendHexEscape(Out& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

// Whether character I of TEXT is written escaped.
bool NeedsEscape(std::string_view text, std::size_t i, bool name) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (IsControl(c) || c == '\\' || c == '"') return true;
  return name && (IsDelimiter(c) || (c == ' ' && (i == 0 || i + 1 == text.size())));
}

// Escapes the characters that would break a line of the file. For names
// (sections and keys) the delimiters and edge spaces are escaped as well.
// Runs of plain characters are copied whole.
// OUT: a string, or a CheckedText (below).
template <class Out>
void AppendEscaped(Out& out, std::string_view text, bool name) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t plain = i;
    while (plain < text.size() && !NeedsEscape(text, plain, name)) ++plain;
    out.append(text.data() + i, plain - i);
    if (plain == text.size()) return;
    i = plain + 1;
    const auto c = static_cast<unsigned char>(text[plain]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: AppendHexEscape(out, c); continue;
    }
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The last line of every committed store: the mark and a check value of
// everything before the line. A store cut short from outside lacks the
// line (or ends inside it); one damaged inside (a section gone, bytes
// changed, a key repeated) no longer matches its value. Stores written
// before the value was added end with the mark alone.
constexpr std::string_view kCompleteMark = "; end of store";

constexpr std::string_view kCheckWord = " check ";

constexpr std::size_t kCheckDigits = 16;

// The check value: 64-bit FNV-1a over the text's bytes, each CR of a CRLF
// line end left out when CRLF (a store copied through a system that writes
// CRLF checks as the one written). Byte by byte, so that a writer laying
// the text in pieces carries it along (CheckedText below).
constexpr std::uint64_t kCheckStart = 0xcbf29ce484222325ull;

constexpr std::uint64_t kCheckPrime = 0x100000001b3ull;

// The check value H carried over the N bytes at FROM, which are copied to
// TO on the way when COPY: the copy costs the loop a load and a store
// every eight bytes, not a pass of its own.
template <bool kCopy>
[[gnu::always_inline]] inline std::uint64_t CarryCheck(std::uint64_t h, const char* from, std::size_t n, char* to) {
  const auto* p = reinterpret_cast<const unsigned char*>(from);
  for (; n >= 8; p += 8, n -= 8) {
    if constexpr (kCopy) {
      std::memcpy(to, p, 8);
      to += 8;
    }
    // Written out: a counted loop of eight is not unrolled at this
    // optimisation level, and its counting doubles the work of a byte.
    h = (h ^ p[0]) * kCheckPrime;
    h = (h ^ p[1]) * kCheckPrime;
    h = (h ^ p[2]) * kCheckPrime;
    h = (h ^ p[3]) * kCheckPrime;
    h = (h ^ p[4]) * kCheckPrime;
    h = (h ^ p[5]) * kCheckPrime;
    h = (h ^ p[6]) * kCheckPrime;
    h = (h ^ p[7]) * kCheckPrime;
  }
  for (; n > 0; ++p, --n) {
    if constexpr (kCopy) *to++ = static_cast<char>(*p);
    h = (h ^ *p) * kCheckPrime;
  }
  return h;
}

std::uint64_t CheckValue(std::string_view text, bool crlf) {
  if (!crlf) return CarryCheck<false>(kCheckStart, text.data(), text.size(), nullptr);
  std::uint64_t h = kCheckStart;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    h = (h ^ static_cast<unsigned char>(text[i])) * kCheckPrime;
  }
  return h;
}

// A store's text as it is laid, piece by piece, with its check value
// carried along, into a buffer kept from commit to commit: the text goes
// over what the buffer held (its size kept, so no room is cleared before
// it is written), and ends with the completion line.
class CheckedText {
 public:
  explicit CheckedText(std::string& out) : out_(out) {}
  void append(const char* piece, std::size_t n) {
    // Past the last text's end the string grows (its own way, doubling
    // its room), clearing only the bytes about to be laid.
    if (length_ + n > out_.size()) out_.resize(length_ + n);
    check_ = CarryCheck<true>(check_, piece, n, out_.data() + length_);
    length_ += n;
  }
  CheckedText& operator+=(std::string_view piece) {
    append(piece.data(), piece.size());
    return *this;
  }
  CheckedText& operator+=(char c) {
    append(&c, 1);
    return *this;
  }
  // The completion line for the text laid, after it.
  void finish() {
    out_.resize(length_);
    out_ += kCompleteMark;
    out_ += kCheckWord;
    for (int shift = 60; shift >= 0; shift -= 4) out_ += kHex[(check_ >> shift) & 0xF];
    out_ += '\n';
  }

 private:
  std::string& out_;
  std::size_t length_ = 0;
  std::uint64_t check_ = kCheckStart;
};

}  // namespace

namespace ini_text {

// Reads escaped text from s at pos up to an unescaped stop character (or the
// end when stop is 0). False for a broken escape or a missing stop.
bool ReadEscaped(std::string_view s, std::size_t& pos, char stop, std::string& out) {
  out.clear();
  while (pos < s.size()) {
    const char c = s[pos];
    if (stop != 0 && c == stop) return true;
    if (c != '\\') {
      out += c;
      ++pos;
      continue;
    }
    if (pos + 1 >= s.size()) return false;
    const char e = s[pos + 1];
    pos += 2;
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'x': {
        if (pos + 2 > s.size()) return false;
        const int hi = HexDigit(s[pos]), lo = HexDigit(s[pos + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        pos += 2;
        break;
      }
      default: out += e; break;  // "\\", "\"" and any other escaped character
    }
  }
  return stop == 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Position of the first '=' not escaped by a backslash, or npos.
std::size_t FindUnescapedEquals(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\') ++i;
    else if (s[i] == '=') return i;
  }
  return std::string_view::npos;
}

// Numbers written by writeReal, including the non-finite ones.
bool ParseStoredNumber(std::string_view text, double& out) {
  if (ParseNumber(text, out)) return true;
  if (text == "inf" || text == "-inf" || text == "nan" || text == "-nan") {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
  return false;
}

// How CONTENT ends, with LF or CRLF line ends; the line break after the
// completion line may be missing (all else is there).
StoreEnd ReadStoreEnd(std::string_view content) {
  if (content.ends_with("\r\n")) content.remove_suffix(2);
  else if (content.ends_with('\n')) content.remove_suffix(1);
  const std::size_t nl = content.rfind('\n');
  const std::size_t at = nl == std::string_view::npos ? 0 : nl + 1;
  std::string_view line = content.substr(at);
  if (!line.starts_with(kCompleteMark)) return StoreEnd::kCut;
  line.remove_prefix(kCompleteMark.size());
  if (line.empty()) return StoreEnd::kUnchecked;
  if (!line.starts_with(kCheckWord) || line.size() != kCheckWord.size() + kCheckDigits) return StoreEnd::kCut;
  std::uint64_t stored = 0;
  for (const char c : line.substr(kCheckWord.size())) {
    const int d = HexDigit(c);
    if (d < 0) return StoreEnd::kCut;
    stored = stored << 4 | static_cast<std::uint64_t>(d);
  }
  const bool crlf = at >= 2 && content[at - 2] == '\r';
  return CheckValue(content.substr(0, at), crlf) == stored ? StoreEnd::kWhole : StoreEnd::kMismatch;
}

bool HasCompleteMark(std::string_view content) {
  const StoreEnd end = ReadStoreEnd(content);
  return end == StoreEnd::kWhole || end == StoreEnd::kUnchecked;
}

}  // namespace ini_text

void IniStore::serialise(std::string& into) const {
  CheckedText out(into);  // its room stays from the last commit: one pass over the entries
  bool first = true;
  for (const auto& [name, section] : sections_) {
    if (section.entries.empty()) continue;
    if (!first) out += '\n';
    first = false;
    out += '[';
    AppendEscaped(out, name, true);
    out += "]\n";
    if (section.lines) {
      out.append(section.chars.data(), section.chars.size());  // already the section's lines
      continue;
    }
    for (const Section::Entry& e : section.entries) {
      const std::string_view k = section.key(e), v = section.value(e);
      AppendEscaped(out, k, true);
      out += '=';
      if (IsPlain(v)) {
        out += v;
      } else {
        out += '"';
        AppendEscaped(out, v, false);
        out += '"';
      }
      out += '\n';
    }
  }
  out.finish();
}

bool IniStore::IsPlainText(std::string_view text) { return IsPlain(text); }

}  // namespace eng
