#pragma once
// Ini stores in the save directory. One store is open at a time; writes change
// the open copy and only closing commits it to disk (close() at once,
// closeDeferred() at the next flush), atomically (temporary file, sync,
// rename), so a crash leaves either the old or the new file.
// Every commit ends the file with a completion line, "; end of store check
// " and 16 hex digits: the 64-bit FNV-1a value of every byte before the
// line (the line comes last, at the start of a line, and nothing follows
// it but its line break). Every commit keeps the store it replaces as
// NAME.bak. Opening a store that lacks the line (cut short from outside),
// whose text does not match its check value (damaged inside: it is moved
// aside to NAME.damaged, so that it never becomes the backup), is no
// readable file, is missing beside its backup or is larger than any store
// the game writes loads the backup instead when the backup is whole (its
// own check value matches); each is reported on stderr, and so is a store
// kept as it is for want of a whole backup. A store whose line holds the
// mark alone (written before the value) loads as whole, reported. A store
// missing only the line break after the line is whole. CRLF line ends read
// as LF ones, in the check value too.
// A commit that fails (the disk full or read-only, a file-size limit, a
// directory in the file's place) is reported on stderr with the file and
// the reason, whether it was written at once or by the writer thread; the
// store on disk and its backup are then as before.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/save_writer.h"

namespace eng {

class IniStore {
  struct Section;  // one section's keys and values (below)
  // Where one key and its value lie in a section's characters.
  struct KeyPlace {
    std::uint32_t keyAt, keyLength, valueAt, valueLength;
  };

 public:
  explicit IniStore(std::filesystem::path dir = {});
  ~IniStore();
  IniStore(const IniStore&) = delete;
  IniStore& operator=(const IniStore&) = delete;
  void setDirectory(std::filesystem::path dir);
  const std::filesystem::path& directory() const { return dir_; }

  // Opens NAME (read when it exists, else empty). Damaged content keeps
  // what parses. Opening while a store is open is a fault (see faults());
  // the open one is then committed first, so nothing written is lost.
  void open(std::string_view name);
  // Writes the open copy and closes it. False (with lastError()) when the
  // file could not be written; the store is closed either way.
  bool close();
  // Closes the open copy and leaves its writing to flush(), which the
  // engine runs as the next frame begins: a turn's save then does not pay
  // for the disk in the frame that builds it. The store may be opened again
  // at once (from the copy). Every later call that reads or changes its
  // files (fileOccupied, fileDelete, fileExists of its backup) flushes it
  // first, so none sees the older file; open() of it reads the text still
  // waiting, and fileExists() of it is true, without the disk; close(),
  // setAside, openBackup, a new directory and the end of the store flush
  // every commit. Another store may be opened meanwhile (a settings access
  // between two commits of the running store): the copy closed is then
  // kept aside and taken back when its store is opened again, and a
  // deferred commit of the other store goes to the writer beside it. A
  // commit not yet handed over is superseded by the next one of the same
  // store, which holds all it would have written.
  void closeDeferred();
  // The keys a deferred commit writes into the closed copy itself, off the
  // game thread: a save copies what it needs at once (cheap) and leaves the
  // thousands of key writes to the thread that builds the commit's text.
  // Keys go in through a Filler, as writes to the open store would, and
  // land where those would: the file is the same byte for byte.
  class Filler;
  class Run;
  class Lines;
  class FillJob {
   public:
    virtual ~FillJob() = default;
    virtual void fill(Filler& into) const = 0;
  };
  class Filler {
   public:
    void writeReal(std::string_view section, std::string_view key, double value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    Run section(std::string_view name) { return Run(store_, name, true); }
    // The keys of section NAME laid straight as the file's lines, for a job
    // whose keys there are all distinct (none written twice in this fill)
    // and plain (printable, no delimiter, no edge space): they go in
    // without a lookup each, and the section finds them through its table
    // only once something looks one up. A section that held keys before
    // this fill (not deleted since its last commit) takes them as writes.
    Lines lines(std::string_view name);
    // This fill's number, and the number of the fill whose lines section
    // NAME holds for laying again: a section a fill laid alone, deleted
    // since and changed by nothing else (0 for none).
    std::uint64_t number() const { return store_.fills_; }
    std::uint64_t laidBefore(std::string_view name) const;

   private:
    friend class IniStore;
    explicit Filler(IniStore& store) : store_(store) {}
    IniStore& store_;
  };
  // How far a fill's lines of one section have come: the characters and
  // keys laid so far.
  struct LinesMark {
    std::uint32_t chars = 0, keys = 0;
  };
  // One section of a fill job's lines (see Filler::lines). Lines laid
  // again row after row from one stretch of the earlier fill's characters
  // are copied as one run, when the next write, the fill's end or a run
  // that does not follow on comes: one copy per stretch, not per row.
  class Lines {
   public:
    Lines(Lines&& other) noexcept
        : store_(other.store_), name_(other.name_), at_(other.at_), fresh_(other.fresh_),
          runBegin_(other.runBegin_), runEnd_(other.runEnd_) {
      other.runEnd_ = other.runBegin_;  // the run goes with the move
    }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    Lines& operator=(Lines&&) = delete;
    ~Lines() { layRun(); }
    void writeReal(std::string_view key, double value) const;
    void writeString(std::string_view key, std::string_view value) const;
    // Where the section's lines stand (nothing laid: a section not yet made).
    LinesMark mark() const;
    // Lays again the lines between BEGIN and END (two marks) of those the
    // fill Filler::laidBefore() names laid into this section, as writing
    // their keys and values would.
    void layAgain(LinesMark begin, LinesMark end) const;
    // True when the section holds this fill's lines alone (or none yet).
    bool laidAlone() const { return at_ == std::string_view::npos || fresh_; }

