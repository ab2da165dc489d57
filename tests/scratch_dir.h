#pragma once
// A folder of one test, benchmark or check alone. CTest runs every test in a
// process of its own, many at once, and two checkouts or two builds may run
// on one machine together: a fixed name under the temporary directory would
// be set up by one run and emptied under another. mkdtemp gives a name no
// other process holds; the object removes that folder, and nothing else, when
// it goes.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace scratch {

// Makes a new empty folder named after TAG in PARENT (the temporary
// directory when empty); an empty path when none could be made.
inline std::filesystem::path MakeDir(std::string tag, const std::filesystem::path& parent = {}) {
  for (char& c : tag)
    if (c == '/' || c == ' ') c = '_';
  std::error_code ec;
  std::filesystem::path base = parent.empty() ? std::filesystem::temp_directory_path(ec) : parent;
  if (ec) base = "/tmp";
  std::string pattern = (base / ("orvane-" + tag + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

class Dir {
 public:
  explicit Dir(const std::string& tag) : path_(MakeDir(tag)) {}
  ~Dir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  Dir(const Dir&) = delete;
  Dir& operator=(const Dir&) = delete;

  bool made() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Removes everything inside and keeps the folder itself, so its name is
  // never free for another process to take.
  void clear() const {
    std::error_code ec;
    if (path_.empty()) return;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
      std::filesystem::remove_all(entry.path(), ec);
  }

 private:
  std::filesystem::path path_;
};

// The folder of this whole process, made on first use and removed with
// everything in it when the process ends. For folders that must outlive the
// object that made them (a game handed to its caller with its save folder).
inline const Dir& ProcessDir() {
  static const Dir dir("run");
  return dir;
}

// A new empty folder inside ProcessDir; an empty path when none could be made.
inline std::filesystem::path MakeDirInProcess(const std::string& tag) {
  return ProcessDir().made() ? MakeDir(tag, ProcessDir().path()) : std::filesystem::path{};
}

}  // namespace scratch
