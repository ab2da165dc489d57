// The running-game store's writers: one country row, the bag and the full save.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/global.h"
#include "data/save_tables.h"
#include "data/stores.h"
#include "engine/ini_store.h"
#include "engine/value.h"

namespace {

// The row whose Index text stands for the country NAME in a saved list, or
// -1 when no country has that name (nothing is written for it).
int IndexRow(const CountryTable& rows, int countries, std::string_view name) {
  const int r = rows.find(name, countries);
  return r < 0 || r >= countries ? -1 : r;
}

class LinesOut;
// The run a section's keys go in through: the stores' own, or a section's
// lines (below).
template <class Out>
struct RowRun {
  using type = decltype(std::declval<Out&>().section(std::string_view{}));
};

// Writes rows into OUT: the open store, a deferred commit's Filler, or its
// lines (LinesOut). Neighbour and land names are written as the Index texts
// of their rows among ROWS (COUNTRIES of them are countries), or as they
// are when ROWS is null (a row whose lists already hold them). TRIM (the open store only)
// removes keys past a list's end left by an earlier, longer list (a
// single-row save; the full save starts from clean sections).
template <class Out>
class RowWriter {
 public:
  RowWriter(const CountryTable* rows, int countries, Out& out, bool trim)
      : rows_(rows), countries_(countries), ini_(out), trim_(trim) {}

  void write(int r) { write((*rows_)[r]); }
  void write(const CountryRow& row) {
    I_ = row.CountryIndexV;
    if (I_.size() <= sizeof shortKey_) std::memcpy(shortKey_, I_.data(), I_.size());
    // Every section of the table in its order, each written as its kind
    // says, the kinds resolved as the writer is compiled.
    [&]<std::size_t... K>(std::index_sequence<K...>) {
      (section<K>(row), ...);
    }(std::make_index_sequence<kRowSectionCount>{});
  }

 private:
  template <std::size_t K>
  void section(const CountryRow& row) {
    constexpr RowSection e = kRowSections[K];
    using R = RowSection;
    const Run s = run<K>();
    if constexpr (e.kind == R::kIndexNames) {
      // Names stored as their countries' Index texts, without gaps.
      writeIndexList(s, row.*e.names);
    } else if constexpr (e.kind == R::kOpenNames || e.kind == R::kTexts) {
      writeTexts(s, row.*e.names);
    } else if constexpr (e.kind == R::kNumbers) {
      if constexpr (e.counted) num(s, key<e.suffix.size()>(e.suffix), static_cast<double>((row.*e.numbers).size()));
      writeNumbers(s, row.*e.numbers);
    } else if constexpr (e.kind == R::kNumbersAlong) {
      const std::size_t n = (row.*e.alongNames).size();
      if constexpr (e.counted) num(s, key<e.suffix.size()>(e.suffix), static_cast<double>(n));
      if (!again(s))
        for (std::size_t j = 0; j < n; ++j) num(s, pos(j), at(row.*e.numbers, j, e.fill));
      trimFrom(s, n);
    } else if constexpr (e.kind == R::kNumberTexts) {
      // A fixed list: no entries past its end to remove.
      const NumberList& l = row.*e.numbers;
      const std::size_t n = (row.*e.alongNumbers).size();
      if (!again(s)) {
        if constexpr (e.alongNumbers == e.numbers)
          for (std::size_t j = 0; j < n; ++j) numText(s, pos(j), l[j]);
        else
          for (std::size_t j = 0; j < n; ++j) numText(s, pos(j), at(l, j, e.fill));
      }
    } else if constexpr (e.kind == R::kNumber) {
      num(s, key<e.suffix.size()>(e.suffix), row.*e.number);
    } else if constexpr (e.kind == R::kText) {
      text(s, key<e.suffix.size()>(e.suffix), row.*e.text);
    } else if constexpr (e.kind == R::kCount) {
      num(s, key<e.suffix.size()>(e.suffix), static_cast<double>((row.*e.names).size()));
      if constexpr (!e.suffix2.empty())
        num(s, key<e.suffix2.size()>(e.suffix2), static_cast<double>((row.*e.alongNames).size()));
    } else {
      static_assert(K != K, "a row section of no kind the writer knows");
    }
  }

