// The low-level operations behind the hardware drivers' entry table, in table order, and
// the library's own calls into the driver (the breakpoint operations the low-level break
// registry makes, sampling and profiling questions).
#pragma once

#include "driver/hardware/plugin/DpPlugin.h"
#include "driver/ui/breakpoints/DbpBreakTarget.h"

#include <cstdint>

class DpLowLevelDriver : public virtual DpPlugin, public DbpBreakTarget {
public:
  DpLowLevelDriver* GetLowLevelDriver() override { return this; }

  virtual int16_t DriverInit() = 0;
  virtual int16_t DriverSetup(int32_t count, const char* const* arguments) = 0;
  virtual int16_t DriverStartSession() = 0;
  virtual int16_t DriverStop() = 0;
  virtual int32_t DriverIsValidAccessKind(int32_t kind) = 0;
  virtual int16_t DriverSetLowLevelBreak(const DkLowLevelBreakRequest* record, intptr_t* handle) = 0;
  virtual int16_t DriverClearLowLevelBreak(intptr_t handle) = 0;
  virtual int16_t DriverMemoryRead(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t* status) = 0;
  virtual int16_t DriverMemoryWrite(const DkKernelLocation* at, int32_t count, const uint8_t* buffer,
                                    uint8_t* status) = 0;
  virtual int16_t DriverGetCycleCounter(uint32_t* words) = 0;
  virtual int64_t DriverGetClockFrequency(uint32_t* words) = 0;
  virtual int16_t DriverPrepareSession() = 0;
  virtual int16_t DriverLoadApplicationBegin(const char* fileName) = 0;
  virtual int16_t DriverCheckMemoryModels() = 0;
  virtual int16_t DriverLoadApplicationEnd(const DkKernelLocation* start) = 0;
  virtual int16_t DriverReset() = 0;
  virtual int16_t DriverGo(int32_t* hitCount) = 0;
  virtual int16_t DriverStep(int32_t* hitCount) = 0;
  virtual int16_t DriverGetLowLevelBreaks(int32_t count, intptr_t* handles) = 0;
  virtual int16_t DriverStopExecution() = 0;
  virtual int16_t DriverGetPc(DkKernelLocation* pc) = 0;
  virtual int16_t DriverSetPc(const DkKernelLocation* pc) = 0;
  virtual int16_t DriverSetOption(const char* name, int32_t word, char* output) = 0;
  virtual int32_t DriverMetaGetChannel(const char* name) = 0;
  virtual int16_t DriverMetaClear(int32_t channel) = 0;
  virtual int16_t DriverMetaEnable(int32_t channel, int32_t on) = 0;
  virtual int32_t DriverMetaIsEnabled(int32_t channel) = 0;
  virtual int16_t DriverMetaRead(int32_t channel, const DkKernelLocation* at, int32_t count, uint8_t* output) = 0;
  virtual int32_t DriverMetaQuery(int32_t channel) = 0;
  virtual int16_t DriverMetaGetValueA(int32_t channel) = 0;
  virtual int16_t DriverMetaGetValueB(int32_t channel) = 0;
  virtual int16_t DriverRegisterPsp(void* unit) = 0;
  virtual int16_t DriverUnregisterPsp(void* unit) = 0;
  // Slots 33 to 37 are the DbpBreakTarget operations the registry calls.
  virtual void DriverEnablePcSampling(int32_t on) = 0;
  virtual bool DriverIsProfilableFunction(int32_t symbol, const DkKernelLocation* at) = 0;
  virtual int16_t DriverGetUserBreakpointIds(int32_t count, int32_t* ids) = 0;
  virtual int32_t DriverCreateUserBreakpoint(const char* text) = 0;
  virtual int32_t DriverGetUserBreakpointText(int32_t id, int32_t size, char* buffer) = 0;
  virtual void DriverNoOp() = 0;
};
