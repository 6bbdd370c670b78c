// The instruction-set simulator's driver object over the driver base: it makes and owns the
// simulator's parts (CPU state, memory access object, interrupt factory and handler,
// breakpoint table, memory map, coverage) in one fixed order, hands them to its run loop,
// routes the driver's operations to them, and offers peripheral units the simulator through
// a face of their own. The concrete simulator supplies the core: its CPU state, memory access
// object, interrupt factory and decode-and-execute step.
#pragma once

#include "driver/framework/peripheral/PeripheralInterceptor.h"
#include "driver/sim/core/TdAccessFeatures.h"
#include "driver/sim/driver/DbuPowerTargetApi.h"
#include "driver/sim/driver/TduDataLogFeed.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/driver/TduExecutor.h"
#include "driver/sim/driver/TduMemoryRange.h"
#include "driver/sim/psp/unit/DpPspUnit.h"
#include "driver/ui/timeline/DbuTimelineWindow.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class TdState;
class DbpLowLevelBreaks;
class TduCodeCoverage;
class TduInterrupt;
class TduInterruptFactory;
class TduInterruptHandler;
class PspConfiguration;

class TduSimulator;

// The simulator as peripheral units see it. A face of its own, as the unit interface and the
// driver base both name an operation RequestReset, with other meanings.
class TduSimulatorUnitHost final : public DpSimulatorApi {
public:
  explicit TduSimulatorUnitHost(TduSimulator& simulator) : simulator_(simulator) {}
  virtual ~TduSimulatorUnitHost() = default;

  void RegisterUnit(DpPspUnitApi* unit) override;
  void UnregisterUnit(DpPspUnitApi* unit) override;
  DpPspUnitApi* FindUnit(const std::string& name) override;
  void RequestReset() override;
  void SetHoldMode(bool hold) override;
  bool MemoryRead(const DkKernelLocation&, uint32_t, uint32_t&) override { return false; }
  bool MemoryWrite(const DkKernelLocation&, uint32_t, uint32_t) override { return false; }
  uint64_t GetCycleCount() override;
  void SetIntercept(DpPspUnitApi* unit, const DkKernelLocation& location, int32_t kind, uint32_t sizeInBits,
                    uint32_t readMask) override;
  void ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) override;
  void CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) override;
  bool DefineInterrupt(const std::string& description, int32_t& index) override;
  bool ForceInterrupt(int32_t index) override;
  bool ClearInterruptRequest(int32_t index) override;
  bool RaiseException(uint32_t) override { return false; }
  void RegisterOutput(DpPspUnitApi* unit, int32_t index, const std::string& name) override;
  void UnregisterOutput(DpPspUnitApi*, int32_t) override {}
  void RegisterInput(DpPspInputConsumer* consumer, int32_t index, const std::string& name) override;
  void UnregisterInput(DpPspInputConsumer*, int32_t) override {}
  DpPspUnitApi* FindOutput(DpPspUnitApi* unit, const std::string& name, int32_t& index) override;
  DpPspInputConsumer* FindInput(DpPspInputConsumer* consumer, const std::string& name, int32_t& index) override;
  void SetOutput(DpPspUnitApi* unit, int32_t index, uint32_t value) override;
  void InjectInput(DpPspInputConsumer* consumer, int32_t index, uint32_t value) override;
  void Connect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer, int32_t inputIndex,
               uint32_t mask) override;
  void Disconnect(DpPspUnitApi* unit, int32_t outputIndex, DpPspInputConsumer* consumer,
                  int32_t inputIndex) override;
  void StopRequest(DpPspUnitApi* unit, const std::string& reason) override;
  void Report(DpPspUnitApi* unit, int32_t severity, const std::string& text) override;
  uint32_t AllocCommandId(const std::string& name) override;
  int32_t Reserved() override { return 0; }

private:
  TduSimulator& simulator_;
};

class TduSimulator : public TduDriver, public TduExecutorParts, public DbuPowerTargetApi {
public:
  // `services` is what the components see of the driver, `registry` the low-level break
  // registry, `buffer` the concrete simulator's instruction buffer.
  TduSimulator(TduDriverServices& services, DbpLowLevelBreaks& registry, TdOpCode* buffer,
               StimuliLog::PathExpander expandPath);
  ~TduSimulator() override;

  // The timeline's stripe kinds the simulator enables.
  static constexpr DbuTimelineStripes kTimelineStripes{true, true, true, false, false};

  // The data channels: 100 code coverage, 101 data coverage, 102 instruction profiling.
  int32_t GetChannel(const std::string& name) override;
  int16_t EnableChannel(int32_t id, bool on) override;
  uint8_t IsChannelEnabled(int32_t id) override;
  int16_t ClearChannel(int32_t id) override;
  int16_t ReadChannel(int32_t id, const TdLocation& location, uint32_t count, uint8_t* buffer) override;
  int32_t GetChannelKind(int32_t id) override;
  int16_t SaveChannelSession(int32_t id) override;
  int16_t RestoreChannelSession(int32_t id) override;

