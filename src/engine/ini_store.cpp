#include "engine/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/same_text.h"
#include "engine/save_writer.h"
#include "engine/value.h"

// File format: "[section]" lines and "key=value" lines, "\n" endings.
// Keys and section names escape their delimiters with backslashes; a value
// that is not plain text is written in double quotes with backslash escapes
// ("\n", "\r", "\t", "\\", "\"", "\xHH"), so any text reads back unchanged.
namespace eng {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

template <class Out>
void AppendHexEscape(Out& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

constexpr bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

constexpr bool IsDelimiter(unsigned char c) { return c == '[' || c == ']' || c == '=' || c == ';' || c == '#'; }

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

// The characters no name or unquoted value holds as they are.
constexpr std::array<bool, 256> kEscaped = [] {
  std::array<bool, 256> escaped{};
  for (int c = 0; c < 256; ++c) {
    const auto u = static_cast<unsigned char>(c);
    escaped[u] = IsControl(u) || u == '\\' || u == '"' || IsDelimiter(u);
  }
  return escaped;
}();

// Text written as it is, as a name or as an unquoted value: printable, no
// delimiter, no edge spaces (exactly what AppendEscaped leaves alone).
bool IsPlain(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.back() == ' ')) return false;
  for (const char ch : v)
    if (kEscaped[static_cast<unsigned char>(ch)]) return false;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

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

// Eight characters at a time, each word mixed in by a multiply, then mixed
// again so that the low bits the table uses depend on every bit (keys differ
// mostly in a few digits). Only this process's tables use it.
std::uint64_t KeyHash(std::string_view key) {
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

constexpr std::uint64_t kLowHalf = 0xFFFFFFFFull;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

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
#if defined(__x86_64__) && defined(__GNUC__)
  // A byte xored in changes only the low byte of the value: one xor of
  // memory into that byte and one multiply a byte, where the compiler
  // would widen each byte first.
  const std::uint64_t prime = kCheckPrime;
  for (; n >= 32; p += 32, n -= 32) {
    if constexpr (kCopy) {
      std::memcpy(to, p, 32);
      to += 32;
    }
#define ORVANE_CHECK_BYTE(i) "xorb " #i "(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
    asm(ORVANE_CHECK_BYTE(0) ORVANE_CHECK_BYTE(1) ORVANE_CHECK_BYTE(2) ORVANE_CHECK_BYTE(3)
        ORVANE_CHECK_BYTE(4) ORVANE_CHECK_BYTE(5) ORVANE_CHECK_BYTE(6) ORVANE_CHECK_BYTE(7)
        ORVANE_CHECK_BYTE(8) ORVANE_CHECK_BYTE(9) ORVANE_CHECK_BYTE(10) ORVANE_CHECK_BYTE(11)
        ORVANE_CHECK_BYTE(12) ORVANE_CHECK_BYTE(13) ORVANE_CHECK_BYTE(14) ORVANE_CHECK_BYTE(15)
        ORVANE_CHECK_BYTE(16) ORVANE_CHECK_BYTE(17) ORVANE_CHECK_BYTE(18) ORVANE_CHECK_BYTE(19)
        ORVANE_CHECK_BYTE(20) ORVANE_CHECK_BYTE(21) ORVANE_CHECK_BYTE(22) ORVANE_CHECK_BYTE(23)
        ORVANE_CHECK_BYTE(24) ORVANE_CHECK_BYTE(25) ORVANE_CHECK_BYTE(26) ORVANE_CHECK_BYTE(27)
        ORVANE_CHECK_BYTE(28) ORVANE_CHECK_BYTE(29) ORVANE_CHECK_BYTE(30) ORVANE_CHECK_BYTE(31)
        : [h] "+&r"(h)
        : [p] "r"(p), [k] "r"(prime), "m"(*reinterpret_cast<const unsigned char(*)[32]>(p))
        : "cc");
#undef ORVANE_CHECK_BYTE
  }
  for (; n >= 8; p += 8, n -= 8) {
    if constexpr (kCopy) {
      std::memcpy(to, p, 8);
      to += 8;
    }
    asm("xorb 0(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 1(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 2(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 3(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 4(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 5(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 6(%[p]), %b[h]\n\timulq %[k], %[h]\n\t"
        "xorb 7(%[p]), %b[h]\n\timulq %[k], %[h]"
        : [h] "+&r"(h)
        : [p] "r"(p), [k] "r"(prime), "m"(*reinterpret_cast<const unsigned char(*)[8]>(p))
        : "cc");
  }
#else
  for (; n >= 8; p += 8, n -= 8) {
    if constexpr (kCopy) {
      std::memcpy(to, p, 8);
      to += 8;
    }
    for (int i = 0; i < 8; ++i) h = (h ^ p[i]) * kCheckPrime;
  }
#endif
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

enum class StoreEnd {
  kWhole,      // the completion line, and its check value matches
  kUnchecked,  // the mark with no check value: a store from before it
  kMismatch,   // the completion line, but the text before it is not what was written
  kCut,        // no completion line: cut short (or never a store)
};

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

// Every failed commit is told, whoever asked for it: the game goes on with
// the store unsaved, and the player's next commit tries again.
void ReportFailedCommit(const std::string& name, const std::string& error) {
  std::fprintf(stderr, "orvane: %s was not saved: %s\n", name.c_str(), error.c_str());
}

}  // namespace

namespace {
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

void IniStore::runLater() {
  later_ = false;
  laterJob_->write(*this);
}

void IniStore::textOut() {
  if (building_) {
    writer_.waitBuilt(kMainSlot);
    building_ = false;
  } else if (unbuilt_) {
    buildText();
    unbuilt_ = false;
  }
  filling_ = false;
}

void IniStore::buildText() {
  if (filling_) {
    ++fills_;
    Filler into(*this);
    fillJob_->fill(into);
    for (auto& [name, section] : sections_)
      if (section.filledBy == fills_) section.laidBy = fills_;  // laid by this fill alone
    // What closeDeferred() does at once, done once the keys are in; the
    // fill's lines are left for the first lookup on the game thread.
    deleted_.clear();
    settleAll(false);
  }
  serialise(text_);
}

IniStore::~IniStore() { flush(); }

void IniStore::setDirectory(std::filesystem::path dir) {
  flush();
  dir_ = std::move(dir);
  kept_ = false;
  dropParked();
}

void IniStore::park() {
  textOut();  // nothing builds from the copy once it is parked
  parked_.name = keptName_;
  parked_.sections.swap(sections_);
  parked_.index.swap(sectionIndex_);
  parked_.deleted.swap(deleted_);
  std::swap(parked_.dead, dead_);
  // The file as this copy wrote or read it; one changed since is read afresh.
  parked_.stamped = !pending_;
  parked_.stamp = keptStamp_;
  parked_.held = true;
  kept_ = false;
  clear();  // the parked-in containers were the older parked copy's
}

bool IniStore::unpark(std::string_view name) {
  if (!parked_.held || name != parked_.name) return false;
  FileStamp now;
  const bool current = (pending_ && keptName_ == name) ||
                       (parked_.stamped && stamp(dir_ / parked_.name, now) && now == parked_.stamp);
  if (!current) {
    dropParked();
    return false;
  }
  clear();
  sections_.swap(parked_.sections);
  sectionIndex_.swap(parked_.index);
  deleted_.swap(parked_.deleted);
  std::swap(dead_, parked_.dead);
  ++layout_;
  dropParked();
  return true;
}

void IniStore::dropParked() {
  parked_.held = false;
  parked_.sections.clear();
  parked_.index.clear();
  parked_.deleted.clear();
  parked_.dead = 0;
}

bool IniStore::flushName(std::string_view name) {
  bool ok = true;
  if (pending_ && name.starts_with(keptName_)) ok = flushMain();
  if (side_.pending && name.starts_with(side_.name)) ok = flushSide() && ok;
  return ok;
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

bool IniStore::writeOut(const std::string& name, std::string_view content) {
  return CommitStore(dir_, name, content, commitHook_, error_);
}

bool IniStore::close() {
  if (!open_) return flush();
  writeLater();
  flush();  // a failure is logged; this commit writes all it held anyway
  error_.clear();
  settleAll();
  serialise(text_);
  const bool ok = writeOut(name_, text_);
  if (!ok) ReportFailedCommit(name_, error_);
  open_ = false;
  deleted_.clear();
  if (ok && stamp(dir_ / name_, keptStamp_)) {
    kept_ = true;
    keptName_ = name_;
  } else {
    clear();
  }
  return ok;
}

void IniStore::closeDeferred() {
  if (open_) closeForCommit(false);
}

void IniStore::closeDeferredFilled() {
  if (!open_) return fault("filled commit with no store open", "", "");
  closeForCommit(fillJob_ != nullptr);
}

void IniStore::closeForCommit(bool filled) {
  writeLater();
  if (pending_ && keptName_ != name_ && !filled) return closeAside();
  // A commit of this store waiting beside another's, not yet handed over,
  // is superseded too: handed over after this one, it would land after it.
  if (side_.pending && !side_.writing && side_.name == name_) side_.pending = false;
  if (pending_ && !writing_ && keptName_ != name_ && filled &&
      (!side_.pending || (!side_.writing && side_.name == keptName_))) {
    // Another store's commit not yet handed over moves beside, so that the
    // save whose text the writer builds takes its slot without a wait.
    textOut();
    side_.text.assign(text_);
    side_.name = keptName_;
    side_.pending = true;
    side_.writing = false;
    pending_ = false;
  }
  if (pending_ && !writing_ && keptName_ == name_) {
    // The commit not yet handed over is superseded: this one writes all it
    // held. Its fill job's keys go into the copy first.
    textOut();
    pending_ = false;
  }
  flushMain();
  // Settled now, reads of the copy change nothing the text is built from;
  // with a fill job to come, that and the deleted sections' end wait for
  // its keys (buildText()).
  if (!filled) {
    settleAll();
    deleted_.clear();
  }
  filling_ = filled;
  unbuilt_ = true;
  open_ = false;
  pending_ = true;
  kept_ = true;  // the copy (once filled) is what the file will hold
  keptName_ = name_;
}

void IniStore::closeAside() {
  // One such commit at a time: one of this store not yet handed over is
  // superseded by this one, any other is written first.
  if (side_.pending && (side_.writing || side_.name != name_)) flushSide();
  side_.pending = false;
  settleAll();
  serialise(side_.text);
  deleted_.clear();
  side_.name = name_;
  side_.pending = true;
  open_ = false;
}

bool IniStore::flush() {
  const bool main = flushMain();
  return flushSide() && main;
}

bool IniStore::flushMain() {
  if (!pending_) return true;
  if (!writing_) textOut();
  std::string error;
  const bool ok =
      writing_ ? writer_.wait(kMainSlot, error) : CommitStore(dir_, keptName_, text_, commitHook_, error);
  building_ = filling_ = false;
  return finishFlush(ok, std::move(error));
}

bool IniStore::flushSide() {
  if (!side_.pending) return true;
  std::string error;
  const bool ok = side_.writing ? writer_.wait(kSideSlot, error)
                                : CommitStore(dir_, side_.name, side_.text, commitHook_, error);
  side_.pending = side_.writing = false;
  if (!ok) {
    error_ = std::move(error);
    ReportFailedCommit(side_.name, error_);
  }
  return ok;
}

void IniStore::startFlush() {
  if (pending_ && !writing_) {
    writing_ = writer_.start(kMainSlot, dir_, keptName_, text_, commitHook_, unbuilt_ ? &buildText_ : nullptr);
    if (writing_ && unbuilt_) {
      building_ = true;
      unbuilt_ = false;
    }
    if (!writing_) flushMain();  // no writer thread: written at once, as before
  } else if (pending_ && !writer_.busy(kMainSlot)) {
    flushMain();  // written: only its result is collected
  }
  if (side_.pending && !side_.writing) {
    side_.writing = writer_.start(kSideSlot, dir_, side_.name, side_.text, commitHook_);
    if (!side_.writing) flushSide();
  } else if (side_.pending && !writer_.busy(kSideSlot)) {
    flushSide();
  }
}

bool IniStore::finishFlush(bool ok, std::string error) {
  pending_ = false;
  writing_ = false;
  error_ = std::move(error);
  if (!ok) {
    // The copy no longer matches the disk; an open store keeps it to be
    // written by its own commit.
    if (!open_) clear();
    kept_ = false;
    if (parked_.held && parked_.name == keptName_) dropParked();
    ReportFailedCommit(keptName_, error_);
    return false;
  }
  if (kept_ && !stamp(dir_ / keptName_, keptStamp_)) kept_ = false;
  if (parked_.held && parked_.name == keptName_)
    parked_.stamped = stamp(dir_ / keptName_, parked_.stamp);
  return true;
}

void IniStore::setCommitHook(CommitHook hook) {
  flush();  // the writer may be calling the one it has
  commitHook_ = std::move(hook);
}

void IniStore::discard() {
  open_ = false;
  clear();
}

IniStore::Section* IniStore::findSection(std::string_view s) {
  return const_cast<Section*>(std::as_const(*this).findSection(s));
}

std::size_t IniStore::CacheSlot(std::string_view s) {
  const auto where = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(s.data()) + s.size());
  return static_cast<std::size_t>((where * 0x9E3779B97F4A7C15ull) >> 56) % kSectionCacheSize;
}

std::size_t IniStore::sectionAt(std::string_view s) const {
  std::size_t& cached = sectionCache_[CacheSlot(s)];
  if (cached < sections_.size() && !sections_[cached].second.dead && SameText(sections_[cached].first, s))
    return cached;
  auto it = sectionIndex_.find(s);
  if (it == sectionIndex_.end()) return std::string_view::npos;
  cached = it->second;
  return cached;
}

const IniStore::Section* IniStore::findSection(std::string_view s) const {
  const std::size_t at = sectionAt(s);
  return at == std::string_view::npos ? nullptr : &sections_[at].second;
}


inline std::size_t IniStore::Section::hinted(std::string_view key) const {
  if (next < indexed && SameText(this->key(entries[next]), key)) return next++;
  return std::string_view::npos;
}

std::size_t IniStore::Section::lookup(std::string_view key, std::uint64_t hash) const {
  if (slots.empty()) return std::string_view::npos;
  const std::size_t mask = slots.size() - 1;
  const std::uint64_t high = hash >> 32;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask; slots[i] != 0; i = (i + 1) & mask) {
    if ((slots[i] >> 32) != high) continue;
    const std::size_t at = static_cast<std::size_t>(slots[i] & kLowHalf) - 1;
    if (SameText(this->key(entries[at]), key)) return at;
  }
  return std::string_view::npos;
}

inline std::size_t IniStore::Section::locate(std::string_view key) const {
  settle();
  std::size_t at = hinted(key);
  if (at != std::string_view::npos) return at;
  at = lookup(key, KeyHash(key));
  if (at != std::string_view::npos) next = at + 1;
  return at;
}

void IniStore::Section::insertSlot(std::size_t at, std::uint64_t hash) const {
  const std::size_t mask = slots.size() - 1;
  std::size_t i = static_cast<std::size_t>(hash) & mask;
  while (slots[i] != 0) i = (i + 1) & mask;
  slots[i] = (hash >> 32 << 32) | static_cast<std::uint64_t>(at + 1);
}

// The table for the first `indexed` entries, with room for CAPACITY.
void IniStore::Section::rebuildSlots(std::size_t capacity) const {
  std::size_t size = 16;
  while (size < 2 * capacity) size *= 2;
  slots.assign(size, 0);
  for (std::size_t at = 0; at < indexed; ++at) insertSlot(at, KeyHash(key(entries[at])));
}

void IniStore::Section::fold() const {
  // The table is filled here, just before its use, so that it is in the
  // cache while the keys go in.
  if (indexed == 0 || 2 * entries.size() > slots.size()) rebuildSlots(entries.size());
  std::size_t kept = indexed;  // entries before this one are placed
  for (std::size_t i = indexed; i < entries.size(); ++i) {
    const std::string_view k = key(entries[i]);
    const std::uint64_t hash = KeyHash(k);
    // One probe both looks the key up and, when it is new, finds its slot.
    const std::size_t mask = slots.size() - 1;
    const std::uint64_t high = hash >> 32;
    std::size_t slot = static_cast<std::size_t>(hash) & mask;
    std::size_t at = std::string_view::npos;
    for (; slots[slot] != 0; slot = (slot + 1) & mask) {
      if ((slots[slot] >> 32) != high) continue;
      const std::size_t placed = static_cast<std::size_t>(slots[slot] & kLowHalf) - 1;
      if (SameText(key(entries[placed]), k)) {
        at = placed;
        break;
      }
    }
    if (at == std::string_view::npos) {
      if (kept != i) entries[kept] = entries[i];
      slots[slot] = (high << 32) | static_cast<std::uint64_t>(kept + 1);
      ++kept;
    } else {
      // A later write of a key already placed: its value, not its place.
      unused += entries[at].valueLength + entries[i].keyLength;
      laidBy = 0;
      lines = false;
      entries[at].valueAt = entries[i].valueAt;
      entries[at].valueLength = entries[i].valueLength;
    }
  }
  if (kept != entries.size()) entries.resize(kept);
  indexed = kept;
  next = 0;
  distinct = false;
}

// Adds KEY and VALUE to TEXT: as the file's line "key=value" when both are
// written as they are, else one after the other. E gets where they lie.
void IniStore::CharBuffer::reallocate(std::size_t capacity) {
  auto fresh = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(fresh.get(), data_.get(), size_);
  data_ = std::move(fresh);
  capacity_ = capacity;
}

namespace {

// Copies the short texts of keys and values with a few word moves rather
// than a library call each.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, std::size_t n) {
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace

bool IniStore::Section::Lay(CharBuffer& text, std::string_view key, std::string_view value, Entry& e,
                            bool plainValue) {
  return LayAs(text, key, value, e, IsPlain(key) && (plainValue || IsPlain(value)));
}

[[gnu::always_inline]] inline bool IniStore::Section::LayAs(CharBuffer& text, std::string_view key, std::string_view value, Entry& e,
                              bool line) {
  const std::size_t at = text.size();
  const std::size_t size = key.size() + value.size() + (line ? 2 : 0);
  if (at + size > UINT32_MAX) throw std::length_error("ini store section too large");
  char* p = text.grow(size);  // one growth check for the whole line
  CopyShort(p, key.data(), key.size());
  p += key.size();
  if (line) *p++ = '=';
  CopyShort(p, value.data(), value.size());
  if (line) p[value.size()] = '\n';
  e.keyAt = static_cast<std::uint32_t>(at);
  e.keyLength = static_cast<std::uint32_t>(key.size());
  e.valueAt = static_cast<std::uint32_t>(at + key.size() + (line ? 1 : 0));
  e.valueLength = static_cast<std::uint32_t>(value.size());
  return line;
}

void IniStore::Section::append(std::string_view key, std::string_view value, bool plainValue) {
  Entry e{};
  lines = Lay(chars, key, value, e, plainValue) && lines;
  entries.push_back(e);
  distinct = false;  // it may repeat a key: folding in decides
  laidBy = 0;
}

inline void IniStore::Section::appendDistinct(std::string_view key, std::string_view value, bool plainValue) {
  Entry e{};
  // Each branch lays with a constant, so the inlined laying has no test a key.
  if (plainValue) lines = LayAs(chars, key, value, e, true) && lines;
  else lines = LayAs(chars, key, value, e, false) && lines;
  entries.push_back(e);
}

void IniStore::Section::setValue(std::size_t at, std::string_view v, bool plain) {
  laidBy = 0;
  Entry& e = entries[at];
  if (v.size() <= e.valueLength) {
    // In place: the bytes no longer used stay where they are until packed.
    // Of the same length and plain, the value leaves its line whole.
    if (v.size() < e.valueLength || !(plain || IsPlain(v))) lines = false;
    std::memcpy(chars.data() + e.valueAt, v.data(), v.size());
    unused += e.valueLength - v.size();
    e.valueLength = static_cast<std::uint32_t>(v.size());
    return;
  }
  lines = false;
  unused += e.valueLength;
  if (chars.size() + v.size() > UINT32_MAX) throw std::length_error("ini store section too large");
  e.valueAt = static_cast<std::uint32_t>(chars.size());
  e.valueLength = static_cast<std::uint32_t>(v.size());
  std::memcpy(chars.grow(v.size()), v.data(), v.size());
  packIfMostlyUnused();
}

void IniStore::Section::packIfMostlyUnused() {
  if (unused > 4096 && 2 * unused > chars.size()) pack();
}

// Keys and values laid again in entry order, without the unused bytes.
void IniStore::Section::pack() {
  CharBuffer packed;
  packed.reserve(chars.size() - unused + entries.size());
  bool allLines = true;
  for (Entry& e : entries) allLines = Lay(packed, key(e), value(e), e) && allLines;
  chars.swap(packed);
  unused = 0;
  lines = allLines;
}

void IniStore::Section::appendIndexed(std::string_view key, std::string_view value, std::uint64_t hash,
                                      bool plainValue) {
  append(key, value, plainValue);
  indexed = entries.size();
  if (2 * entries.size() > slots.size()) rebuildSlots(entries.size());
  else insertSlot(entries.size() - 1, hash);
}

void IniStore::Section::erase(std::size_t at) {
  laidBy = 0;
  settle();
  // The table loses the entry's slot and the entries after it move down a
  // place, without hashing every key again (a row's trimmed list deletes
  // a key or two in a section of thousands).
  const std::size_t mask = slots.size() - 1;
  std::size_t hole = static_cast<std::size_t>(KeyHash(key(entries[at]))) & mask;
  while ((slots[hole] & kLowHalf) != at + 1) hole = (hole + 1) & mask;
  // The slots after it in the same probe run move back into the hole
  // whenever the hole lies between their key's first slot and theirs, so
  // that each key is still found by probing from its first slot.
  for (std::size_t j = (hole + 1) & mask; slots[j] != 0; j = (j + 1) & mask) {
    const std::size_t placed = static_cast<std::size_t>(slots[j] & kLowHalf) - 1;
    const std::size_t first = static_cast<std::size_t>(KeyHash(key(entries[placed]))) & mask;
    if (((j - first) & mask) >= ((j - hole) & mask)) {
      slots[hole] = slots[j];
      hole = j;
    }
  }
  slots[hole] = 0;
  for (std::uint64_t& slot : slots)
    if ((slot & kLowHalf) > at + 1) --slot;  // position + 1 in the low half, never below 2 here
  unused += entries[at].keyLength + entries[at].valueLength;
  lines = false;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
  packIfMostlyUnused();
  indexed = entries.size();
  next = 0;
}

void IniStore::Section::reuse() {
  // A fill's lines, unchanged since, are kept for the next fill to lay again.
  if (laidBy != 0) {
    chars.swap(charsBefore);
    entries.swap(entriesBefore);
    linesBefore = lines;
    // The buffers taken in its place are the fill's before those lines
    // (or new): as much room as those lines had, so that the fill to
    // come, about as long, grows neither.
    chars.reserve(charsBefore.capacity());
    entries.reserve(entriesBefore.capacity());
  }
  before = laidBy;
  laidBy = 0;
  distinct = false;
  entries.clear();
  chars.clear();
  unused = 0;
  lines = true;
  indexed = 0;
  next = 0;
  appendFreely = true;
}

void IniStore::settleAll(bool distinctToo) const {
  for (const auto& [name, section] : sections_)
    if (distinctToo || !section.distinct) section.settle();
}

bool IniStore::find(std::string_view s, std::string_view k, std::string_view& value) const {
  if (!open_) return false;
  writeLater();
  // The copy lacks the fill job's keys until they are in; the wait changes
  // nothing a reader sees but that.
  if (filling_) const_cast<IniStore*>(this)->textOut();
  const Section* section = findSection(s);
  if (section == nullptr) return false;
  const std::size_t at = section->locate(k);
  if (at == std::string_view::npos) return false;
  value = section->value(at);
  return true;
}

void IniStore::set(std::string_view s, std::string_view k, std::string_view raw, bool plain) {
  if (!open_) return fault("write with no store open", s, k);
  writeLater();
  textOut();
  put(s, k, raw, plain);
}

void IniStore::put(std::string_view s, std::string_view k, std::string_view raw, bool plain) {
  Section* section = findSection(s);
  PutIn(section != nullptr ? *section : addSection(s), k, raw, plain);
}

inline void IniStore::PutIn(Section& section, std::string_view k, std::string_view raw, bool plain) {
  if (section.appendFreely) return section.append(k, raw, plain);
  const std::size_t at = section.locate(k);
  if (at == std::string_view::npos) section.appendIndexed(k, raw, KeyHash(k), plain);
  // The value it holds already (a row saved again writes mostly these)
  // changes nothing, its line included.
  else if (!SameText(section.value(at), raw)) section.setValue(at, raw, plain);
}

inline IniStore::Section* IniStore::Run::section(bool make) const {
  if (layout_ == store_.layout_ && at_ != std::string_view::npos) return &store_.sections_[at_].second;
  return find(make);
}

IniStore::Section* IniStore::Run::find(bool make) const {
  if (layout_ != store_.layout_) {
    at_ = store_.sectionAt(name_);
    layout_ = store_.layout_;
  }
  if (at_ == std::string_view::npos) {
    if (!make) return nullptr;
    Section& made = store_.addSection(name_);
    at_ = store_.sections_.size() - 1;  // where addSection puts it
    layout_ = store_.layout_;
    return &made;
  }
  return &store_.sections_[at_].second;
}

void IniStore::Run::put(std::string_view key, std::string_view raw, bool plain) const {
  if (!fill_) {
    // As set(): the wait comes first, for the writer may be filling the
    // store (adding sections) until then.
    if (!store_.open_) return store_.fault("write with no store open", name_, key);
    store_.writeLater();
    store_.textOut();
  }
  PutIn(*section(true), key, raw, plain);
}

void IniStore::Run::writeReal(std::string_view key, double value) const {
  char digits[kExactNumberChars];
  put(key, ExactNumberText(value, digits), true);  // digits, signs and points only
}

void IniStore::Run::writeString(std::string_view key, std::string_view value) const { put(key, value, false); }

bool IniStore::Run::keyExists(std::string_view key) const {
  // As find().
  if (!store_.open_) return false;
  store_.writeLater();
  if (store_.filling_) store_.textOut();
  const Section* s = section(false);
  return s != nullptr && s->locate(key) != std::string_view::npos;
}

void IniStore::Run::keyDelete(std::string_view key) const {
  // As the store's keyDelete().
  if (!store_.open_) return store_.fault("key deleted with no store open", name_, key);
  store_.writeLater();
  store_.textOut();
  Section* s = section(false);
  if (s == nullptr) return;
  const std::size_t at = s->locate(key);
  if (at != std::string_view::npos) s->erase(at);
}

double IniStore::readReal(std::string_view section, std::string_view key, double def) const {
  std::string_view raw;
  double value = 0;
  if (!find(section, key, raw) || !ParseStoredNumber(raw, value)) return def;
  return value;
}

std::string IniStore::readString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  std::string_view raw;
  return std::string(find(section, key, raw) ? raw : def);
}

void IniStore::writeReal(std::string_view section, std::string_view key, double value) {
  char digits[kExactNumberChars];
  set(section, key, ExactNumberText(value, digits), true);  // digits, signs and points only
}

void IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
  set(section, key, value);
}

