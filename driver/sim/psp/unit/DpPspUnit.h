// The classes a peripheral unit is built on: the unit as the simulator sees it, the input
// side that receives signal values, and the common base whose defaults report a callback
// the unit asked for but did not implement. Plug-ins are built against these classes, so the
// order of the virtual operations is fixed.
#pragma once

#include "driver/sim/psp/unit/DpSimulatorApi.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class PxXmlNode;
class DpPspUnit;

class DpPspUnitApi {
public:
  virtual ~DpPspUnitApi() = default;
  virtual std::string GetName() const = 0;
  virtual std::string GetDisplayName() const = 0;
  virtual void Attach(DpSimulatorApi* simulator) = 0;
  virtual bool Configure(const PxXmlNode& privateData) = 0;
  virtual bool ConfigureDefault() = 0;
  virtual void Reset() = 0;
  virtual void ResetAtCycle(uint64_t cycle) = 0;
  virtual void InterceptedRead(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                               uint32_t& value) = 0;
  virtual void InterceptedWrite(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                                uint32_t value) = 0;
  virtual void DebuggerRead(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                            uint32_t& value) = 0;
  virtual void DebuggerWrite(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                             uint32_t value) = 0;
  virtual void HandleCycleEvent(uint64_t cycle, uint32_t data) = 0;
  virtual DpPspUnit* GetPspUnit() = 0;
  virtual bool IsLogSilent() const { return false; }
  virtual void SetId(int32_t id) { id_ = id; }
  virtual int32_t GetId() const { return id_; }
  virtual std::string GetOutputName(int32_t index) const = 0;
  virtual std::string GetInputName(int32_t index) const = 0;
  virtual std::size_t GetInputNames(std::list<std::string>& names) const = 0;
  virtual std::size_t GetOutputNames(std::list<std::string>& names) const = 0;
  virtual int32_t Reserved() { return 0; }

private:
  int32_t id_ = -1;
};

class DpPspInputConsumer {
public:
  virtual ~DpPspInputConsumer() = default;
  virtual void HandleInput(int32_t index, uint32_t value) = 0;
  virtual DpPspUnit* GetUnit() { return nullptr; }
};

class DpPspUnit : public DpPspUnitApi, public DpPspInputConsumer {
public:
  ~DpPspUnit() override = default;
  void Attach(DpSimulatorApi* simulator) override;
  bool Configure(const PxXmlNode& privateData) override;
  bool ConfigureDefault() override { return true; }
  void Reset() override { ResetAtCycle(0); }
  void InterceptedRead(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                       uint32_t& value) override;
  void InterceptedWrite(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                        uint32_t value) override;
  void DebuggerRead(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                    uint32_t& value) override;
  void DebuggerWrite(uint64_t cycle, const DkKernelLocation& location, uint32_t size,
                     uint32_t value) override;
  void HandleCycleEvent(uint64_t cycle, uint32_t data) override;
  DpPspUnit* GetPspUnit() override { return this; }
  std::string GetOutputName(int32_t index) const override;
  std::string GetInputName(int32_t index) const override;
  std::size_t GetInputNames(std::list<std::string>& names) const override;
  std::size_t GetOutputNames(std::list<std::string>& names) const override;
  virtual void GetOutputValue(int32_t index, uint32_t& value) const;
  virtual void RegisterPorts() {}
  virtual bool ReadData(uint32_t dataId, uint32_t& value);
  virtual bool WriteData(uint32_t dataId, uint32_t value);

  void HandleInput(int32_t index, uint32_t value) override;
  DpPspUnit* GetUnit() override { return this; }

  // For plug-in code: each forwards to the simulator this unit is attached to.
  void SetReadIntercept(const DkKernelLocation& location, uint32_t sizeInBits, uint32_t readMask);
  void SetWriteIntercept(const DkKernelLocation& location, uint32_t sizeInBits);
  void SetReadWriteIntercept(const DkKernelLocation& location, uint32_t sizeInBits, uint32_t readMask);
  void ScheduleEventAfter(uint32_t data, uint64_t delay);
  void ScheduleEventAt(uint32_t data, uint64_t cycle);
  void SchedulePeriodicEvent(uint32_t data, uint64_t period, uint64_t firstDue);
  void CancelEvent(uint32_t data);
  void RequestReset();
  uint64_t GetCycleCount();
  bool RaiseException(uint32_t code);
  void RegisterOutput(int32_t index, const std::string& name);
  void RegisterInput(int32_t index, const std::string& name);
  void UnregisterOutput(int32_t index);
  void UnregisterInput(int32_t index);
  void SetOutput(int32_t index, uint32_t value);
  DpPspUnit* FindOutputOwner(DpPspUnit* unit, const std::string& name, int32_t& index);
  DpPspUnit* FindInputOwner(DpPspUnit* unit, const std::string& name, int32_t& index);
  void StopExecution(const std::string& reason);
  void ReportInfo(const std::string& text);
  void ReportWarn(const std::string& text);
  void ReportError(const std::string& text);
  void ReportFatal(const std::string& text);
  static DpPspUnit* FindUnit(const std::string& name);

protected:
  DpSimulatorApi* Simulator() const;

private:
  void ReportMissingOverride(const std::string& what, const std::string& operation);

  DpSimulatorApi* simulator_ = nullptr;
  std::vector<uint32_t> outputValues_;
  std::vector<std::string> outputNames_;
  std::vector<std::string> inputNames_;
};

std::string SpacesToUnderscores(const std::string& text);

// The simulator the plug-in module's provider was attached to; null before and after.
DpSimulatorApi* DpModuleSimulator();
void DpSetModuleSimulator(DpSimulatorApi* simulator);