  // Each section's keys go in through a run of their own, the section
  // found once per row rather than once per key.
  // Lines reach theirs by its place in the table.
  using Run = typename RowRun<Out>::type;
  template <std::size_t K>
  Run run() {
    if constexpr (kLines) return ini_.sectionAt(K);
    else return ini_.section(kRowSections[K].name);
  }
  // The key I alone (no suffix), or I + SUFFIX.
  template <std::size_t N>
  std::string_view key(std::string_view suffix) {
    if constexpr (N == 0) return I_;
    else return key(suffix);
  }
  // Keys are built after the row's "I_" in one buffer, not a new text per
  // key (nor an allocation per row); each is used before the next is built.
  std::string_view key(std::string_view suffix) {
    const std::size_t n = I_.size() + suffix.size();
    if (n <= sizeof shortKey_) {
      std::memcpy(shortKey_ + I_.size(), suffix.data(), suffix.size());
      return {shortKey_, n};
    }
    longKey_.assign(I_);  // an index text too long for the buffer
    longKey_.append(suffix);
    return longKey_;
  }
  // "I__J": the digits go straight into the buffer when it has room for any.
  std::string_view pos(std::size_t j) {
    if (I_.size() + 1 + std::numeric_limits<std::size_t>::digits10 + 1 <= sizeof shortKey_) {
      char* const at = shortKey_ + I_.size();
      *at = '_';
      if (j < 10) {  // lists are short: one or two digits, set at once
        at[1] = static_cast<char>('0' + j);
        return {shortKey_, I_.size() + 2};
      }
      if (j < 100) {
        at[1] = static_cast<char>('0' + j / 10);
        at[2] = static_cast<char>('0' + j % 10);
        return {shortKey_, I_.size() + 3};
      }
      const char* last = std::to_chars(at + 1, shortKey_ + sizeof shortKey_, j).ptr;
      return {shortKey_, static_cast<std::size_t>(last - shortKey_)};
    }
    return longPos(j);
  }
  // pos() for an index text too long for the buffer (kept apart: its own
  // buffer would cost every call a stack check).
  [[gnu::noinline]] std::string_view longPos(std::size_t j) {
    char digits[24];
    digits[0] = '_';
    const auto last = std::to_chars(digits + 1, digits + sizeof digits, j).ptr;
    return key({digits, static_cast<std::size_t>(last - digits)});
  }
  // Whether the keys go out as the file's lines rather than into a store.
  static constexpr bool kLines = !std::is_same_v<Out, eng::IniStore> && !std::is_same_v<Out, eng::IniStore::Filler>;
  // Whether a section's keys for the row are laid again from an earlier
  // fill (lines only) rather than written.
  static bool again(const Run& s) {
    if constexpr (!kLines) return false;
    else return s.again();
  }
  static double at(const NumberList& l, std::size_t j, double def) { return j < l.size() ? l[j] : def; }
  static void num(const Run& s, std::string_view k, double v) { s.writeReal(k, v); }
  // A number stored as text: the same characters as writeReal's, which
  // lines take as they do a number's.
  static void numText(const Run& s, std::string_view k, double v) {
    if constexpr (kLines) {
      s.writeReal(k, v);
    } else {
      char digits[eng::kExactNumberChars];
      s.writeString(k, eng::ExactNumberText(v, digits));
    }
  }
  static void text(const Run& s, std::string_view k, std::string_view v) { s.writeString(k, v); }
  void trimFrom(const Run& s, std::size_t n) {
    if constexpr (std::is_same_v<Out, eng::IniStore>) {
      if (!trim_) return;
      for (std::size_t j = n; s.keyExists(pos(j)); ++j) s.keyDelete(pos(j));
    }
  }
  void writeTexts(const Run& s, const NameList& l) {
    if (again(s)) return;
    for (std::size_t j = 0; j < l.size(); ++j) text(s, pos(j), l[j]);
    trimFrom(s, l.size());
  }
  void writeNumbers(const Run& s, const NumberList& l) {
    if (again(s)) return;
    for (std::size_t j = 0; j < l.size(); ++j) num(s, pos(j), l[j]);
    trimFrom(s, l.size());
  }
  void writeIndexList(const Run& s, const NameList& names) {
    if (again(s)) return;
    if (rows_ == nullptr) return writeTexts(s, names);
    std::size_t j = 0;
    for (const std::string& name : names) {
      const int r = IndexRow(*rows_, countries_, name);
      if (r < 0) continue;  // no such country: no entry, no gap
      text(s, pos(j++), (*rows_)[r].CountryIndexV);
    }
    trimFrom(s, j);
  }

