#include "engine/ini_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/value.h"

// File format: "[section]" lines and "key=value" lines, "\n" endings.
// Keys and section names escape their delimiters with backslashes; a value
// that is not plain text is written in double quotes with backslash escapes
// ("\n", "\r", "\t", "\\", "\"", "\xHH"), so any text reads back unchanged.
namespace eng {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexEscape(std::string& out, unsigned char c) {
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0xF];
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Escapes the characters that would break a line of the file. For names
// (sections and keys) the delimiters and edge spaces are escaped as well.
void AppendEscaped(std::string& out, std::string_view text, bool name) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    const bool edgeSpace = c == ' ' && (i == 0 || i + 1 == text.size());
    const bool delimiter = c == '[' || c == ']' || c == '=' || c == ';' || c == '#';
    if (IsControl(c) || (name && (delimiter || edgeSpace))) {
      AppendHexEscape(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
}

// A value that can stand unquoted: printable, no delimiter, no edge spaces.
bool IsPlainValue(std::string_view v) {
  if (!v.empty() && (v.front() == ' ' || v.back() == ' ')) return false;
  for (const char ch : v) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsControl(c)) return false;
    switch (c) {
      case '\\': case '"': case '[': case ']': case '=': case ';': case '#': return false;
      default: break;
    }
  }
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

std::string ErrnoText() { return std::strerror(errno); }

// The last line of every committed store. A store cut short by damage from
// outside lacks it; older stores never had it.
constexpr std::string_view kCompleteMark = "; end of store\n";

bool HasCompleteMark(std::string_view content) {
  if (content.size() < kCompleteMark.size()) return false;
  const std::size_t at = content.size() - kCompleteMark.size();
  return content.substr(at) == kCompleteMark && (at == 0 || content[at - 1] == '\n');
}

// The whole file, or false when it is no readable regular file.
bool ReadWhole(const std::filesystem::path& path, std::string& content) {
  std::error_code ec;
  content.clear();
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) content.append(buf, n);
  std::fclose(f);
  return true;
}

// The committed store FROM becomes the backup TO, atomically: a hard link
// renamed over the old backup (a copy where links are refused).
void KeepBackup(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return;
  const std::filesystem::path tmp = to.string() + ".tmp";
  std::filesystem::remove(tmp, ec);
  if (::link(from.c_str(), tmp.c_str()) != 0 &&
      !std::filesystem::copy_file(from, tmp, std::filesystem::copy_options::overwrite_existing, ec))
    return;
  if (std::rename(tmp.c_str(), to.c_str()) != 0) std::filesystem::remove(tmp, ec);
}

}  // namespace

namespace {
#ifdef NDEBUG
constexpr bool kStrictByDefault = false;
#else
constexpr bool kStrictByDefault = true;
#endif
}  // namespace

IniStore::IniStore(std::filesystem::path dir) : dir_(std::move(dir)), strict_(kStrictByDefault) {}

void IniStore::clear() {
  sections_.clear();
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
  FileStamp now;
  if (kept_ && name == keptName_ && stamp(dir_ / keptName_, now) && now == keptStamp_) {
    name_ = std::string(name);
    open_ = true;
    kept_ = false;
    return;
  }
  clear();
  name_ = std::string(name);
  open_ = true;
  // Plain C reads: a directory or an unreadable file gives an empty store, no exception.
  std::string content;
  if (!ReadWhole(dir_ / name_, content)) return;  // no file yet: an empty store
  if (!HasCompleteMark(content)) {
    // A store without its last line was cut short, unless it predates the
    // mark: then a backup with the mark gives it away, else a whole last
    // line lets it through.
    std::string backup;
    if (ReadWhole(dir_ / (name_ + ".bak"), backup) && HasCompleteMark(backup)) {
      std::fprintf(stderr, "orvane: %s is incomplete; loading its backup %s.bak\n", name_.c_str(),
                   name_.c_str());
      parse(backup);
      return;
    }
    if (!content.empty() && content.back() != '\n')
      std::fprintf(stderr, "orvane: %s is incomplete (cut inside a line) and has no backup; "
                   "keeping what it holds\n", name_.c_str());
  }
  parse(content);
}

