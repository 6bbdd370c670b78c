// A decoded trace buffer as the row store files it: one step per row (the row's
// code address and the cycles since the row before), and the rendering of a row's
// cells, which belongs to the kind of trace that made the fragment.
#pragma once

#include "driver/framework/DkLocation.h"

#include <cstdint>
#include <string>
#include <vector>

struct DbuTraceStep {
  // Marks a row without a code location in `delta`.
  static constexpr uint32_t kNoLocation = 0x80000000u;
  uint32_t address = 0;
  uint32_t delta = 0;

  uint32_t Cycles() const { return delta & ~kNoLocation; }
  bool HasLocation() const { return (delta & kNoLocation) == 0; }
};

class DbuTraceDataProviderFragment {
public:
  virtual ~DbuTraceDataProviderFragment() = default;
  virtual uint64_t GetRowCount() const = 0;
  // Row `row` of the fragment; `cells` and `noLocation` may be null.
  virtual bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) const = 0;

  // 1 when the fragment follows the one before it without a gap.
  int32_t continuation = 0;
  // Set by the store when it files the fragment.
  uint64_t firstRow = 0;
  std::vector<DbuTraceStep> steps;
  // The cycle count before the first row, the base of the first delta.
  uint64_t startCycles = 0;
};

// What the call tracker makes of a fragment's rows; the store keeps calls (0),
// interrupt entries (2) and resumptions after a return (4).
struct CallEvent {
  enum Kind : int16_t { Call = 0, Return = 1, InterruptEntry = 2, FunctionReached = 3, Resumption = 4 };
  uint64_t time = 0;
  uint32_t address = 0;
  int16_t depth = 0;
  int16_t kind = Call;
  int32_t rowIndex = 0;
};