void IniStore::Filler::writeReal(std::string_view section, std::string_view key, double value) {
  char digits[kExactNumberChars];
  store_.put(section, key, ExactNumberText(value, digits), true);
}

void IniStore::Filler::writeString(std::string_view section, std::string_view key, std::string_view value) {
  store_.put(section, key, value);
}

IniStore::Lines IniStore::Filler::lines(std::string_view name) { return Lines(store_, name); }

std::uint64_t IniStore::Filler::laidBefore(std::string_view name) const {
  if (store_.sectionAt(name) != std::string_view::npos) return 0;  // not deleted: written over as it is
  for (const Deleted& d : store_.deleted_)
    if (d.name == name) return d.section.laidBy;
  return 0;
}

void IniStore::Lines::place() const {
  at_ = store_.sectionAt(name_);
  if (at_ == std::string_view::npos) {
    store_.addSection(name_);
    at_ = store_.sections_.size() - 1;  // where addSection puts it
  }
  Section& section = store_.sections_[at_].second;
  fresh_ = section.entries.empty() || section.filledBy == store_.fills_;
  if (fresh_ && section.filledBy != store_.fills_) {
    section.filledBy = store_.fills_;
    section.distinct = true;
  }
}

inline void IniStore::Lines::put(std::string_view key, std::string_view raw, bool plain) const {
  if (at_ == std::string_view::npos) place();
  layRun();
  Section& section = store_.sections_[at_].second;
  if (fresh_) section.appendDistinct(key, raw, plain || IsPlain(raw));
  else PutIn(section, key, raw, plain);
}