   private:
    friend class IniStore;
    Lines(IniStore& store, std::string_view name) : store_(store), name_(name) {}
    void put(std::string_view key, std::string_view raw, bool plain) const;
    // The section is found (or made, where a new one would be: at the
    // first key) by the first write.
    void place() const;
    // Copies the run of lines waiting to be laid again, if any.
    void layRun() const noexcept;
    // layAgain() for all but a row's lines that follow on the run waiting
    // within the room already made for it (most rows, which stay inline).
    void layAgainApart(LinesMark begin, LinesMark end) const;
    IniStore& store_;
    std::string_view name_;
    // The section's place (a fill adds sections, never moves one), npos
    // until the first write.
    mutable std::size_t at_ = std::string_view::npos;
    mutable bool fresh_ = false;  // the section was empty as the fill began
    // The earlier fill's lines waiting to be laid again at the section's
    // end (none when the two marks are equal).
    mutable LinesMark runBegin_, runEnd_;
  };
  // Whether TEXT is written as it is as a key or an unquoted value.
  static bool IsPlainText(std::string_view text);
  // The store's fill job of type T, made on first use and kept from commit
  // to commit (so that what it copies keeps its room), once no commit still
  // reads it: fill it, then closeDeferredFilled().
  template <class T>
  T& fillJob() {
    textOut();
    if (T* kept = dynamic_cast<T*>(fillJob_.get())) return *kept;
    auto made = std::make_unique<T>();
    T& job = *made;
    fillJob_ = std::move(made);
    return job;
  }
  // As closeDeferred(), and the fill job's keys are then written into the
  // closed copy before its text is built (on the writer thread, or by
  // flush()). Until they are, everything that reads or changes the store
  // (reopened at once or not) waits for them.
  void closeDeferredFilled();
  // Writes that may wait: a job whose keys go into the open copy just
  // before anything next reads, changes or commits it (run then, on that
  // thread, as its owner would have written them), unless the owner drops
  // them first because it is about to write the same sections whole again.
  // The job of type T is made on first use and kept from use to use (so
  // that what it holds keeps its room); asking for it marks it due.
  class LaterJob {
   public:
    virtual ~LaterJob() = default;
    // Writes what it holds into INTO, then forgets it.
    virtual void write(IniStore& into) = 0;
    virtual void forget() = 0;
  };
  template <class T>
  T& laterJob() {
    T* kept = dynamic_cast<T*>(laterJob_.get());
    if (kept == nullptr) {
      writeLater();  // another kind's writes go in first
      auto made = std::make_unique<T>();
      kept = made.get();
      laterJob_ = std::move(made);
    }
    later_ = true;
    return *kept;
  }
  // Forgets the writes waiting, unwritten.
  void dropLater() {
    if (later_) laterJob_->forget();
    later_ = false;
  }
  // Writes a store closed by closeDeferred(), or waits for the writer
  // thread that startFlush() handed it to. False (with lastError(), also
  // logged) when it could not be written.
  bool flush();
  // As flush(), for the commits of the store a file NAME belongs to (NAME,
  // its backup, ...) alone: another store's go on meanwhile.
  bool flushName(std::string_view name);
  // Hands a store closed by closeDeferred() to the writer thread and returns
  // at once (the engine does this as a frame begins): a slow disk delays
  // the moment the store lands, not the frame. Called again once the writer
  // is done, it collects the result as flush() would.
  void startFlush();
  // True from closeDeferred() until its commit has been written and collected.
  bool pending() const { return pending_ || side_.pending; }
  // Drops the open copy unwritten (a restart does this).
  void discard();
  bool isOpen() const { return open_; }
  // What was wrong with the file the last open() read ("is no readable
  // file", "has no end-of-store line", ...), whether or not its backup was
  // loaded in its place; "" when it was whole or absent.
  const std::string& openProblem() const { return openProblem_; }
  // The problem said when something stands at the store's name that cannot
  // be read as a file (a directory, a device, a file without read rights).
  static constexpr std::string_view kNoReadableFile = "is no readable file";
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

