// The simulator as a peripheral unit sees it. Plug-ins are built against this interface, so
// the order and the argument lists of its operations are a binary contract and stay fixed.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <string>

class DpPspUnitApi;
class DpPspInputConsumer;

class DpSimulatorApi {
public:
  virtual void RegisterUnit(DpPspUnitApi* unit) = 0;
  virtual void UnregisterUnit(DpPspUnitApi* unit) = 0;
  virtual DpPspUnitApi* FindUnit(const std::string& name) = 0;
  virtual void RequestReset() = 0;
  virtual void SetHoldMode(bool hold) = 0;
  virtual bool MemoryRead(const DkKernelLocation& location, uint32_t size, uint32_t& value) = 0;
  virtual bool MemoryWrite(const DkKernelLocation& location, uint32_t size, uint32_t value) = 0;
  virtual uint64_t GetCycleCount() = 0;
  // kind: 0 read, 1 write, 2 both.
  virtual void SetIntercept(DpPspUnitApi* unit, const DkKernelLocation& location, int32_t kind,
                            uint32_t sizeInBits, uint32_t readMask) = 0;
  virtual void ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) = 0;
  virtual void CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) = 0;
  virtual bool DefineInterrupt(const std::string& description, int32_t& index) = 0;
  virtual bool ForceInterrupt(int32_t index) = 0;
  virtual bool ClearInterruptRequest(int32_t index) = 0;
  virtual bool RaiseException(uint32_t code) = 0;
  virtual void RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) = 0;
  virtual void UnregisterOutput(DpPspUnitApi* unit, int32_t index) = 0;
  virtual void RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) = 0;
  virtual void UnregisterInput(DpPspInputConsumer* consumer, int32_t index) = 0;
  virtual DpPspUnitApi* FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) = 0;
  virtual DpPspInputConsumer* FindInput(DpPspInputConsumer* consumer, const std::string& name,
                                        int32_t& index) = 0;
  virtual void SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value) = 0;
  virtual void InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value) = 0;
  virtual void Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                       int32_t inputIndex, uint32_t mask) = 0;
  virtual void Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                          int32_t inputIndex) = 0;
  virtual void StopRequest(DpPspUnitApi* unit, const std::string& reason) = 0;
  // severity: 0 log, 1 warning, 2 warning that stops the run, 3 fatal.
  virtual void Report(DpPspUnitApi* unit, int32_t severity, const std::string& text) = 0;
  virtual uint32_t AllocCommandId(const std::string& name) = 0;
  virtual int32_t Reserved() = 0;

protected:
  // Not virtual: a slot here would shift the table plug-ins were built against.
  ~DpSimulatorApi() = default;
};
