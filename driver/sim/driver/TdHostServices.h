// What the simulator's core and execution services ask of the debugger host, answered by
// the host: its kernel (locations, symbols, registers), the loaded device description, the
// framework's reports in the host's run mode, and the driver object's run state.
#pragma once

#include "driver/sim/core/TdKernelServices.h"
#include "driver/sim/driver/TduDriverServices.h"

class TduSimulator;

class TdHostKernelServices final : public TdKernelServices {
public:
  bool ResolveLocation(const TdLocation& location, TdResolvedLocation& resolved) override;
  bool FindSymbolLocation(const std::string& name, TdLocation& location) override;
  std::vector<TdSymbolCandidate> FindSymbolsByName(const std::string& name) override;
  bool IsDeviceFileLoaded() override;
  bool GetDeviceFileValue(const std::string& section, const std::string& key, std::string& value) override;
  bool GetResetEntry(uint32_t index, TdResetEntry& entry) override;
  bool GetInterruptDefinition(uint32_t index, std::string& text) override;
  bool LookupRegister(const std::string& name, TdInterruptRegister& reg) override;
  void ReportWarning(const std::string& text) override;
};

class TduHostDriverServices final : public TduDriverServices {
public:
  // The simulator is asked only from its DriverInitialise on.
  explicit TduHostDriverServices(TduSimulator& simulator) : simulator_(simulator) {}

  uint64_t GetCycleCounter() const override;
  bool IsTargetRunning() const override;
  bool IsCpuInHoldMode() const override;
  uint32_t GetPc() const override;
  void EndExecution(int result) override;
  void BeginExecution() override;
  void NotifyInterruptStateChanged() override;
  bool IsInteractiveMode() const override;
  // The interrupt windows are the GUI's; without them there is nothing to refresh.
  void RefreshInterruptWindows() override;
  void ReportWarning(const std::string& text) override;
  void PostMessageText(const std::string& text) override;
  [[noreturn]] void RaiseDriverError(int32_t severity, const std::string& text) override;
  void WriteStandardError(const std::string& text) override;
  bool IsDeviceFileLoaded() const override;
  std::string DeviceFileName() const override;
  bool ReadMemoryEntry(uint32_t index, TduDeviceMemoryEntry& entry) override;
  bool GetInterruptDefinition(uint32_t index, std::string& text) override;
  bool FindZoneByName(const std::string& name, uint32_t& zone) override;
  bool CollectDebugSegments(std::vector<TduSegmentGroup>& groups) override;
  std::vector<TduCallFrame> GetCallStack() override;
  void RunKernelHook(const std::string& name) override;

private:
  TduSimulator& simulator_;
};
