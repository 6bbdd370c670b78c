// What the unwinder of the runtime library needs of a call that an exception may pass: how
// far the caller's CFA (its caller's SP before the call to it) lies above SP after the call,
// and the frame around it: the bytes of its own return address, how far the CFA lies above SP
// in the function's body (where a landing starts) and which virtual register byte each cell
// below the return address holds, as the prologue saved them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct TaExceptionFrame {
  // A cell that holds no virtual register byte: a machine register the prologue saved.
  static constexpr uint8_t kNotRestored = 0xFF;

  uint8_t returnBytes = 2;
  uint16_t bodyDepth = 0;
  // From the cell just below the return address downwards; ?b0 is 0.
  std::vector<uint8_t> savedCells;
};

struct TaExceptionSite {
  std::shared_ptr<const TaExceptionFrame> frame;
  uint16_t depth = 0;
};
