// The side effects of a simulated memory access, as faces of the components that own
// them: data breakpoints, the memory map's access checks, data coverage and the data log.
// Each tells whether its feature is on; the memory access object asks when a run starts
// (features change only while the target is stopped), and while none is on the executor
// takes the fast access path, which asks none of them.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>
#include <string>

class TdState;

class TdBreakpointChecks {
public:
  virtual ~TdBreakpointChecks() = default;
  // Whether any data breakpoint is set; a table that cannot tell says yes.
  virtual bool HasDataBreakpoints() const { return true; }
  // Dispatches the data breakpoints on the accessed bytes; `bits` is the access size.
  virtual void CheckReadAccess(const TdLocation& location, uint32_t bits) = 0;
  virtual void CheckWriteAccess(const TdLocation& location, uint32_t bits) = 0;
};

class TdMemoryMapChecks {
public:
  virtual ~TdMemoryMapChecks() = default;
  virtual bool IsEnabled() const = 0;
  // Reports a violation and returns its result; may end the step by throwing.
  virtual int16_t CheckRead(TdState& state, const TdLocation& location, uint32_t bytes) = 0;
  virtual int16_t CheckWrite(TdState& state, const TdLocation& location, uint32_t bytes) = 0;
};

class TdDataCoverageApi {
public:
  virtual ~TdDataCoverageApi() = default;
  virtual bool IsActive() const = 0;
  virtual void MarkRead(const TdLocation& location, uint32_t bytes) = 0;
  virtual void MarkWrite(const TdLocation& location, uint32_t bytes) = 0;
};

// A data-log record, fields in the data log channel's order.
struct TdDataLogRecord {
  uint64_t timeStamp = 0;
  uint32_t pc = 0;
  uint32_t value = 0;
  uint16_t addressOffset = 0;
  uint8_t slot = 0;
  uint8_t flags = 0;
};

// A data-log channel as the data log keeper registers it.
struct TdDataLogRequest {
  uint32_t addressSize = 0;
  uint64_t address = 0;
  uint32_t zone = 0;
  std::string locationText;
};

class TdDataLogApi {
public:
  virtual ~TdDataLogApi() = default;
  virtual void AddRecord(const TdDataLogRecord& record) = 0;
  // The slot index of the new channel.
  virtual int AddSlot(const TdDataLogRequest& request) = 0;
  // False when the slot is not in use.
  virtual bool RemoveSlot(int slot) = 0;
};