  const CountryTable* rows_;
  int countries_;
  Out& ini_;
  bool trim_;
  std::string_view I_;  // the row's index text, while the row is written
  char shortKey_[64];
  std::string longKey_;
};

// Every field a row section reads, once each (a field several sections read,
// as the resource names are, is one entry), in the order first met.
struct RowField {
  NameList CountryRow::*names = nullptr;
  NumberList CountryRow::*numbers = nullptr;
  double CountryRow::*number = nullptr;
  std::string CountryRow::*text = nullptr;
  constexpr bool operator==(const RowField&) const = default;
};
constexpr std::size_t kMaxRowFields = 64;  // a row's changed fields are one 64-bit mask
struct RowFields {
  std::array<RowField, kMaxRowFields> at{};
  std::size_t count = 0;
  // The fields each section reads, as bits of their places in AT.
  std::array<std::uint64_t, kRowSectionCount> ofSection{};
};
constexpr RowFields MakeRowFields() {
  RowFields f;
  for (std::size_t k = 0; k < kRowSectionCount; ++k) {
    const RowSection& e = kRowSections[k];
    const RowField reads[] = {{.names = e.names}, {.names = e.alongNames}, {.numbers = e.numbers},
                              {.numbers = e.alongNumbers}, {.number = e.number}, {.text = e.text}};
    for (const RowField& one : reads) {
      if (one == RowField{}) continue;
      std::size_t i = 0;
      while (i < f.count && !(f.at[i] == one)) ++i;
      if (i == f.count) f.at[f.count++] = one;
      f.ofSection[k] |= std::uint64_t{1} << i;
    }
  }
  return f;
}
constexpr RowFields kRowFields = MakeRowFields();
static_assert(kRowFields.count < kMaxRowFields, "more saved row fields than a mask holds");

// Whether two saved values write the same text: equal bit for bit (a NaN
// is then the same NaN; 0 and -0 count as different, though written alike).
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const NumberList& a, const NumberList& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Field I of kRowFields: copied from FROM into INTO when they differ;
// true when it was.
template <std::size_t I>
bool CopyIfChanged(const CountryRow& from, CountryRow& into) {
  constexpr RowField f = kRowFields.at[I];
  if constexpr (f.names != nullptr) {
    if (from.*f.names == into.*f.names) return false;
    into.*f.names = from.*f.names;
  } else if constexpr (f.numbers != nullptr) {
    if (SameBits(from.*f.numbers, into.*f.numbers)) return false;
    into.*f.numbers = from.*f.numbers;
  } else if constexpr (f.number != nullptr) {
    if (SameBits(from.*f.number, into.*f.number)) return false;
    into.*f.number = from.*f.number;
  } else {
    if (from.*f.text == into.*f.text) return false;
    into.*f.text = from.*f.text;
  }
  return true;
}
// Every saved field of FROM into INTO where they differ; the fields copied
// as bits of their places in kRowFields.
std::uint64_t CopyChangedFields(const CountryRow& from, CountryRow& into) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((std::uint64_t{CopyIfChanged<I>(from, into)} << I) | ...);
  }(std::make_index_sequence<kRowFields.count>{});
}

