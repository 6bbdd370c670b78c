// The decode cache: instructions decoded once per PC and run from here until the memory
// they came from is written. An entry remembers its page's write counter at decoding;
// any write into the page (a download, the debugger, the program itself) moves the counter
// and so retires every entry of that page. Instructions that the counter cannot vouch for
// are decoded at every execution: those that span two pages, lie in a page that does not
// exist yet (its bytes are the fill byte until written), or lie in the CPU register block's
// page, whose bytes follow the registers without a write.
#pragma once

#include "driver/sim/core/TdDecodedInstr.h"

#include <cstdint>
#include <memory>

class TdState;

class TdDecodeCache {
public:
  TdDecodeCache();

  // The decoded instruction at `pc` in `state`'s memory (the state that owns the cache).
  const TdDecodedInstr& At(TdState& state, uint32_t pc) {
    const Entry& entry = entries_[pc % kEntries];
    if (entry.pc == pc && *entry.writes == entry.stamp)
      return entry.instruction;
    return Decode(state, pc);
  }

private:
  struct Entry {
    const uint32_t* writes;  // the page's write counter
    uint32_t stamp;          // its value when the entry was decoded
    uint32_t pc;
    TdDecodedInstr instruction;
  };
  // Direct-mapped by PC: a program's hot code lies in a few kilobytes.
  static constexpr uint32_t kEntries = 4096;

  const TdDecodedInstr& Decode(TdState& state, uint32_t pc);

  std::unique_ptr<Entry[]> entries_;
  // What could not be kept, valid until the next decoding.
  TdDecodedInstr uncached_;
};
