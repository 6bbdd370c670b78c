// The decode cache: instructions decoded once per PC and run from here until the memory
// they came from is written. An entry remembers its page's write counter at decoding;
// any write into the page (a download, the debugger, the program itself) moves the counter
// and so retires every entry of that page. Instructions that the counter cannot vouch for
// are decoded at every execution: those that span two pages, lie in a page that does not
// exist yet (its bytes are the fill byte until written), or lie in the CPU register block's
// page, whose bytes follow the registers without a write.
#pragma once

#include "driver/sim/core/TdDecodedInstr.h"
#include "driver/sim/core/TdZeroedArray.h"

#include <cstdint>

class TdState;

class TdDecodeCache {
public:
  TdDecodeCache() : entries_(kEntries) {}

  // The instruction kept for `pc` when it is still what memory holds, else null.
  const TdDecodedInstr* Find(uint32_t pc) const {
    const Entry& entry = entries_[pc % kEntries];
    return entry.key == KeyOf(pc) && *entry.writes == entry.stamp ? &entry.instruction : nullptr;
  }
  // Decodes the instruction at `pc` in `state`'s memory (the state that owns the cache) and
  // keeps it where it can; valid until the next decoding.
  const TdDecodedInstr& Decode(TdState& state, uint32_t pc);

private:
  // A cache line each, so that finding one is a shift. All zero bytes is an entry never
  // filled: its key matches no PC, so its counter is never read.
  struct alignas(64) Entry {
    const uint32_t* writes;  // the page's write counter
    uint32_t stamp;          // its value when the entry was decoded
    uint64_t key;            // KeyOf(the entry's PC)
    TdDecodedInstr instruction;
  };
  static_assert(sizeof(Entry) == 64);
  // Wider than a PC, so that every PC, even 0xFFFFFFFF, has a key other than 0.
  static uint64_t KeyOf(uint32_t pc) { return uint64_t(pc) + 1; }
  // Direct-mapped by PC: a program's hot code lies in a few kilobytes.
  static constexpr uint32_t kEntries = 4096;

  TdZeroedArray<Entry> entries_;
  // What could not be kept, valid until the next decoding.
  TdDecodedInstr uncached_;
};