// A deferred commit's row sections as the file's lines (the full save's
// sections start empty, deleted just before), in the order a row writes them.
class LinesOut {
 public:
  explicit LinesOut(eng::IniStore::Filler& into) {
    for (std::size_t k = 0; k < kRowSectionCount; ++k) lines_[k].emplace(into.lines(kRowSections[k].name));
  }
  // One section's lines as a row writer meets them: written, or, for a
  // row whose keys there stand as they were at the last fill, laid again
  // from that fill's lines at the row's first write there (where writing
  // would have made the section), the rest of its writes then dropped.
  class RowLines {
   public:
    void writeReal(std::string_view key, double value) const {
      if (!again_) return lines_->writeReal(key, value);
      layAgain();
    }
    void writeString(std::string_view key, std::string_view value) const {
      if (!again_) return lines_->writeString(key, value);
      layAgain();
    }

    // True (and the lines laid again) when the row's keys here are laid
    // again: a writer of a whole list need not go through its entries.
    bool again() const {
      if (!again_) return false;
      layAgain();  // an empty list's run is empty: no section is made for it
      return true;
    }

   private:
    friend class LinesOut;
    void layAgain() const {
      if (done_) return;
      lines_->layAgain(begin_, end_);
      done_ = true;
    }
    const eng::IniStore::Lines* lines_ = nullptr;
    bool again_ = false;  // false: written
    eng::IniStore::LinesMark begin_, end_;
    mutable bool done_ = false;
  };
  const eng::IniStore::Lines& operator[](std::size_t k) const { return *lines_[k]; }
  // The next row's section K written, or (AGAIN) laid again from the lines
  // before between BEGIN and END.
  void next(std::size_t k, bool again, eng::IniStore::LinesMark begin, eng::IniStore::LinesMark end) {
    RowLines& row = rows_[k];
    row.lines_ = &*lines_[k];
    row.again_ = again;
    row.begin_ = begin;
    row.end_ = end;
    row.done_ = false;
  }
  // The row's section K (its place in kRowSections).
  const RowLines& sectionAt(std::size_t k) const { return rows_[k]; }
 private:
  std::array<std::optional<eng::IniStore::Lines>, kRowSectionCount> lines_;
  std::array<RowLines, kRowSectionCount> rows_;
};

template <>
struct RowRun<LinesOut> {
  using type = const LinesOut::RowLines&;
};

// The full save's rows, written on the writer thread from a copy of the
// country table taken at the save (its name index with it, which the
// neighbour lists are resolved by). The copy is kept by the store from save
// to save: taking it again copies only the saved fields that changed since
// (most stand as they were from one turn to the next), and notes which.
// A row's keys in a section whose fields stand as they were at the last
// fill are laid again from the lines the store kept of that fill, rather
// than formatted anew.
class RowsCopy final : public eng::IniStore::FillJob {
 public:
  // Called on the game thread once the last fill is done (fillJob() waits
  // for it), so the writer never reads the copy while it changes.
  void take(const Global& g) {
    const CountryTable& table = g.OrvaneGameInforG;
    const int countries = g.CountryNumberV;
    if (!Shaped(table, countries)) {
      // A new table, new names or a new name index: copied whole, and
      // every row written anew at the next fill.
      rows_ = table;
      countries_ = countries;
      generation_ = table.indexGeneration();
      taken_ = reshaped_ = true;
      changed_.assign(static_cast<std::size_t>(countries_), 0);
      return;
    }
    // Only the rows written need their saved fields; the rest are looked up
    // by name alone (compared above).
    for (int r = 0; r < countries_; ++r)
      changed_[static_cast<std::size_t>(r)] |= CopyChangedFields(table[r], rows_[r]);
  }
  void fill(eng::IniStore::Filler& into) const override {
    // Whatever this fill decides, the next compares with what it saw.
    struct Forget {
      const RowsCopy& c;
      ~Forget() {
        c.reshaped_ = false;
        std::fill(c.changed_.begin(), c.changed_.end(), 0);
      }
    } forget{*this};
    const bool again = keptFill_ != 0 && !reshaped_;
    const std::uint64_t keptFill = keptFill_;
    keptFill_ = 0;
    if (!DistinctKeys()) {
      RowWriter<eng::IniStore::Filler> rows(&rows_, countries_, into, false);
      for (int r = 0; r < countries_; ++r) rows.write(r);
      return;
    }
    // Laid straight as the sections' lines: no key of a row section can
    // be another's, so none needs looking up before the text is built.
    LinesOut lines(into);
    RowWriter<LinesOut> rows(&rows_, countries_, lines, false);
    constexpr std::size_t K = kRowSectionCount;
    // The sections still holding the last fill's lines alone.
    std::array<bool, K> laid{};
    for (std::size_t k = 0; k < K; ++k) laid[k] = again && into.laidBefore(kRowSections[k].name) == keptFill;
    marks_.resize((static_cast<std::size_t>(countries_) + 1) * K);
    for (int r = 0; r < countries_; ++r) {
      const std::size_t at = static_cast<std::size_t>(r) * K;
      const std::uint64_t changed = again ? changed_[static_cast<std::size_t>(r)] : ~std::uint64_t{0};
      std::size_t same = 0;
      for (std::size_t k = 0; k < K; ++k) {
        marks_[at + k] = lines[k].mark();
        const bool asBefore = laid[k] && (changed & kRowFields.ofSection[k]) == 0;
        same += asBefore;
        if (asBefore) lines.next(k, true, marksBefore_[at + k], marksBefore_[at + K + k]);
        else lines.next(k, false, {}, {});
      }
      if (same == K) {
        // The sections are made in this order by a row's first writes too.
        for (std::size_t k = 0; k < K; ++k) lines[k].layAgain(marksBefore_[at + k], marksBefore_[at + K + k]);
      } else {
        rows.write(r);
      }
    }
    // Kept only where the marks tell where each row's lines lie: in
    // sections that held nothing before this fill.
    for (std::size_t k = 0; k < K; ++k)
      if (!lines[k].laidAlone()) return;
    const std::size_t end = static_cast<std::size_t>(countries_) * K;
    for (std::size_t k = 0; k < K; ++k) marks_[end + k] = lines[k].mark();
    std::swap(marks_, marksBefore_);
    keptFill_ = into.number();
  }

