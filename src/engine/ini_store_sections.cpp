// The open copy in memory: sections and their keys (buffers, tables,
// lookups and writes), runs of one section, and a fill job's lines.
#include "engine/ini_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ini_store_text.h"
#include "engine/same_text.h"
#include "engine/value.h"

namespace eng {

using namespace ini_text;

namespace {

constexpr std::uint64_t kLowHalf = 0xFFFFFFFFull;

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

std::size_t IniStore::Section::locate(std::string_view key) const {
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

[[gnu::always_inline]] inline void IniStore::Lines::put(std::string_view key, std::string_view raw, bool plain) const {
  if (at_ == std::string_view::npos) place();
  layRun();
  Section& section = store_.sections_[at_].second;
  if (fresh_) section.appendDistinct(key, raw, plain || IsPlain(raw));
  else PutIn(section, key, raw, plain);
}

namespace {
// "00", "01", ... "99" one after another.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace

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
      // Two digits a step, from a table of the hundred pairs.
      while (n >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (n % 100), 2);
        n /= 100;
      }
      if (n >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * n, 2);
      } else {
        *--p = static_cast<char>('0' + n);
      }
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

void IniStore::Lines::layAgainApart(LinesMark begin, LinesMark end) const {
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
  // The bounds held apart, so that the stores through E need not reload
  // them (the compiler cannot tell the vector's own ends are not written).
  Section::Entry* const last = section.entries.data() + section.entries.size();
  for (Section::Entry* e = section.entries.data() + first; e != last; ++e) {
    e->keyAt += shift;
    e->valueAt += shift;
  }
  // Pairs not laid as lines leave the section's characters no longer its text.
  if (!section.linesBefore) section.lines = false;
}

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

}  // namespace eng
