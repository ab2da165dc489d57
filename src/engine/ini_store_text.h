#pragma once
// The ini store's file text, shared by the store's own files: what a name
// or value written as it is may hold, the keys' hash, reading escaped text
// and numbers back, and how a store's text ends (its completion line).
// Only the ini store's files include it.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace eng::ini_text {

constexpr bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

constexpr bool IsDelimiter(unsigned char c) { return c == '[' || c == ']' || c == '=' || c == ';' || c == '#'; }

// The characters no name or unquoted value holds as they are.
inline constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 256; ++c) {
    const auto u = static_cast<unsigned char>(c);
    escaped[u] = IsControl(u) || u == '\\' || u == '"' || IsDelimiter(u);
  }
  return escaped;
}();

// Text written as it is, as a name or as an unquoted value: printable, no
// delimiter, no edge spaces (exactly what AppendEscaped leaves alone).
inline bool IsPlain(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.back() == ' ')) return false;
  for (const char ch : v)
    if (kEscaped[static_cast<unsigned char>(ch)]) return false;
  return true;
}

// Eight characters at a time, each word mixed in by a multiply, then mixed
// again so that the low bits the table uses depend on every bit (keys differ
// mostly in a few digits). Only this process's tables use it.
inline std::uint64_t KeyHash(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  const char* p = key.data();
  std::size_t n = key.size();
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  }
  // The last one to seven characters in two loads that may overlap (the
  // length, mixed in first, tells the overlaps apart).
  std::uint64_t tail = 0;
  if (n >= 4) {
    std::uint32_t head, end;
    std::memcpy(&head, p, 4);
    std::memcpy(&end, p + n - 4, 4);
    tail = head | static_cast<std::uint64_t>(end) << 32;
  } else {
    for (std::size_t i = 0; i < n; ++i) tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  }
  h = (h ^ tail) * 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// Reads escaped text from s at pos up to an unescaped stop character (or the
// end when stop is 0). False for a broken escape or a missing stop.
bool ReadEscaped(std::string_view s, std::size_t& pos, char stop, std::string& out);

// S without its edge blanks (spaces and tabs).
std::string_view Trim(std::string_view s);

// Position of the first '=' not escaped by a backslash, or npos.
std::size_t FindUnescapedEquals(std::string_view s);

// Numbers written by writeReal, including the non-finite ones.
bool ParseStoredNumber(std::string_view text, double& out);

enum class StoreEnd {
  kWhole,      // the completion line, and its check value matches
  kUnchecked,  // the mark with no check value: a store from before it
  kMismatch,   // the completion line, but the text before it is not what was written
  kCut,        // no completion line: cut short (or never a store)
};

// How CONTENT ends, with LF or CRLF line ends; the line break after the
// completion line may be missing (all else is there).
StoreEnd ReadStoreEnd(std::string_view content);

// Whether CONTENT ends with a completion line: whole, or from before the
// check value.
bool HasCompleteMark(std::string_view content);

}  // namespace eng::ini_text