 private:
  // Whether the copy can be brought up to TABLE field by field: it has
  // been taken whole before, of as many rows and countries, with the same
  // name index, and every row (the monsters' too, which names are looked
  // up among) has the name and Index text it has there, so that the
  // neighbour lists resolve as they do there.
  bool Shaped(const CountryTable& table, int countries) const {
    if (!taken_ || countries != countries_ || table.size() != rows_.size() ||
        table.indexed() != rows_.indexed() || table.indexGeneration() != generation_)
      return false;
    for (int r = 0; r < table.size(); ++r)
      if (table[r].CountryNameV != rows_[r].CountryNameV || table[r].CountryIndexV != rows_[r].CountryIndexV)
        return false;
    return true;
  }
  // A row's keys in a section are its Index text I, alone or followed by
  // "_" and a suffix of its own (a position, a field's number, a count's
  // name), each once. Two rows' keys are then distinct when their Index
  // texts are distinct and hold no "_" (a key's I is the text before its
  // first "_"); they are plain when the Index texts are.
  bool DistinctKeys() const {
    indexes_.clear();
    for (int r = 0; r < countries_; ++r) {
      const std::string_view I = rows_[r].CountryIndexV;
      if (I.find('_') != std::string_view::npos || !eng::IniStore::IsPlainText(I)) return false;
      indexes_.push_back(I);
    }
    std::sort(indexes_.begin(), indexes_.end());
    return std::adjacent_find(indexes_.begin(), indexes_.end()) == indexes_.end();
  }

  CountryTable rows_;
  int countries_ = 0;
  std::uint64_t generation_ = 0;  // the name index's build the copy was taken with
  bool taken_ = false;
  // Since the last fill: the copy taken whole (every row to be written), or
  // else each written row's saved fields copied anew, as bits of their
  // places in kRowFields. Cleared by each fill.
  mutable bool reshaped_ = false;
  mutable std::vector<std::uint64_t> changed_;
  mutable std::vector<std::string_view> indexes_;  // DistinctKeys()'s, its room kept
  // The number of the last fill, when the store keeps the lines it laid
  // from the copy as it then stood (0: none); where each row's began in
  // each section (row r's at r * K), and where the lines ended, in
  // marksBefore_ (marks_ is the fill's own, swapped in after).
  mutable std::uint64_t keptFill_ = 0;
  mutable std::vector<eng::IniStore::LinesMark> marks_, marksBefore_;
};

