/*
 * Reads lines from a stream opened in binary mode; with no file open, eof() is true and readLine()
 * returns an empty string.
 */
#include "engine/text_file.h"

namespace eng {

bool TextReader::open(const std::filesystem::path& path) {
  in_.close();
  in_.clear();
  in_.open(path, std::ios::binary);
  return in_.is_open();
}

bool TextReader::eof() {
  if (!in_.is_open()) return true;
  return in_.peek() == std::ifstream::traits_type::eof();
}

std::string TextReader::readLine() {
  std::string line;
  if (in_.is_open()) std::getline(in_, line);
  return line;
}

}  // namespace eng
