// The on-chip debug module of the stand-in target: a control value (CR) that selects one
// break condition, and the two comparator values BK1 and BK2. Fetch conditions are tested
// before each instruction, data conditions on the instruction's accesses; a data break
// stops the target after the accessing instruction. It also hands every data access to
// the profiling counters while they collect.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"

#include <cstdint>
#include <functional>
#include <string>

class TdState;

namespace vendordebug {

class VdComparator final : public TdBreakpointChecks {
public:
  // The core's state, which the value conditions read; given before the first access.
  void Bind(TdState& state) { state_ = &state; }

  // False for a control value that selects no condition; 0 switches the module off.
  bool SetControl(uint32_t control);
  void SetBk1(uint64_t value) { bk1_ = value; }
  void SetBk2(uint64_t value) { bk2_ = value; }
  uint32_t Control() const { return control_; }

  // Called before each instruction, with the registers as they are then: true when a
  // fetch condition breaks on the instruction at PC.
  bool CheckFetch(uint32_t pc);
  // A data condition that held during the last instruction; cleared by the call.
  bool TakeDataBreak();
  // The status text of the last break.
  const std::string& BreakText() const { return breakText_; }

  void SetAccessObserver(std::function<void(uint64_t address, uint32_t bytes, bool read)> observer) {
    observer_ = std::move(observer);
  }

  bool HasDataBreakpoints() const override;
  void CheckReadAccess(const TdLocation& location, uint32_t bits) override { Access(location, bits, true); }
  void CheckWriteAccess(const TdLocation& location, uint32_t bits) override { Access(location, bits, false); }

private:
  void Access(const TdLocation& location, uint32_t bits, bool read);
  bool DataMatches(uint64_t first, uint64_t last, bool read) const;
  bool StackWriteMatches(uint64_t first, uint64_t last, bool read) const;
  void Break(const char* text);

  TdState* state_ = nullptr;
  uint32_t control_ = 0;
  int kind_ = 0;  // the condition: 1 to 22, 0 none
  uint64_t bk1_ = 0;
  uint64_t bk2_ = 0;
  bool dataBreak_ = false;
  uint32_t previousFetch_ = ~0u;
  uint16_t spBefore_ = 0;
  std::string breakText_;
  std::function<void(uint64_t, uint32_t, bool)> observer_;
};

}  // namespace vendordebug
