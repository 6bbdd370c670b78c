// A word per 64-bit key in one open-addressed table (linear probing, at most half full): the
// interference graph's pairs of vertices (tens of millions in a large function) and the marks
// of nodes by creation number, which a node per entry would spread over the heap. Entries are
// never removed; a word set back to 0 reads as absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GeWordTable {
 public:
  GeWordTable() { Clear(0); }

  // The word of `key`, 0 when none was stored.
  uint64_t Find(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i].key == key) return slots_[i].word;
      if (slots_[i].key == kEmpty) return 0;
    }
  }
  // The word of `key`, a new one 0.
  uint64_t& At(uint64_t key);
  // Forgets every entry; room for about `expected` of them before the table grows.
  void Clear(size_t expected);
  size_t Size() const { return used_; }

 private:
  struct Slot {
    uint64_t key;
    uint64_t word;
  };
  // No key of its users: neither a pair of vertex numbers nor a creation number's word.
  static constexpr uint64_t kEmpty = ~uint64_t(0);

  size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15u) >> shift_); }
  void Grow();

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  uint32_t shift_ = 0;
  size_t used_ = 0;
};
