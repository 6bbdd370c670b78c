// The break kinds the simulator places for a request, and the event by which its run loop
// tells the low-level break registry that the target met one.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>

enum TduBreakKind : uint32_t {
  TduBreakFetch = 0,
  TduBreakRead = 1,
  TduBreakWrite = 2,
  TduBreakReadWrite = 3,
  TduBreakReadImmediate = 4,
  TduBreakWriteImmediate = 5,
  TduBreakTraceStart = 6,
  TduBreakTraceStop = 7,
  TduBreakDataLogRead = 8,
  TduBreakDataLogWrite = 9,
  TduBreakDataLogReadWrite = 10,
};

// Immediate kinds are handed over in the middle of the access and never stop the run.
constexpr bool IsImmediateBreakKind(uint32_t kind) {
  return kind == TduBreakReadImmediate || kind == TduBreakWriteImmediate;
}

struct TduBreakEvent {
  TdLocation location;
  uint32_t kind = TduBreakFetch;
  uint64_t mask = 0;
};