// Single-row saves and row keys written while the computers play their
// half: the hand-back's full save rewrites every row section, so each
// save is kept as a copy of its row, each key as it is, and written only
// when something reads, changes or commits the store before that save (a
// game lost in the half, say), in the order made, as at once.
class LaterRows final : public eng::IniStore::LaterJob {
 public:
  void add(const Global& g, int row) {
    // A row's first save waiting goes into a copy of its own, kept from
    // turn to turn so that its lists keep their room; another save of the
    // same row before they are written takes a spare.
    const auto r = static_cast<std::size_t>(row);
    if (own_.size() <= r) {
      own_.resize(static_cast<std::size_t>(g.OrvaneGameInforG.size()));
      ownRound_.resize(own_.size(), 0);
    }
    CountryRow* into;
    if (ownRound_[r] != round_) {
      ownRound_[r] = round_;
      op().row = r;
      into = &own_[r];
    } else {
      if (sparesUsed_ == spares_.size()) spares_.emplace_back();
      op().row = kSpare + sparesUsed_;
      into = &spares_[sparesUsed_++];
    }
    // What the row writer reads alone: the saved fields and the Index text.
    CountryRow& copy = *into;
    const CountryRow& from = g.OrvaneGameInforG[row];
    CopyChangedFields(from, copy);
    copy.CountryIndexV = from.CountryIndexV;
    // The lists' names as Index texts now, as the save would have written
    // them: the table need not be at hand when they are written.
    Resolve(g, copy.NeighbouringL);
    Resolve(g, copy.OcupationCountriesL);
  }
  // One key, as writeReal (TEXT null) or writeString would write it.
  void add(std::string_view section, std::string_view key, double number, const std::string_view* text) {
    Op& o = op();
    o.section.assign(section);
    o.key.assign(key);
    o.isText = text != nullptr;
    if (o.isText) o.text.assign(*text);
    else o.number = number;
  }
  void write(eng::IniStore& into) override {
    RowWriter<eng::IniStore> rows(nullptr, 0, into, true);
    for (std::size_t i = 0; i < opsUsed_; ++i) {
      const Op& o = ops_[i];
      if (o.row != kNoRow) rows.write(o.row >= kSpare ? spares_[o.row - kSpare] : own_[o.row]);
      else if (o.isText) into.writeString(o.section, o.key, o.text);
      else into.writeReal(o.section, o.key, o.number);
    }
    forget();
  }
  void forget() override {
    opsUsed_ = sparesUsed_ = 0;
    ++round_;
  }

 private:
  static void Resolve(const Global& g, NameList& names) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int r = IndexRow(g.OrvaneGameInforG, g.CountryNumberV, names[i]);
      if (r >= 0) names[j++] = g.OrvaneGameInforG[r].CountryIndexV;
    }
    names.resize(j);
  }
  // What waits, in the order it came: a row's copy (its row in own_, or
  // kSpare + its place in spares_) or a key. The first opsUsed_ and
  // sparesUsed_ are waiting, and the own copies marked with this round_;
  // the rest keep their room.
  static constexpr std::size_t kNoRow = ~std::size_t{0};
  static constexpr std::size_t kSpare = std::size_t{1} << 32;
  struct Op {
    std::size_t row = kNoRow;
    std::string section, key, text;
    double number = 0;
    bool isText = false;
  };
  Op& op() {
    if (opsUsed_ == ops_.size()) ops_.emplace_back();
    Op& o = ops_[opsUsed_++];
    o.row = kNoRow;
    return o;
  }
  std::vector<Op> ops_;
  std::vector<CountryRow> own_, spares_;
  std::vector<std::uint64_t> ownRound_;
  std::uint64_t round_ = 1;
  std::size_t opsUsed_ = 0, sparesUsed_ = 0;
};