void IniStore::parse(std::string_view content) {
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
        sectionIndex_.emplace(sectionName, sections_.size());
        sections_.emplace_back(sectionName, Section{});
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
    if (at == std::string_view::npos) {
      current->index.emplace(key, current->entries.size());
      current->entries.emplace_back(key, value);
    } else {
      current->entries[at].second = value;  // the last one wins
    }
  }
}

std::string IniStore::serialise() const {
  std::string out;
  std::size_t size = 0;
  for (const auto& [name, section] : sections_) {
    size += name.size() + 4;
    for (const auto& [k, v] : section.entries) size += k.size() + v.size() + 4;
  }
  out.reserve(size + size / 8);
  bool first = true;
  for (const auto& [name, section] : sections_) {
    if (section.entries.empty()) continue;
    if (!first) out += '\n';
    first = false;
    out += '[';
    AppendEscaped(out, name, true);
    out += "]\n";
    for (const auto& [k, v] : section.entries) {
      AppendEscaped(out, k, true);
      out += '=';
      if (IsPlainValue(v)) {
        out += v;
      } else {
        out += '"';
        AppendEscaped(out, v, false);
        out += '"';
      }
      out += '\n';
    }
  }
  out += kCompleteMark;
  return out;
}

bool IniStore::commit() {
  const std::filesystem::path target = dir_ / name_;
  const std::filesystem::path tmp = dir_ / (name_ + ".tmp");
  std::error_code ec;
  if (!dir_.empty() && !std::filesystem::exists(dir_, ec)) std::filesystem::create_directories(dir_, ec);

  const std::string content = serialise();
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (f == nullptr) {
    error_ = "cannot write " + tmp.string() + ": " + ErrnoText();
    return false;
  }
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && ::fsync(::fileno(f)) == 0;
  std::string why = ok ? std::string() : ErrnoText();
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    why = ErrnoText();
  }
  if (!ok) {
    error_ = "cannot write " + tmp.string() + ": " + why;
    std::filesystem::remove(tmp, ec);
    return false;
  }
  KeepBackup(target, dir_ / (name_ + ".bak"));
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    error_ = "cannot replace " + target.string() + ": " + ErrnoText();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (commitHook_) commitHook_(name_, content);
  // Make the rename itself durable; a failure here still leaves a whole file.
  const std::filesystem::path dirPath = dir_.empty() ? std::filesystem::path(".") : dir_;
  const int dirFd = ::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

bool IniStore::close() {
  if (!open_) return true;
  error_.clear();
  endReplays();
  const bool ok = commit();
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

void IniStore::discard() {
  open_ = false;
  clear();
}

IniStore::Section* IniStore::findSection(std::string_view s) {
  auto it = sectionIndex_.find(s);
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second].second;
}

const IniStore::Section* IniStore::findSection(std::string_view s) const {
  auto it = sectionIndex_.find(s);
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second].second;
}

std::size_t IniStore::Section::locate(std::string_view key) const {
  std::size_t at;
  if (next < live() && entries[next].first == key) {
    at = next;
  } else {
    auto it = index.find(key);
    if (it == index.end() || it->second >= live()) return std::string_view::npos;
    at = it->second;
  }
  next = at + 1;
  return at;
}

void IniStore::Section::endReplay() {
  if (!replaying) return;
  replaying = false;
  for (std::size_t i = written; i < entries.size(); ++i) {
    auto node = index.extract(index.find(entries[i].first));
    node.mapped() = spare.size();
    spareIndex.insert(std::move(node));
    spare.push_back(std::move(entries[i]));
  }
  entries.resize(written);
  next = 0;
}

void IniStore::endReplays() {
  for (auto& [name, section] : sections_) section.endReplay();
}

const std::string* IniStore::find(std::string_view s, std::string_view k) const {
  if (!open_) return nullptr;
  const Section* section = findSection(s);
  if (section == nullptr) return nullptr;
  const std::size_t at = section->locate(k);
  return at == std::string_view::npos ? nullptr : &section->entries[at].second;
}

