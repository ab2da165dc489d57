#pragma once
// Text files read line by line with an end-of-file test. Lines come back
// without their "\n" and otherwise untouched (a "\r" stays for the caller).
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {

class TextReader {
 public:
  bool open(const std::filesystem::path& path);
  bool isOpen() const { return in_.is_open(); }
  // True when no line is left to read.
  bool eof();
  std::string readLine();
  void close() { in_.close(); }

 private:
  std::ifstream in_;
};

}  // namespace eng