void IniStore::Lines::writeReal(std::string_view key, double value) const {
  char digits[kExactNumberChars];
  if (value >= 0 && value < 1e9) {
    // Most of a save's numbers: small whole ones, their digits written here
    // (the same as ExactNumberText's; -0 is no case, compared equal to 0).
    const auto whole = static_cast<std::uint32_t>(value);
    if (static_cast<double>(whole) == value) {
      char* end = digits + 16;
      char* p = end;
      std::uint32_t n = whole;
      do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
      } while (n != 0);
      return put(key, {p, static_cast<std::size_t>(end - p)}, true);
    }
  }
  if (std::fabs(value) < kExactIntegerLimit && static_cast<double>(static_cast<long long>(value)) == value)
    return put(key, ExactNumberText(value, digits), true);  // a whole number's digits come quickly
  // Others take the shortest digits that read back, which cost the most:
  // the texts of the last ones written are kept by their bits.
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  if (!store_.numbers_) store_.numbers_ = std::make_unique<CachedNumber[]>(kNumberCache);
  CachedNumber& cached = store_.numbers_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kNumberCacheBits)];
  if (cached.bits != bits || cached.length == 0) {
    const std::string_view text = ExactNumberText(value, digits);
    if (text.size() > sizeof cached.text) return put(key, text, true);
    cached.bits = bits;
    cached.length = static_cast<std::uint8_t>(text.size());
    std::memcpy(cached.text, text.data(), text.size());
  }
  put(key, {cached.text, cached.length}, true);
}