  // The keys of one section, found once: a run of calls into the same
  // section (a country row's list) then skips finding the section by name
  // for each key. Each call does what the store's call of the same name
  // with this section does (the same checks, the same wait for the writer
  // thread, the same content). Made by section() or a Filler's section();
  // the section's name must outlive the run.
  class Run {
   public:
    // Const, as a pointer is: the calls change the store, not the run.
    void writeReal(std::string_view key, double value) const;
    void writeString(std::string_view key, std::string_view value) const;
    // The open store's runs only (section()), as trimming a list needs.
    bool keyExists(std::string_view key) const;
    void keyDelete(std::string_view key) const;

   private:
    friend class IniStore;
    Run(IniStore& store, std::string_view name, bool fill) : store_(store), name_(name), fill_(fill) {}
    // The section, added when MAKE and it is missing; null when it is
    // missing and not made.
    Section* section(bool make) const;
    Section* find(bool make) const;  // section() once the place is unknown
    void put(std::string_view key, std::string_view raw, bool plain) const;
    IniStore& store_;
    std::string_view name_;
    bool fill_;  // a Filler's run: no checks, as the Filler's own writes
    // Where the section was found and the store's layout_ then: the place
    // holds while no section has come or gone since (see layout_).
    mutable std::size_t at_ = 0;
    mutable std::uint64_t layout_ = kNoLayout;
    static constexpr std::uint64_t kNoLayout = ~std::uint64_t{0};
  };
  Run section(std::string_view name) { return Run(*this, name, false); }

  bool fileExists(std::string_view name);
  bool fileDelete(std::string_view name);
  // Whether anything stands at NAME: a file of any kind, a directory, a link.
  bool fileOccupied(std::string_view name);
  // Opens NAME from its backup NAME.bak when the backup is whole (commits
  // then write NAME as usual); false, with nothing open, when it is not.
  bool openBackup(std::string_view name);
  // Moves NAME (and NAME.bak with ALSOBACKUP), whatever they are, to free
  // names of their own ("NAME.damaged", "NAME.bak.damaged", numbered when
  // taken), so that a store that could not be read is kept rather than
  // written over. The names kept; lastError() says what could not be moved.
  // An open copy of NAME stays open, to be committed as NAME.
  std::vector<std::string> setAside(std::string_view name, bool alsoBackup = true);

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
  // now on disk (the kill test keeps every committed store this way); for a
  // commit handed to the writer thread, on that thread.
  using CommitHook = StoreCommitHook;
  void setCommitHook(CommitHook hook);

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
  // A growing run of characters whose new room is not cleared first: a save
  // lays tens of thousands of short lines into a few dozen of these.
  class CharBuffer {
   public:
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    const char* data() const { return data_.get(); }
    char* data() { return data_.get(); }
    // N more characters at the end, to be written by the caller.
    char* grow(std::size_t n) {
      if (size_ + n > capacity_) reallocate(std::max(size_ + n, 2 * capacity_));
      char* at = data_.get() + size_;
      size_ += n;
      return at;
    }
    void reserve(std::size_t n) {
      if (n > capacity_) reallocate(n);
    }
    // Room for N characters in all, growing as grow() does.
    void roomFor(std::size_t n) {
      if (n > capacity_) reallocate(std::max(n, 2 * capacity_));
    }
    void clear() { size_ = 0; }
    void swap(CharBuffer& other) noexcept {
      data_.swap(other.data_);
      std::swap(size_, other.size_);
      std::swap(capacity_, other.capacity_);
    }

