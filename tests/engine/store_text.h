#pragma once
// The bytes a commit writes for a store's text: the text, then the
// completion line with its check value, the 64-bit FNV-1a value of every
// byte before the line, worked out here on its own so that a test compares
// the store's file with what the format says it must be.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace storetext {

inline std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

inline std::string CompletionLine(std::string_view body) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(Fnv1a64(body)));
  return std::string("; end of store check ") + digits + "\n";
}

inline std::string Committed(std::string body) {
  const std::string line = CompletionLine(body);
  return body + line;
}

}  // namespace storetext