  // The driver's operations.
  void UsePeripheralSimulation(bool on) override;
  void SetPeripheralSimulationConfig(const std::string& file) override { peripheralConfig_ = file; }
  void LogPeripheralSimulation(const std::string& file) override;
  void PlaybackPeripheralStimuli(const std::string& file) override;
  void SetCycleCounter(uint64_t value) override { executor_.SetCycleCounter(value); }
  uint64_t GetCycleCounter() override { return executor_.GetCycleCounter(); }
  void RequestReset() override { executor_.RequestFetchCheck(); }
  bool IsCpuInHoldMode() override { return executor_.IsInHoldMode(); }
  void ExecuteForceReset() override;
  void GetAllInterrupts(std::vector<IdText>& list) override;
  void SendInterruptLogs(bool on) override;
  void SendDataLogs(bool on) override;
  // A simulator has no power log to feed.
  void SendPowerLogs(bool) override {}
  TduInterruptApi* GetInterruptApi() override;
  void OnInterruptReturn(bool log) override { executor_.NotifyInterruptReturn(log); }
  TduMemoryMapSim* GetMemoryMapSim() override { return memoryMap_; }
  DbuMemoryMapApi* GetDbuMemoryMapApi() override;
  void SetMemoryMapPersistence(bool on) override { memoryMapPersistence_ = on; }
  DbuCodeCoverage* GetCodeCoverageApi() override;
  TduDataCoverage* GetDataCoverageApi() override { return dataCoverage_.get(); }
  int16_t RegisterPsp(DpPspUnitProvider* provider) override;
  int16_t UnregisterPsp(DpPspUnitProvider*) override { return 0; }
  int16_t StartSimulation() override;
  int16_t StopSimulation() override;
  int16_t AddBreakpoint(const TduBreakRecord& record, uint64_t count) override;
  int16_t RemoveBreakpoint(const TduBreakRecord& record, uint64_t count) override;
  int16_t DescribeBreakpoints(std::vector<TduBreakDescription>& list) override;
  bool SameBreakpoint(const TduBreakRecord& a, const TduBreakRecord& b) override;
  void CreateComponents() override;
  void ParseOptions(int32_t last, const char* const* arguments, int32_t& index) override;
  void OnEvent10() override;
  void OnEvent6() override { OnEvent6Hook(); }
  void OnEvent7() override;
  void OnEvent11() override;
  void OnEvent1() override { OnEvent1Hook(); }
  void OnEvent0() override;
  void OnEvent3() override { OnEvent3Hook(); }
  void OnOtherEvent(uint8_t event) override { OnOtherEventHook(event); }
  int16_t Reset() override;
  int16_t Step(int32_t& pending) override;
  int16_t Go(int32_t& pending) override;
  int16_t RequestStop() override;
  int16_t GetPc(TdLocation& out) override;
  int16_t SetPc(const TdLocation& location) override;
  int16_t WriteMemory(const TdLocation& location, uint32_t count, const uint8_t* source, uint8_t* status) override;
  int16_t ReadMemory(const TdLocation& location, uint32_t count, uint8_t* destination, uint8_t* status) override;

  // The simulated power probes: three fixed ones, and no power hardware behind them.
  bool GetProbeInfo(uint32_t index, DbuPowerProbeInfo& info) override;
  bool HasPowerHardware() override { return false; }
  bool SimulatesPower() override { return true; }
  bool IsPowerLogPaused() override { return false; }
  uint32_t PendingPowerSamples() override { return 0; }
  uint32_t PowerSamplePeriod(uint32_t, uint32_t) override { return 200; }
  bool SetPowerProbeMode(uint32_t, uint32_t) override { return false; }

  // The run loop's parts.
  TdOpCode* GetInstructionBuffer() override { return buffer_; }
  TduBreakpoint* GetBreakpoints() override { return breakpoints_.get(); }

  // The concrete simulator's part of the kernel's events.
  virtual void OnEvent10Hook() {}
  virtual void OnEvent6Hook() {}
  virtual void OnEvent7Hook() {}
  virtual void OnEvent11Hook() {}
  virtual void OnEvent1Hook() {}
  virtual void OnEvent0Hook() {}
  virtual void OnEvent3Hook() {}
  virtual void OnOtherEventHook(uint8_t) {}
  // The device's own register areas, which the memory map always allows.
  virtual void AddSfrAreas(std::vector<TduMemoryRange>&) {}
  // Channels the simulator does not know; the concrete simulator may add its own.
  virtual int32_t GetChannelExtra(const std::string&) { return 0; }
  virtual int16_t EnableChannelExtra(int32_t, bool) { return -1; }
  virtual uint8_t IsChannelEnabledExtra(int32_t) { return 0; }
  virtual int16_t ClearChannelExtra(int32_t) { return -1; }
  virtual int16_t ReadChannelExtra(int32_t, const TdLocation&, uint32_t, uint8_t*) { return -1; }
  virtual int32_t GetChannelKindExtra(int32_t) { return 0; }
  virtual int16_t SaveChannelSessionExtra(int32_t) { return -1; }
  virtual int16_t RestoreChannelSessionExtra(int32_t) { return -1; }
  virtual void OnReset(uint32_t) {}
  virtual int16_t OnStartSimulation() { return 0; }

