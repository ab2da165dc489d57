#pragma once
// The live instances by id: an open-addressed table (linear probing, a
// power-of-two size, removal by shifting the following entries back), for
// the lookups every frame makes by the thousand (each pair of armies in a
// battle, every marker's handle). Ids are never 0; 0 marks a free slot.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Instance;

class HandleTable {
 public:
  Instance* find(std::uint64_t id) const {
    if (id == 0 || slots_.empty()) return nullptr;
    for (std::size_t i = home(id);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.id == id) return s.at;
      if (s.id == 0) return nullptr;
    }
  }
  // Sets the instance of ID (not 0), replacing any it had.
  void put(std::uint64_t id, Instance* at) {
    if ((size_ + 1) * 4 > slots_.size() * 3) grow();
    std::size_t i = home(id);
    while (slots_[i].id != 0 && slots_[i].id != id) i = (i + 1) & mask_;
    if (slots_[i].id == 0) ++size_;
    slots_[i] = Slot{id, at};
  }
  // Removes ID; false when it was not there.
  bool erase(std::uint64_t id) {
    if (id == 0 || slots_.empty()) return false;
    std::size_t i = home(id);
    while (slots_[i].id != id) {
      if (slots_[i].id == 0) return false;
      i = (i + 1) & mask_;
    }
    // Entries after the hole that could have stood in it move back into it,
    // so that every entry stays reachable from its home slot without gaps.
    for (std::size_t j = (i + 1) & mask_; slots_[j].id != 0; j = (j + 1) & mask_) {
      const std::size_t h = home(slots_[j].id);
      // J may move to I when its home lies cyclically outside (I, J].
      const bool outside = i <= j ? (h <= i || h > j) : (h <= i && h > j);
      if (outside) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = Slot{};
    --size_;
    return true;
  }
  void clear() {
    for (Slot& s : slots_) s = Slot{};
    size_ = 0;
  }
  std::size_t size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t id = 0;
    Instance* at = nullptr;
  };
  // Fibonacci hashing: consecutive ids spread over the table.
  std::size_t home(std::uint64_t id) const {
    return static_cast<std::size_t>((id * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
  }
  void grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t n = old.empty() ? 64 : old.size() * 2;
    slots_.assign(n, Slot{});
    mask_ = n - 1;
    int bits = 0;
    while ((std::size_t{1} << bits) < n) ++bits;
    shift_ = 64 - bits;
    size_ = 0;
    for (const Slot& s : old)
      if (s.id != 0) put(s.id, s.at);
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0, size_ = 0;
  int shift_ = 64;
};

}  // namespace eng
