// The CPU state as the run loop and the driver see it: session start, reset, location
// access, the program counter, the instruction fetch and the per-step hooks.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>

class TdInterruptApi;
class TdTraceAddressSet;
class TduSimReadWrite;
struct TdOpCode;

class TduState {
public:
  virtual ~TduState() = default;

  virtual int16_t InitSession() = 0;
  virtual int16_t Reset() = 0;
  virtual int16_t AttachTraceProvider(TdTraceAddressSet* provider) = 0;
  // Memory or register location access; values are most significant byte first.
  virtual int16_t ReadLocation(const TdLocation& location, uint32_t count, uint8_t* buffer) = 0;
  virtual int16_t WriteLocation(const TdLocation& location, uint32_t count, const uint8_t* buffer) = 0;
  virtual uint32_t GetPcValue() const = 0;
  virtual bool GetPcLocation(TdLocation& location) const = 0;
  virtual void SetPc(uint32_t value) = 0;
  // The run loop's fetch; the memory access object is there for cores that fetch through it.
  virtual int16_t FetchShell(TduSimReadWrite* readWrite, const TdLocation& location, TdOpCode& record) = 0;
  virtual int16_t FetchInstruction(const TdLocation& location, TdOpCode& record) = 0;
  // Called by the run loop after each instruction; may advance the cycle counter.
  virtual int16_t AfterStep(uint64_t& cycles) = 0;
  // Called by the run loop after the interrupt check.
  virtual int16_t AfterInterruptCheck(TdInterruptApi* interrupts, uint64_t& cycles, uint64_t lastService) = 0;
  // True when the two hooks above do nothing, so that a run may execute instructions in
  // blocks and call them after a block's last instruction only.
  virtual bool StepHooksAreEmpty() const { return false; }
};