   private:
    void reallocate(std::size_t capacity);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0, capacity_ = 0;
  };

  // Sections and keys keep insertion order (so the same content always writes
  // the same bytes). A section keeps its keys and values in one character
  // buffer, and finds them through an open-addressed table of entry
  // positions; both are cleared and refilled without allocating.
  struct Section {
    // Where one key and its value lie in `chars`.
    using Entry = KeyPlace;
    // A section new or written again after a delete takes its keys as they
    // come, unchecked: the full save fills sections of thousands of keys
    // without a lookup each. Such appended entries (from `indexed` on) are
    // folded into the table at the first lookup or the commit, where a key
    // written twice keeps its first place and its last value, as it would
    // have written one by one. Folding in changes no content, so lookups in
    // a const store do it: hence the mutable members.
    mutable std::vector<Entry> entries;
    // Keys and values in entry order, each pair laid as the file's line
    // "key=value" where neither needs escaping, so that while `lines` holds
    // (every entry so laid, in order, nothing else) the buffer is the
    // section's text as committed. A value written over with a longer one
    // moves to the end; `unused` counts the bytes so left behind, and the
    // buffer is packed again once they are most of it.
    mutable CharBuffer chars;
    mutable std::size_t unused = 0;
    mutable bool lines = true;
    // The high half of a key's hash and its entry position + 1 (0: an empty
    // slot), placed by the key's hash; a power of two in size, at least twice
    // the entries. A probe compares keys only where the hash halves match.
    mutable std::vector<std::uint64_t> slots;
    mutable std::size_t indexed = 0;
    mutable bool appendFreely = false;
    // The appended entries are known to hold no key twice, nor one placed
    // before (a fill job's lines): the section's text is whole without
    // folding them in, so the commit that writes it leaves the table to
    // the first lookup.
    mutable bool distinct = false;
    // The fill that laid lines into it last (see Filler::lines).
    std::uint64_t filledBy = 0;
    // The fill whose lines it holds alone, unchanged since (0: none); the
    // lines of such a section are kept when it is written again after a
    // delete, as those of fill `before`, for a fill to lay again.
    mutable std::uint64_t laidBy = 0;  // mutable: folding in may change it
    std::uint64_t before = 0;
    CharBuffer charsBefore;
    std::vector<Entry> entriesBefore;
    bool linesBefore = true;
    // Saves and loads walk a section's keys in stored order; checking the
    // entry after the last one used skips most hash lookups.
    mutable std::size_t next = 0;
    // The place of a deleted section, kept so that no other section moves.
    bool dead = false;

    std::string_view key(const Entry& e) const { return {chars.data() + e.keyAt, e.keyLength}; }
    std::string_view value(const Entry& e) const { return {chars.data() + e.valueAt, e.valueLength}; }
    std::string_view value(std::size_t at) const { return value(entries[at]); }
    // PLAIN: the value is known to need no escaping (a number's text).
    void setValue(std::size_t at, std::string_view v, bool plain = false);
    // Folds the appended entries into the table (ends appendFreely).
    void settle() const {
      appendFreely = false;
      if (indexed != entries.size()) fold();
    }
    void fold() const;
    // The position of KEY, or npos (settling first).
    std::size_t locate(std::string_view key) const;
    // A new entry at the end, folded in later (see above).
    void append(std::string_view key, std::string_view value, bool plainValue = false);
    // As append(), KEY plain and distinct from every key in the section.
    void appendDistinct(std::string_view key, std::string_view value, bool plainValue);
    // A new entry at the end of a settled section, KEY (of that hash) not
    // in it.
    void appendIndexed(std::string_view key, std::string_view value, std::uint64_t hash,
                       bool plainValue = false);
    void erase(std::size_t at);
    // Written again after a delete: empty, its storage kept.
    void reuse();

