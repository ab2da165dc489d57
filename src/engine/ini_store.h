#pragma once
// Ini stores in the save directory. One store is open at a time; writes change
// the open copy and only close() commits it to disk, atomically (temporary
// file, sync, rename), so a crash leaves either the old or the new file.
// Every commit ends the file with a completion line and keeps the store it
// replaces as NAME.bak; opening a store that lacks the line (cut short from
// outside) loads the backup instead when the backup is complete.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class IniStore {
 public:
  explicit IniStore(std::filesystem::path dir = {});
  void setDirectory(std::filesystem::path dir) {
    dir_ = std::move(dir);
    kept_ = false;
  }
  const std::filesystem::path& directory() const { return dir_; }

  // Opens NAME (read when it exists, else empty). Damaged content keeps
  // what parses. Opening while a store is open is a fault (see faults());
  // the open one is then committed first, so nothing written is lost.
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

  // Only one store is open at a time, and writes need it open: opening a
  // store while one is open, and a write or deletion with no store open
  // (which is dropped), are faults of the caller. Each is counted and
  // logged on stderr; while strict (the default in builds with assertions,
  // as the debug and sanitizer test runs are) the program also stops there,
  // so a test run catches it.
  int faults() const { return faults_; }
  void setStrict(bool strict) { strict_ = strict; }
  bool strict() const { return strict_; }
  // Called after each successful commit with the store's name and the bytes
  // now on disk (the kill test keeps every committed store this way).
  using CommitHook = std::function<void(std::string_view name, std::string_view content)>;
  void setCommitHook(CommitHook hook) { commitHook_ = std::move(hook); }

 private:
  // Lookup by string_view without building a std::string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>>;

  std::filesystem::path dir_;
  std::string name_;
  bool open_ = false;
  // Sections and keys keep insertion order (so the same content always writes
  // the same bytes). A section finds its keys through an open-addressed table
  // of entry positions, which is cleared and refilled without allocating.
  using Entry = std::pair<std::string, std::string>;
  struct Section {
    // A section new or written again after a delete takes its keys as they
    // come, unchecked: the full save fills sections of thousands of keys
    // without a lookup each. Such appended entries (from `indexed` on) are
    // folded into the table at the first lookup or the commit, where a key
    // written twice keeps its first place and its last value, as it would
    // have written one by one. Folding in changes no content, so lookups in
    // a const store do it: hence the mutable members.
    // Written again after a delete, a section writes its new entries over
    // its old ones in place (no allocation for keys and values no longer
    // than before); while it appends freely, only the first `live` are its
    // entries, and folding in drops the rest.
    mutable std::vector<Entry> entries;
    mutable std::size_t live = 0;
    // The high half of a key's hash and its entry position + 1 (0: an empty
    // slot), placed by the key's hash; a power of two in size, at least twice
    // the entries. A probe compares keys only where the hash halves match.
    mutable std::vector<std::uint64_t> slots;
    mutable std::size_t indexed = 0;
    mutable bool appendFreely = false;
    // Saves and loads walk a section's keys in stored order; checking the
    // entry after the last one used skips most hash lookups.
    mutable std::size_t next = 0;

    // Folds the appended entries into the table.
    void settle() const;
    // The position of KEY, or npos (settling first).
    std::size_t locate(std::string_view key) const;
    // A new entry at the end, folded in later (see above).
    void append(std::string_view key, std::string_view value);
    // A new entry at the end of a settled section, KEY (of that hash) not
    // in it.
    void appendIndexed(std::string_view key, std::string_view value, std::uint64_t hash);
    void erase(std::size_t at);
    // Written again after a delete: empty, its old entries kept for storage.
    void reuse();

   private:
    std::size_t hinted(std::string_view key) const;
    std::size_t lookup(std::string_view key, std::uint64_t hash) const;
    void insertSlot(std::size_t at, std::uint64_t hash) const;
    void rebuildSlots(std::size_t capacity) const;
  };
  std::vector<std::pair<std::string, Section>> sections_;
  Index sectionIndex_;
  // Sections deleted since the last commit, kept for their storage until
  // they are written again. A section written again after its delete goes
  // to the end of the store as a new one does.
  struct Deleted {
    std::string name;
    Index::node_type node;
    Section section;
  };
  std::vector<Deleted> deleted_;
  Section& addSection(std::string_view s);
  void settleAll() const;
  std::string error_;
  int faults_ = 0;
  bool strict_;
  void fault(std::string_view what, std::string_view section, std::string_view key);
  CommitHook commitHook_;
  // After a successful commit the copy is kept, so that the close-and-reopen
  // the game does after every save skips re-reading a file it just wrote.
  // It is reused only while the file on disk is still the one written.
  struct FileStamp {
    std::uintmax_t inode = 0, size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
  };
  bool kept_ = false;
  std::string keptName_;
  FileStamp keptStamp_;
  bool stamp(const std::filesystem::path& path, FileStamp& out) const;

  // The sections used last, checked before the hashed index: a save writes
  // runs of keys into one section, or into a few in turn. A position left
  // stale by a delete only fails the name check.
  mutable std::size_t recentSections_[4] = {};
  mutable std::size_t recentNext_ = 0;
  Section* findSection(std::string_view s);
  const Section* findSection(std::string_view s) const;
  const std::string* find(std::string_view s, std::string_view k) const;
  void set(std::string_view s, std::string_view k, std::string_view raw);
  void clear();
  void parse(std::string_view content);
  // The file's text, built in one buffer kept from commit to commit.
  void serialise(std::string& out) const;
  std::string text_;
  bool commit();
};

}  // namespace eng