void IniStore::Lines::writeString(std::string_view key, std::string_view value) const { put(key, value, false); }

IniStore::LinesMark IniStore::Lines::mark() const {
  if (at_ == std::string_view::npos) return {};
  const Section& section = store_.sections_[at_].second;
  // The run waiting counts as laid.
  return {static_cast<std::uint32_t>(section.chars.size() + (runEnd_.chars - runBegin_.chars)),
          static_cast<std::uint32_t>(section.entries.size() + (runEnd_.keys - runBegin_.keys))};
}

void IniStore::Lines::layAgain(LinesMark begin, LinesMark end) const {
  if (begin.keys == end.keys) return;  // nothing, and no section made for it
  if (at_ == std::string_view::npos) place();
  Section& section = store_.sections_[at_].second;
  if (!fresh_) {
    // A section that held keys before the fill takes them as writes.
    for (std::uint32_t i = begin.keys; i < end.keys; ++i) {
      const KeyPlace& e = section.entriesBefore[i];
      const char* chars = section.charsBefore.data();
      PutIn(section, {chars + e.keyAt, e.keyLength}, {chars + e.valueAt, e.valueLength}, false);
    }
    return;
  }
  // Rows laid again one after another take the earlier fill's lines one
  // after another too: the run grows, and is copied once.
  if (runBegin_.keys == runEnd_.keys || runEnd_.chars != begin.chars || runEnd_.keys != begin.keys) {
    layRun();
    runBegin_ = begin;
  }
  runEnd_ = end;
  // The room for the run, made here so that copying it needs none.
  const std::size_t chars = section.chars.size() + (runEnd_.chars - runBegin_.chars);
  const std::size_t keys = section.entries.size() + (runEnd_.keys - runBegin_.keys);
  if (chars > UINT32_MAX) throw std::length_error("ini store section too large");
  section.chars.roomFor(chars);
  if (keys > section.entries.capacity()) section.entries.reserve(std::max(keys, 2 * section.entries.capacity()));
}

