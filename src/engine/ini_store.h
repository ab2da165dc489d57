#pragma once
// Ini stores in the save directory. One store is open at a time; writes change
// the open copy and only close() commits it to disk, atomically (temporary
// file, sync, rename), so a crash leaves either the old or the new file.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class IniStore {
 public:
  explicit IniStore(std::filesystem::path dir = {});
  void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }
  const std::filesystem::path& directory() const { return dir_; }

  // Opens NAME (read when it exists, else empty). A store already open is
  // committed first. Damaged content keeps what parses.
  void open(std::string_view name);
  // Writes the open copy and closes it. False (with lastError()) when the
  // file could not be written; the store is closed either way.
  bool close();
  // Drops the open copy unwritten (a restart does this).
  void discard();
  bool isOpen() const { return open_; }
  const std::string& openName() const { return name_; }

  double readReal(std::string_view section, std::string_view key, double def) const;
  std::string readString(std::string_view section, std::string_view key, std::string_view def) const;
  void writeReal(std::string_view section, std::string_view key, double value);
  // Any text is stored safely: line breaks, control characters and the
  // store's own delimiters are escaped and come back unchanged.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  bool keyExists(std::string_view section, std::string_view key) const;
  void keyDelete(std::string_view section, std::string_view key);
  void sectionDelete(std::string_view section);

  bool fileExists(std::string_view name) const;
  bool fileDelete(std::string_view name);

  const std::string& lastError() const { return error_; }

 private:
  std::filesystem::path dir_;
  std::string name_;
  bool open_ = false;
  // Sections and keys keep insertion order on write via the vectors below.
  struct Section {
    std::vector<std::pair<std::string, std::string>> entries;
  };
  std::vector<std::pair<std::string, Section>> sections_;
  std::string error_;

  Section* findSection(std::string_view s);
  const Section* findSection(std::string_view s) const;
  const std::string* find(std::string_view s, std::string_view k) const;
  void set(std::string_view s, std::string_view k, std::string raw);
};

}  // namespace eng