// A counted list: its count, then its entries under "0" onward.
void WriteCountedTexts(const Global& g, eng::IniStore& ini, const SavedList& l) {
  const NameList& list = l.list(const_cast<Global&>(g));  // read only
  ini.writeReal(l.countSection, l.countKey, static_cast<double>(list.size()));
  for (std::size_t j = 0; j < list.size(); ++j) ini.writeString(l.section, std::to_string(j), list[j]);
}

}  // namespace

bool ComputersHalf(const Global& g) { return g.Turn.MyTurnKey == 0 && g.GameStartKey == 1; }

void CommitRunningStore(const Global& g, eng::IniStore& ini) {
  if (ComputersHalf(g)) return;
  // Written by the writer thread as the next frame begins, as the turn's
  // save is; the copy opened again at once is the file to be.
  ini.closeDeferred();
  ini.open(kRunningStore);
}

void DeleteRunningStore(eng::IniStore& ini) {
  if (ini.isOpen() && ini.openName() == kRunningStore) ini.discard();
  if (ini.fileExists(kRunningStore)) ini.fileDelete(kRunningStore);
}

void SaveSubSc(const Global& g, eng::IniStore& ini, int row) {
  if (row < 0 || row >= g.CountryNumberV) return;  // the monsters' row is never saved
  if (ComputersHalf(g) && ini.isOpen()) return ini.laterJob<LaterRows>().add(g, row);
  RowWriter<eng::IniStore>(&g.OrvaneGameInforG, g.CountryNumberV, ini, true).write(row);
}

void TurnSaveSc(const Global& g, eng::IniStore& ini) {
  if (g.GameOverKey != 0 || ComputersHalf(g)) return;
  // The single-row saves still waiting are rewritten whole below (step 3
  // deletes every section they write).
  ini.dropLater();
  // 2. Global keys, each in a section of its own name.
  for (const SavedValue& v : GameValues())
    if (v.savedBy == SavedBy::kTurnSave) WriteSavedValue(g, ini, v);
  // 3. Clean sections for everything rewritten below.
  const SavedList& conference = SavedListAt(SavedListId::kConference);
  const SavedList& myLandmarks = SavedListAt(SavedListId::kMyLandmarks);
  for (std::string_view s : {conference.countSection, conference.section, kLandmarkNoteSection,
                             myLandmarks.countSection, myLandmarks.section})
    ini.sectionDelete(s);
  for (const RowSection& s : kRowSections) ini.sectionDelete(s.name);
  // 4.-6. Conference and landmark lists.
  WriteCountedTexts(g, ini, conference);
  for (std::size_t i = 0; i < g.LandmarkL.size(); ++i)
    ini.writeReal(kLandmarkNoteSection, g.LandmarkL[i],
                  i < g.LandmarkNoteL.size() ? g.LandmarkNoteL[i] : kLandmarkNoteStart);
  WriteCountedTexts(g, ini, myLandmarks);
  // 7. Every country row: copied here, its thousands of keys written by the
  // writer thread into the closed store as the next frame begins, before it
  // builds the text, so that this frame pays only for the copy. Whatever reads or changes the store meanwhile waits for
  // the keys. 8. Then committed there, so that no frame waits for the disk.
  ini.fillJob<RowsCopy>().take(g);
  ini.closeDeferredFilled();
  ini.open(kRunningStore);
}

void WriteRowKey(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key, double value) {
  if (ComputersHalf(g) && ini.isOpen()) return ini.laterJob<LaterRows>().add(section, key, value, nullptr);
  ini.writeReal(section, key, value);
}

void WriteRowKey(const Global& g, eng::IniStore& ini, std::string_view section, std::string_view key,
                 std::string_view value) {
  if (ComputersHalf(g) && ini.isOpen()) return ini.laterJob<LaterRows>().add(section, key, 0, &value);
  ini.writeString(section, key, value);
}

void MainItemsBagSaveSc(const Global& g, eng::IniStore& ini) {
  const SavedList& bag = SavedListAt(SavedListId::kBag);
  const NameList& slots = bag.list(const_cast<Global&>(g));  // read only
  for (std::size_t i = 0; i < bag.fixed; ++i)
    ini.writeString(bag.section, std::to_string(i), i < slots.size() ? std::string_view(slots[i]) : bag.startText);
}