void IniStore::Lines::layRun() const noexcept {
  if (runBegin_.keys == runEnd_.keys) return;
  const LinesMark begin = runBegin_, end = runEnd_;
  runEnd_ = runBegin_;
  Section& section = store_.sections_[at_].second;
  // The characters as they were laid, and their places moved with them
  // (the room for both is made by layAgain()).
  const std::size_t at = section.chars.size(), n = end.chars - begin.chars;
  std::memcpy(section.chars.grow(n), section.charsBefore.data() + begin.chars, n);
  const auto shift = static_cast<std::uint32_t>(at) - begin.chars;  // modulo 2^32, as the places are
  const std::size_t first = section.entries.size();
  section.entries.insert(section.entries.end(), section.entriesBefore.begin() + begin.keys,
                         section.entriesBefore.begin() + end.keys);
  for (auto e = section.entries.begin() + static_cast<std::ptrdiff_t>(first); e != section.entries.end(); ++e) {
    e->keyAt += shift;
    e->valueAt += shift;
  }
  // Pairs not laid as lines leave the section's characters no longer its text.
  if (!section.linesBefore) section.lines = false;
}

bool IniStore::IsPlainText(std::string_view text) { return IsPlain(text); }

bool IniStore::keyExists(std::string_view section, std::string_view key) const {
  std::string_view raw;
  return find(section, key, raw);
}