  DpSimulatorApi& UnitHost() { return unitHost_; }
  TduExecutor& Executor() { return executor_; }
  TduInterruptHandler* InterruptHandler() { return interruptHandler_.get(); }
  bool ComponentsCreated() const { return componentsCreated_; }
  bool PeripheralSimulation() const { return peripheralSimulation_; }
  const std::string& PeripheralConfig() const { return peripheralConfig_; }
  // The peripheral system this driver sets up: the module's own unless a test gives another.
  void UsePspConfiguration(PspConfiguration& configuration) { psp_ = &configuration; }

protected:
  // The concrete simulator's core.
  virtual std::unique_ptr<TdState> CreateState() = 0;
  virtual std::unique_ptr<TduSimReadWrite> CreateReadWrite() = 0;
  virtual std::unique_ptr<TduInterruptFactory> CreateInterruptFactory() = 0;
  virtual std::unique_ptr<TduBreakpoint> CreateBreakpoints();
  virtual std::unique_ptr<TduMemoryMapSim> CreateMemoryMap();
  virtual std::unique_ptr<TduCodeCoverage> CreateCodeCoverage();
  virtual std::unique_ptr<TduDataCoverage> CreateDataCoverage();
  virtual std::unique_ptr<TduInterruptHandler> CreateInterruptHandler();

  TdState* State() { return state_.get(); }
  TduSimReadWrite* ReadWrite() { return readWrite_.get(); }
  TduDriverServices& Services() { return services_; }

private:
  friend class TduSimulatorUnitHost;

  // An interrupt a unit defined: its description, and the source last forced from it. The
  // handler lets a forced source go once it returned, so each force makes a fresh one.
  struct UnitInterrupt {
    std::string description;
    std::shared_ptr<TduInterrupt> lastForced;
  };
  using BreakKey = std::tuple<uint32_t, uint64_t, uint32_t>;
  static BreakKey KeyOf(const TduBreakRecord& record) {
    return {record.location.zone, record.location.address, record.kind};
  }
  int16_t AddDataLogBreak(const TduBreakRecord& record, bool add);
  // Tells the trace provider how a step or run ended; the run's result.
  int16_t RunEnded(int16_t result);
  // A unit as the intercept tables see it, made on the unit's first intercept.
  PeripheralInterceptClient* InterceptClientOf(DpPspUnitApi* unit);

  TduDriverServices& services_;
  DbpLowLevelBreaks& registry_;
  TdOpCode* buffer_;
  TduExecutor executor_;
  std::unique_ptr<TdState> state_;
  std::unique_ptr<TduSimReadWrite> readWrite_;
  std::unique_ptr<TduInterruptFactory> interruptFactory_;
  std::unique_ptr<TduBreakpoint> breakpoints_;
  // Owned by the driver base once made.
  TduMemoryMapSim* memoryMap_ = nullptr;
  std::unique_ptr<TduCodeCoverage> codeCoverage_;
  std::unique_ptr<TduDataCoverage> dataCoverage_;
  std::unique_ptr<TduInterruptHandler> interruptHandler_;
  // Feeds the data log keeper from the core's data-log slots.
  TduDataLogFeed dataLog_;
  uint32_t resetArgument_ = 0;
  std::vector<DpPspUnitApi*> units_;
  PspConfiguration* psp_;
  // Debugger accesses of the registers units intercept; on with peripheral simulation.
  PeripheralInterceptor intercepts_;
  std::map<DpPspUnitApi*, std::unique_ptr<PeripheralInterceptClient>> interceptClients_;
  std::vector<UnitInterrupt> unitInterrupts_;
  std::string peripheralConfig_;
  bool componentsCreated_ = false;
  bool memoryMapPersistence_ = false;
  bool peripheralSimulation_ = false;
  bool dataCoverageWrite_ = false;
  // The breakpoints the debugger set, with how often each was set.
  std::map<BreakKey, uint32_t> breakRecords_;
  uint32_t traceStartCount_ = 0;
  // The options with a single use seen so far by this driver object.
  struct SeenOptions {
    bool peripheralSimulation = false;
    bool peripheralConfig = false;
    bool peripheralLog = false;
    bool peripheralStimuli = false;
  } seenOptions_;
  TduSimulatorUnitHost unitHost_{*this};
};