void IniStore::set(std::string_view s, std::string_view k, std::string raw) {
  if (!open_) return fault("write with no store open", s, k);
  Section* section = findSection(s);
  if (section == nullptr) section = &addSection(s);
  if (section->replaying) {
    if (section->written < section->entries.size() && section->entries[section->written].first == k) {
      section->entries[section->written++].second = std::move(raw);
      return;
    }
    section->endReplay();
  }
  const std::size_t at = section->locate(k);
  if (at == std::string_view::npos) {
    auto old = section->spareIndex.find(k);
    if (old != section->spareIndex.end()) {
      auto node = section->spareIndex.extract(old);
      auto& entry = section->entries.emplace_back(std::move(section->spare[node.mapped()]));
      entry.second = std::move(raw);
      node.mapped() = section->entries.size() - 1;
      section->index.insert(std::move(node));
    } else {
      section->index.emplace(std::string(k), section->entries.size());
      section->entries.emplace_back(std::string(k), std::move(raw));
    }
  } else {
    section->entries[at].second = std::move(raw);
  }
}

double IniStore::readReal(std::string_view section, std::string_view key, double def) const {
  const std::string* raw = find(section, key);
  double value = 0;
  if (raw == nullptr || !ParseStoredNumber(*raw, value)) return def;
  return value;
}

std::string IniStore::readString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
  const std::string* raw = find(section, key);
  return raw == nullptr ? std::string(def) : *raw;
}

void IniStore::writeReal(std::string_view section, std::string_view key, double value) {
  set(section, key, ExactNumberText(value));
}

void IniStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
  set(section, key, std::string(value));
}

bool IniStore::keyExists(std::string_view section, std::string_view key) const {
  return find(section, key) != nullptr;
}

void IniStore::keyDelete(std::string_view section, std::string_view key) {
  if (!open_) return fault("key deleted with no store open", section, key);
  Section* s = findSection(section);
  if (s == nullptr) return;
  s->endReplay();
  auto it = s->index.find(key);
  if (it == s->index.end()) return;
  const std::size_t at = it->second;
  s->index.erase(it);
  s->entries.erase(s->entries.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [k, i] : s->index)
    if (i > at) --i;
}

void IniStore::sectionDelete(std::string_view section) {
  if (!open_) return fault("section deleted with no store open", section, "");
  auto it = sectionIndex_.find(section);
  if (it == sectionIndex_.end()) return;
  const std::size_t at = it->second;
  sections_[at].second.endReplay();
  Deleted gone{std::move(sections_[at].first), sectionIndex_.extract(it), std::move(sections_[at].second)};
  sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(at));
  for (auto& [name, i] : sectionIndex_)
    if (i > at) --i;
  for (Deleted& d : deleted_)
    if (d.name == gone.name) {
      d = std::move(gone);
      return;
    }
  deleted_.push_back(std::move(gone));
}

IniStore::Section& IniStore::addSection(std::string_view s) {
  for (std::size_t i = 0; i < deleted_.size(); ++i) {
    if (deleted_[i].name != s) continue;
    Deleted d = std::move(deleted_[i]);
    if (i + 1 != deleted_.size()) deleted_[i] = std::move(deleted_.back());
    deleted_.pop_back();
    Section& sec = d.section;
    sec.spare.clear();
    sec.spareIndex.clear();
    sec.replaying = true;
    sec.written = 0;
    sec.next = 0;
    d.node.mapped() = sections_.size();
    sectionIndex_.insert(std::move(d.node));
    sections_.emplace_back(std::move(d.name), std::move(sec));
    return sections_.back().second;
  }
  sectionIndex_.emplace(std::string(s), sections_.size());
  sections_.emplace_back(std::string(s), Section{});
  return sections_.back().second;
}

bool IniStore::fileExists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir_ / std::string(name), ec);
}

bool IniStore::fileDelete(std::string_view name) {
  // Deleting the open store also drops its open copy, or the next close
  // would write the deleted game back.
  if (open_ && name == name_) discard();
  std::error_code ec;
  std::filesystem::remove(dir_ / (std::string(name) + ".bak"), ec);
  return std::filesystem::remove(dir_ / std::string(name), ec);
}

}  // namespace eng