void IniStore::keyDelete(std::string_view section, std::string_view key) {
  if (!open_) return fault("key deleted with no store open", section, key);
  writeLater();
  textOut();
  Section* s = findSection(section);
  if (s == nullptr) return;
  const std::size_t at = s->locate(key);
  if (at != std::string_view::npos) s->erase(at);
}

void IniStore::sectionDelete(std::string_view section) {
  if (!open_) return fault("section deleted with no store open", section, "");
  writeLater();
  textOut();
  auto it = sectionIndex_.find(section);
  if (it == sectionIndex_.end()) return;
  const std::size_t at = it->second;
  Deleted gone{std::move(sections_[at].first), sectionIndex_.extract(it), std::move(sections_[at].second)};
  // Its place stays, empty and marked, so that no later section moves: a
  // delete costs the same in a store of any size. The places so left are
  // dropped together once they are most of the store.
  sections_[at].first.clear();
  sections_[at].second = Section{};
  sections_[at].second.dead = true;
  ++layout_;
  if (++dead_ > 64 && 2 * dead_ > sections_.size()) dropDeadPlaces();
  for (Deleted& d : deleted_)
    if (d.name == gone.name) {
      d = std::move(gone);
      return;
    }
  deleted_.push_back(std::move(gone));
}

void IniStore::dropDeadPlaces() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (sections_[i].second.dead) continue;
    if (kept != i) sections_[kept] = std::move(sections_[i]);
    sectionIndex_.find(sections_[kept].first)->second = kept;
    ++kept;
  }
  sections_.resize(kept);
  ++layout_;
  dead_ = 0;
}

IniStore::Section& IniStore::addSection(std::string_view s) {
  for (std::size_t i = 0; i < deleted_.size(); ++i) {
    if (deleted_[i].name != s) continue;
    Deleted d = std::move(deleted_[i]);
    if (i + 1 != deleted_.size()) deleted_[i] = std::move(deleted_.back());
    deleted_.pop_back();
    Section& sec = d.section;
    sec.reuse();
    d.node.mapped() = sections_.size();
    sectionIndex_.insert(std::move(d.node));
    sections_.emplace_back(std::move(d.name), std::move(sec));
    ++layout_;
    return sections_.back().second;
  }
  sectionIndex_.emplace(std::string(s), sections_.size());
  Section& fresh = sections_.emplace_back(std::string(s), Section{}).second;
  ++layout_;
  fresh.appendFreely = true;
  return fresh;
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
