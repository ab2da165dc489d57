// Opening a store: reading its file (parse), its end line and check value,
// damaged stores, backups and setting aside; the store's files and its set-up.
#include "engine/ini_store.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/ini_store_text.h"
#include "engine/save_writer.h"

namespace eng {

using namespace ini_text;

namespace {

constexpr const char* kNoMatch = "does not match its check value";

// A store larger than this, or with more sections, is none the game wrote: a
// full save of a long game is well under a megabyte in a few dozen sections.
// Reading stops at the bound, so junk from outside costs little time or room.
constexpr std::size_t kMaxStoreBytes = std::size_t{8} << 20;

constexpr std::size_t kMaxSections = 512;

// The whole file (at most LIMIT bytes and one more, to tell it is larger),
// or false when it is no readable regular file.
bool ReadWhole(const std::filesystem::path& path, std::string& content,
               std::size_t limit = kMaxStoreBytes) {
  std::error_code ec;
  content.clear();
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[65536];
  std::size_t n;
  while (content.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}

// A backup fit to be loaded in place of its store: whole and within bounds.
bool ReadWholeBackup(const std::filesystem::path& path, std::string& content) {
  return ReadWhole(path, content) && content.size() <= kMaxStoreBytes && HasCompleteMark(content);
}

#ifdef NDEBUG

constexpr bool kStrictByDefault = false;

#else

constexpr bool kStrictByDefault = true;

#endif

}  // namespace

IniStore::IniStore(std::filesystem::path dir)
    : dir_(std::move(dir)), strict_(kStrictByDefault), buildText_([this] { buildText(); }) {
  IgnoreFileSizeSignal();
}

IniStore::~IniStore() { flush(); }

void IniStore::setDirectory(std::filesystem::path dir) {
  flush();
  dir_ = std::move(dir);
  kept_ = false;
  dropParked();
}

void IniStore::clear() {
  dropLater();  // what it would have written goes with the copy
  textOut();
  sections_.clear();
  ++layout_;
  dead_ = 0;
  sectionIndex_.clear();
  deleted_.clear();
  kept_ = false;
}

bool IniStore::stamp(const std::filesystem::path& path, FileStamp& out) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  out.inode = st.st_ino;
  out.size = static_cast<std::uintmax_t>(st.st_size);
  out.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

void IniStore::fault(std::string_view what, std::string_view section, std::string_view key) {
  ++faults_;
  std::fprintf(stderr, "orvane: ini store: %.*s (open: \"%s\", section \"%.*s\", key \"%.*s\")\n",
               static_cast<int>(what.size()), what.data(), open_ ? name_.c_str() : "none",
               static_cast<int>(section.size()), section.data(), static_cast<int>(key.size()),
               key.data());
  if (strict_) std::abort();
}

void IniStore::open(std::string_view name) {
  if (open_) {
    fault("opened while another store is open", name, "");
    close();
  }
  openProblem_.clear();
  if (pending_ && kept_ && name == keptName_) {
    // Reopened before its deferred commit: the copy is the file to be.
    name_ = std::string(name);
    open_ = true;
    kept_ = false;
    return;
  }
  if (unpark(name)) {
    name_ = std::string(name);
    open_ = true;
    return;
  }
  // A commit of it still waiting holds the file to be: read from its text,
  // so the frame does not wait for the disk. Another store's commit goes
  // on meanwhile.
  const std::string* waiting = nullptr;
  if (side_.pending && side_.name == name) {
    waiting = &side_.text;
  } else if (pending_ && keptName_ == name) {
    textOut();
    waiting = &text_;
  }
  if (waiting != nullptr) {
    if (kept_ && keptName_ != name) park();
    else clear();
    name_ = std::string(name);
    open_ = true;
    parse(*waiting);
    return;
  }
  FileStamp now;
  if (kept_ && name == keptName_ && stamp(dir_ / keptName_, now) && now == keptStamp_) {
    name_ = std::string(name);
    open_ = true;
    kept_ = false;
    return;
  }
  if (kept_ && keptName_ != name) park();
  else clear();
  name_ = std::string(name);
  open_ = true;
  // Plain C reads: a directory or an unreadable file gives an empty store, no exception.
  const std::filesystem::path path = dir_ / name_;
  std::string content;
  const bool readable = ReadWhole(path, content);
  std::error_code ec;
  const bool occupied = readable || std::filesystem::symlink_status(path, ec).type() !=
                                        std::filesystem::file_type::not_found;
  // What makes the store unusable as it stands, when anything does.
  std::string wrong;
  if (!readable && occupied) wrong = kNoReadableFile;
  else if (!readable && ReadWholeBackup(dir_ / (name_ + ".bak"), content)) wrong = "is missing";
  else if (!readable) return;  // no file yet: an empty store
  else if (content.size() > kMaxStoreBytes) wrong = "is larger than any store the game writes";
  const StoreEnd end = wrong.empty() ? ReadStoreEnd(content) : StoreEnd::kWhole;
  if (end == StoreEnd::kCut) wrong = "has no end-of-store line";
  else if (end == StoreEnd::kMismatch) wrong = kNoMatch;
  else if (end == StoreEnd::kUnchecked)
    std::fprintf(stderr, "orvane: %s has no check value (written by an older Orvane); loading it as it is\n",
                 name_.c_str());
  openProblem_ = wrong;
  if (!wrong.empty()) {
    std::string backup;
    if (ReadWholeBackup(dir_ / (name_ + ".bak"), backup)) {
      std::fprintf(stderr, "orvane: %s %s; loading its backup %s.bak\n", name_.c_str(), wrong.c_str(),
                   name_.c_str());
      // Damaged quietly, it would become the backup at the next commit and
      // push out the whole copy: it is kept aside instead.
      if (end == StoreEnd::kMismatch) keepDamagedAside();
      if (parse(backup)) return;
      clear();
    } else if (!readable) {
      return;  // nothing to read: an empty store (the game decides what to keep)
    } else if (content.size() > kMaxStoreBytes) {
      content.resize(kMaxStoreBytes);
      content.erase(content.rfind('\n') == std::string::npos ? 0 : content.rfind('\n') + 1);
      std::fprintf(stderr, "orvane: %s %s and has no whole backup; reading only its first %zu bytes\n",
                   name_.c_str(), wrong.c_str(), content.size());
    } else if (end == StoreEnd::kMismatch) {
      std::fprintf(stderr, "orvane: %s %s and has no whole backup; keeping what it holds\n", name_.c_str(),
                   wrong.c_str());
    } else {
      // Stores from before the completion line load as they are.
      std::fprintf(stderr, "orvane: %s %s (cut short %s?) and has no whole backup; keeping what it holds\n",
                   name_.c_str(), wrong.c_str(),
                   !content.empty() && content.back() != '\n' ? "inside a line" : "at a line end");
    }
  }
  if (!parse(content)) {
    openProblem_ = "holds more sections than any store the game writes";
    std::string backup;
    if (ReadWholeBackup(dir_ / (name_ + ".bak"), backup)) {
      clear();
      std::fprintf(stderr, "orvane: %s holds more than %zu sections; loading its backup %s.bak\n",
                   name_.c_str(), kMaxSections, name_.c_str());
      if (parse(backup)) return;
    }
    std::fprintf(stderr, "orvane: %s holds more than %zu sections; those beyond were dropped\n",
                 name_.c_str(), kMaxSections);
  }
}

void IniStore::keepDamagedAside() {
  const std::string file = name_;
  std::string aside = file + ".damaged";
  for (int i = 1; fileOccupied(aside) && i < 1000; ++i) aside = file + ".damaged." + std::to_string(i);
  if (std::rename((dir_ / file).c_str(), (dir_ / aside).c_str()) == 0)
    std::fprintf(stderr, "orvane: the damaged %s is kept as %s\n", file.c_str(), aside.c_str());
  else
    std::fprintf(stderr, "orvane: the damaged %s could not be kept aside: %s\n", file.c_str(), ErrnoText().c_str());
}

bool IniStore::openBackup(std::string_view name) {
  if (open_) {
    fault("backup opened while another store is open", name, "");
    close();
  }
  flush();
  if (parked_.held && name == parked_.name) dropParked();
  std::string backup;
  if (!ReadWholeBackup(dir_ / (std::string(name) + ".bak"), backup)) return false;
  clear();
  name_ = std::string(name);
  open_ = true;
  if (!parse(backup)) {
    discard();
    return false;
  }
  return true;
}

bool IniStore::fileOccupied(std::string_view name) {
  flushName(name);
  std::error_code ec;
  return std::filesystem::symlink_status(dir_ / std::string(name), ec).type() !=
         std::filesystem::file_type::not_found;
}

std::vector<std::string> IniStore::setAside(std::string_view name, bool alsoBackup) {
  flush();
  if (parked_.held && name == parked_.name) dropParked();
  error_.clear();
  std::vector<std::string> kept;
  for (const std::string& file : {std::string(name), std::string(name) + ".bak"}) {
    if (!fileOccupied(file) || (!alsoBackup && file != name)) continue;
    // A free name: an earlier damaged store is never written over.
    std::string aside = file + ".damaged";
    for (int i = 1; fileOccupied(aside) && i < 1000; ++i) aside = file + ".damaged." + std::to_string(i);
    if (std::rename((dir_ / file).c_str(), (dir_ / aside).c_str()) == 0) {
      kept.push_back(aside);
    } else {
      error_ = "cannot rename " + (dir_ / file).string() + ": " + ErrnoText();
    }
  }
  kept_ = false;
  return kept;
}

bool IniStore::parse(std::string_view content) {
  bool bounded = true;
  Section* current = nullptr;
  std::string sectionName;
  std::string key;
  std::string value;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;

    if (line.front() == '[') {
      std::size_t pos = 1;
      // A broken header drops the keys under it rather than filing them
      // in the section before.
      current = nullptr;
      if (!ReadEscaped(line, pos, ']', sectionName)) continue;
      const std::string_view rest = Trim(line.substr(pos + 1));
      if (!rest.empty() && rest.front() != ';' && rest.front() != '#') continue;
      auto it = sectionIndex_.find(sectionName);
      if (it == sectionIndex_.end()) {
        if (sections_.size() >= kMaxSections) {
          bounded = false;
          continue;
        }
        sectionIndex_.emplace(sectionName, sections_.size());
        sections_.emplace_back(sectionName, Section{});
        ++layout_;
        current = &sections_.back().second;
      } else {
        current = &sections_[it->second].second;
      }
      continue;
    }

    if (current == nullptr) continue;  // keys outside a section, or under a broken header
    const std::size_t eq = FindUnescapedEquals(line);
    if (eq == std::string_view::npos) continue;
    std::size_t pos = 0;
    const std::string_view rawKey = Trim(line.substr(0, eq));
    if (!ReadEscaped(rawKey, pos, 0, key)) continue;
    const std::string_view rawValue = Trim(line.substr(eq + 1));
    if (!rawValue.empty() && rawValue.front() == '"') {
      pos = 1;
      if (!ReadEscaped(rawValue, pos, '"', value)) continue;
    } else {
      value = std::string(rawValue);
    }
    const std::size_t at = current->locate(key);
    if (at == std::string_view::npos) current->appendIndexed(key, value, KeyHash(key));
    else current->setValue(at, value);  // the last one wins
  }
  return bounded;
}

bool IniStore::fileExists(std::string_view name) {
  // A commit still waiting makes the file: answered without the disk.
  if ((side_.pending && side_.name == name) || (pending_ && keptName_ == name)) return true;
  flushName(name);
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ / std::string(name), ec);
}

bool IniStore::fileDelete(std::string_view name) {
  flushName(name);
  // Deleting the open store also drops its open copy, or the next close
  // would write the deleted game back.
  if (open_ && name == name_) discard();
  if (parked_.held && name == parked_.name) dropParked();
  if (kept_ && name == keptName_) kept_ = false;
  std::error_code ec;
  std::filesystem::remove(dir_ / (std::string(name) + ".bak"), ec);
  return std::filesystem::remove(dir_ / std::string(name), ec);
}

}  // namespace eng
