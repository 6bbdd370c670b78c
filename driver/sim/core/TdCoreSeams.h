// The narrow faces of the driver's other components that the core calls: the interrupt
// handler told of interrupt returns, and the trace provider whose address set a reset
// empties. Their owners implement them.
#pragma once

#include <cstdint>

class TdInterruptApi {
public:
  virtual ~TdInterruptApi() = default;
  // The running interrupt returned at `cycle`; `log` asks for an interrupt-log record.
  virtual void ReturnFromInterrupt(uint64_t cycle, bool log) = 0;
};

class TdTraceAddressSet {
public:
  virtual ~TdTraceAddressSet() = default;
  virtual void ClearAddresses() = 0;
};