   private:
    static bool Lay(CharBuffer& text, std::string_view key, std::string_view value, Entry& e,
                    bool plainValue = false);
    // Lay() with what it decides given: LINE when both are written as they are.
    static bool LayAs(CharBuffer& text, std::string_view key, std::string_view value, Entry& e, bool line);
    void pack();
    void packIfMostlyUnused();
    std::size_t hinted(std::string_view key) const;
    std::size_t lookup(std::string_view key, std::uint64_t hash) const;
    void insertSlot(std::size_t at, std::uint64_t hash) const;
    void rebuildSlots(std::size_t capacity) const;
  };
  std::vector<std::pair<std::string, Section>> sections_;
  Index sectionIndex_;
  // Counts every change of which section stands at which place in
  // sections_ (a section added, deleted or moved, the store cleared), so
  // that a Run's place found under the same count is still its section's.
  std::uint64_t layout_ = 0;
  // Sections deleted since the last commit, kept for their storage until
  // they are written again. A section written again after its delete goes
  // to the end of the store as a new one does.
  struct Deleted {
    std::string name;
    Index::node_type node;
    Section section;
  };
  std::vector<Deleted> deleted_;
  // Places of deleted sections still in sections_ (see sectionDelete).
  std::size_t dead_ = 0;
  void dropDeadPlaces();
  Section& addSection(std::string_view s);
  // Folds every section's appended entries in; with DISTINCTTOO false,
  // those of a fill job's lines stay for the first lookup (the text needs
  // no table, and nothing reads them on the writer thread).
  void settleAll(bool distinctToo = true) const;
  std::uint64_t fills_ = 0;  // fill jobs run, numbering Section::filledBy
  // The texts of numbers a fill's lines wrote that are not whole, by their
  // bits (a row's rates and amounts often stand as they were at the save
  // before, and many rows share them): the shortest digits that read back
  // cost the most. Used by the thread filling alone; made at the first use.
  struct CachedNumber {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty
    char text[24];
  };
  static constexpr int kNumberCacheBits = 11;
  static constexpr std::size_t kNumberCache = std::size_t{1} << kNumberCacheBits;
  std::unique_ptr<CachedNumber[]> numbers_;
  std::string error_;
  std::string openProblem_;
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

