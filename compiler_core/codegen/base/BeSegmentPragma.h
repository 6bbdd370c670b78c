// What the segment pragmas of the memory-attribute pragma leave behind: the record of a segment
// named by "dataseg" or "constseg", and the state a declaration sees, the active data-segment
// record and the active constant-segment record. The target control makes them; the optimizer
// hands the state of each data object on as a word; data generation and the back end's segment
// names read it.
#pragma once

#include <cstdint>
#include <string>

struct SegmentRecord {
  std::string name;
  // Set for a segment of constants.
  bool constant = false;
  uint16_t memoryAttribute = 0;
};

// Null members are inactive pragmas.
struct SegmentPragmaState {
  const SegmentRecord* dataseg = nullptr;
  const SegmentRecord* constseg = nullptr;

  // The state a word from the front end stands for (0: no pragma active).
  static const SegmentPragmaState* FromWord(uintptr_t word) {
    return reinterpret_cast<const SegmentPragmaState*>(word);
  }
  uintptr_t Word() const { return reinterpret_cast<uintptr_t>(this); }
};