  // Sections found lately, by where their name's characters lie: callers
  // name sections with the same constant texts again and again (a save
  // writes every row into the same few dozen), so a name usually finds its
  // section here without hashing. A position is only a guess, confirmed by
  // comparing names, so one left stale by a delete or a reused buffer
  // costs a lookup, never a wrong section.
  static constexpr std::size_t kSectionCacheSize = 256;
  mutable std::size_t sectionCache_[kSectionCacheSize] = {};
  static std::size_t CacheSlot(std::string_view s);
  // The place of section S in sections_, or npos.
  std::size_t sectionAt(std::string_view s) const;
  Section* findSection(std::string_view s);
  const Section* findSection(std::string_view s) const;
  // The stored value, or false when there is none; VALUE lasts until the
  // next write.
  bool find(std::string_view s, std::string_view k, std::string_view& value) const;
  void set(std::string_view s, std::string_view k, std::string_view raw, bool plain = false);
  // The write itself, with no checks: set() and a fill job's Filler.
  void put(std::string_view s, std::string_view k, std::string_view raw, bool plain = false);
  static void PutIn(Section& section, std::string_view k, std::string_view raw, bool plain);
  void clear();
  // False when the content held more sections than a store may (those
  // beyond are dropped).
  bool parse(std::string_view content);
  // The file's text, built in one buffer kept from commit to commit.
  void serialise(std::string& out) const;
  std::string text_;
  // Writes CONTENT as the store NAME (atomically, see above).
  bool writeOut(const std::string& name, std::string_view content);
  // A closed store's text waits in text_ to be written as keptName_.
  bool pending_ = false;
  // The text of a deferred commit is built from the copy after the copy is
  // closed: on the writer thread (building_) when it takes the commit, else
  // by the game thread when the commit is written at once (unbuilt_). The
  // copy, open again or not, is read freely meanwhile (unless a fill job's
  // keys are still to go in: reads then wait too); anything that changes
  // it first waits for the text (textOut()), so the text holds the copy as
  // it was closed and the frame that closes a store pays nothing for it.
  bool unbuilt_ = false, building_ = false;
  void textOut();
  // What builds the text: the fill job's keys first when filling_, then
  // the text. filling_ is set and cleared by the game thread only, the
  // former before the commit is handed over, the latter after textOut().
  void buildText();
  // closeDeferred() and closeDeferredFilled(): FILLED when a fill job's
  // keys are still to go in.
  void closeForCommit(bool filled);
  std::function<void()> buildText_;
  std::unique_ptr<FillJob> fillJob_;
  std::unique_ptr<LaterJob> laterJob_;
  bool later_ = false;  // the later job holds writes not yet in the copy
  // Puts the later job's writes into the open copy, when it holds any.
  void writeLater() const {
    if (later_) const_cast<IniStore*>(this)->runLater();
  }
  void runLater();
  bool filling_ = false;
  // The text is with the writer thread; text_, keptName_, dir_ and the hook
  // stay as they are until flush() has collected it.
  bool writing_ = false;
  bool finishFlush(bool ok, std::string error);
  // A deferred commit of another store while one is pending (the settings
  // store's, closed while the running store's commit waits for the writer):
  // its text is built at once (a small store) and it goes to the writer in
  // a slot of its own, so a settings access writes nothing in its frame.
  struct Side {
    std::string name, text;
    bool pending = false, writing = false;
  };
  Side side_;
  static constexpr int kMainSlot = 0, kSideSlot = 1;
  void closeAside();
  bool flushMain();
  bool flushSide();
  // The copy of a store closed for another's access: opening the other
  // store parks it rather than dropping it, and reopening takes it back
  // while it still is the file (its commit pending, or the file unchanged
  // since), so a settings access reads no running store from disk and
  // need not wait for its commit.
  struct Parked {
    bool held = false, stamped = false;
    std::string name;
    std::vector<std::pair<std::string, Section>> sections;
    Index index;
    std::vector<Deleted> deleted;
    std::size_t dead = 0;
    FileStamp stamp;
  };
  Parked parked_;
  void park();
  bool unpark(std::string_view name);
  void dropParked();
  // Moves the open store's file, found damaged, to a free NAME.damaged.
  void keepDamagedAside();
  SaveWriter writer_;  // last: it finishes its commits before the rest goes
};

// Both are met once per row and section of a save's rows: inline, they
// cost a few loads rather than a call each.
[[gnu::always_inline]] inline IniStore::LinesMark IniStore::Lines::mark() const {
  if (at_ == std::string_view::npos) return {};
  const Section& section = store_.sections_[at_].second;
  // The run waiting counts as laid.
  return {static_cast<std::uint32_t>(section.chars.size() + (runEnd_.chars - runBegin_.chars)),
          static_cast<std::uint32_t>(section.entries.size() + (runEnd_.keys - runBegin_.keys))};
}

inline void IniStore::Lines::layAgain(LinesMark begin, LinesMark end) const {
  if (begin.keys == end.keys) return;  // nothing, and no section made for it
  // A run waiting (so the section is placed and fresh) that these lines
  // follow on, and the room for it grown by them made already: the run
  // only grows. Anything else takes the longer way.
  if (runBegin_.keys != runEnd_.keys && runEnd_.chars == begin.chars && runEnd_.keys == begin.keys) {
    const Section& section = store_.sections_[at_].second;
    const std::size_t chars = section.chars.size() + (end.chars - runBegin_.chars);
    const std::size_t keys = section.entries.size() + (end.keys - runBegin_.keys);
    if (chars <= section.chars.capacity() && chars <= UINT32_MAX && keys <= section.entries.capacity()) {
      runEnd_ = end;
      return;
    }
  }
  layAgainApart(begin, end);
}

}  // namespace eng
