// A small simulator for the run loop's tests, wired as the simulator driver wires its parts:
// the CPU state and memory, the memory access object, breakpoint table, memory map, coverage,
// interrupt handler and decoder around one run loop, behind the driver base. It is also the
// simulator its peripheral units see (their events, hold mode, resets, interrupts and
// signals). A test may put a scripted CPU in place of the real one.
#pragma once

#include "driver/framework/DbuErrorException.h"
#include "driver/sim/core/TdDecoder.h"
#include "driver/sim/core/TdInterimAccessFeatures.h"
#include "driver/sim/core/TdInterruptFactory.h"
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"
#include "driver/sim/driver/TduCodeCoverage.h"
#include "driver/sim/driver/TduDataCoverage.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/driver/TduExecutor.h"
#include "driver/sim/driver/TduInterruptHandler.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

// The debugger's break collector: a batch with a hit stops when `stopOnHit`, and leaves a
// system break pending when `pendingOnHit`; with `stopAlways` every batch stops.
struct RunCollector : TduBreakCollector {
  void BeginBreakBatch() override {
    ++batches;
    hitsInBatch = 0;
  }
  void DispatchBreakEvent(const TduBreakEvent& e) override {
    ++hitsInBatch;
    hits.push_back(e.location.address);
  }
  int GetBreakVerdict() override { return stopAlways || (stopOnHit && hitsInBatch > 0) ? 2 : 0; }
  int GetPendingSystemBreaks() override { return pendingOnHit && hitsInBatch > 0 ? 1 : 0; }

  bool stopOnHit = true;
  bool pendingOnHit = false;
  bool stopAlways = false;
  int batches = 0;
  int hitsInBatch = 0;
  std::vector<uint64_t> hits;
};

// A CPU whose answers the test sets: the program counter, the fetch result, what an
// execution costs and answers, and the cycles the two per-step hooks add.
class ScriptedCpu : public TduState {
public:
  int16_t InitSession() override { return 0; }
  int16_t Reset() override {
    ++resets;
    return resetResult;
  }
  int16_t AttachTraceProvider(TdTraceAddressSet*) override { return 0; }
  int16_t ReadLocation(const TdLocation&, uint32_t, uint8_t*) override { return -1; }
  int16_t WriteLocation(const TdLocation&, uint32_t, const uint8_t*) override { return -1; }
  uint32_t GetPcValue() const override { return pc; }
  bool GetPcLocation(TdLocation& location) const override {
    location = {kTdMemoryZone, pc};
    return pcReadable;
  }
  void SetPc(uint32_t value) override { pc = value; }
  int16_t FetchShell(TduSimReadWrite*, const TdLocation& location, TdOpCode& record) override {
    return FetchInstruction(location, record);
  }
  int16_t FetchInstruction(const TdLocation&, TdOpCode& record) override {
    ++fetches;
    record.byteCount = 5;
    return fetchResult;
  }
  int16_t AfterStep(uint64_t& cycles) override {
    ++afterSteps;
    cycles += afterStepCycles;
    return afterStepResult;
  }
  int16_t AfterInterruptCheck(TdInterruptApi*, uint64_t& cycles, uint64_t) override {
    cycles += afterInterruptCycles;
    return 0;
  }
  // What DecodeAndExecute does with a scripted CPU.
  int16_t Execute(TdCycleRecord& record) {
    if (throwOnExecute)
      throw DbuErrorException(2);
    ++executions;
    record.cycles += executeCycles;
    if (setsLength)
      record.length = length;
    pc += length;
    return executeResult;
  }

  uint32_t pc = 0x8000;
  bool pcReadable = true;
  int16_t fetchResult = 0;
  int16_t executeResult = 0;
  uint64_t executeCycles = 2;
  uint32_t length = 1;
  bool setsLength = true;
  bool throwOnExecute = false;
  uint64_t afterStepCycles = 0;
  int16_t afterStepResult = 0;
  uint64_t afterInterruptCycles = 0;
  int16_t resetResult = 0;
  int resets = 0;
  int fetches = 0;
  int executions = 0;
  int afterSteps = 0;
};

class SimRig;

// The simulator as its peripheral units see it; a face of its own, since the unit
// interface and the driver base both name an operation RequestReset with other meanings.
class RigUnitHost final : public DpSimulatorApi {
public:
  explicit RigUnitHost(SimRig& rig) : rig_(rig) {}
  virtual ~RigUnitHost() = default;

  void RegisterUnit(DpPspUnitApi* unit) override;
  void UnregisterUnit(DpPspUnitApi* unit) override;
  DpPspUnitApi* FindUnit(const std::string& name) override;
  void RequestReset() override;
  void SetHoldMode(bool hold) override;
  bool MemoryRead(const DkKernelLocation&, uint32_t, uint32_t&) override { return false; }
  bool MemoryWrite(const DkKernelLocation&, uint32_t, uint32_t) override { return false; }
  uint64_t GetCycleCount() override;
  void SetIntercept(DpPspUnitApi*, const DkKernelLocation&, int32_t, uint32_t, uint32_t) override {}
  void ScheduleCycleEvent(DpPspUnitApi* unit, uint32_t data, uint64_t period, uint64_t due) override;
  void CancelCycleEvent(DpPspUnitApi* unit, uint32_t data) override;
  bool DefineInterrupt(const std::string& description, int32_t& index) override;
  bool ForceInterrupt(int32_t index) override;
  bool ClearInterruptRequest(int32_t) override { return false; }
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
  uint32_t AllocCommandId(const std::string&) override { return 0; }
  int32_t Reserved() override { return 0; }

private:
  SimRig& rig_;
};

class SimRig : public TduDriver, public TduExecutorParts {
public:
  // With `scripted`, the run loop drives the scripted CPU; the real one stays beside it.
  explicit SimRig(bool scripted = false);
  ~SimRig() override;

  // No data channels.
  int32_t GetChannel(const std::string&) override { return 0; }
  int16_t EnableChannel(int32_t, bool) override { return -1; }
  uint8_t IsChannelEnabled(int32_t) override { return 0; }
  int16_t ClearChannel(int32_t) override { return -1; }
  int16_t ReadChannel(int32_t, const TdLocation&, uint32_t, uint8_t*) override { return -1; }
  int32_t GetChannelKind(int32_t) override { return 0; }
  int16_t SaveChannelSession(int32_t) override { return -1; }
  int16_t RestoreChannelSession(int32_t) override { return -1; }

  // The driver's operations the tests reach.
  bool IsInterruptEntry(uint32_t) override { return false; }
  int16_t StartSimulation() override { return 0; }
  int16_t AddBreakpoint(const TduBreakRecord& record, uint64_t count) override {
    return static_cast<int16_t>(breakpoints.Add(record, count));
  }
  int16_t RemoveBreakpoint(const TduBreakRecord& record, uint64_t count) override {
    return static_cast<int16_t>(breakpoints.Remove(record, count));
  }
  int16_t DescribeBreakpoints(std::vector<TduBreakDescription>&) override { return 0; }
  bool SameBreakpoint(const TduBreakRecord& a, const TduBreakRecord& b) override {
    return a.kind == b.kind && a.location.zone == b.location.zone && a.location.address == b.location.address;
  }
  int16_t Reset() override { return static_cast<int16_t>(executor.Reset()); }
  int16_t Step(int32_t& pending) override { return executor.Step(pending); }
  int16_t Go(int32_t& pending) override { return executor.Run(pending); }
  int16_t RequestStop() override {
    executor.RequestStop();
    return 0;
  }
  int16_t GetPc(TdLocation& out) override {
    MakePcLocation(Cpu().GetPcValue(), out);
    return 0;
  }
  int16_t SetPc(const TdLocation& location) override {
    Cpu().SetPc(static_cast<uint32_t>(location.address));
    return 0;
  }
  int16_t WriteMemory(const TdLocation& location, uint32_t count, const uint8_t* source, uint8_t*) override {
    return state.WriteLocation(location, count, source);
  }
  int16_t ReadMemory(const TdLocation& location, uint32_t count, uint8_t* destination, uint8_t*) override {
    return state.ReadLocation(location, count, destination);
  }
  void RequestReset() override { executor.RequestFetchCheck(); }
  bool IsCpuInHoldMode() override { return executor.IsInHoldMode(); }
  void SetCycleCounter(uint64_t value) override { executor.SetCycleCounter(value); }
  uint64_t GetCycleCounter() override { return executor.GetCycleCounter(); }
  void ExecuteForceReset() override;
  TduInterruptApi* GetInterruptApi() override { return &handler; }
  void OnInterruptReturn(bool log) override { executor.NotifyInterruptReturn(log); }
  TduMemoryMapSim* GetMemoryMapSim() override { return &memoryMap; }
  DbuCodeCoverage* GetCodeCoverageApi() override { return &codeCoverage; }
  void OnExecutionEnded(int flag) override {
    Note("ended " + std::to_string(flag));
    if (onEnded)
      onEnded(flag);
  }
  void OnExecutionStarting() override { Note("starting"); }

  // The parts.
  TduState* GetCpuState() override { return &Cpu(); }
  TduSimReadWrite* GetSimReadWrite() override { return &readWrite; }
  TdOpCode* GetInstructionBuffer() override { return &buffer; }
  TduBreakpoint* GetBreakpoints() override { return &breakpoints; }
  int16_t DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) override;
  int16_t ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                       uint64_t& executed) override;

  // The simulator as its peripheral units see it.
  DpSimulatorApi& UnitHost() { return unitHost_; }

  // The real core's program: bytes placed as a download places them, and the reset.
  void Load(uint32_t address, const std::vector<uint8_t>& bytes);
  TduState& Cpu() { return scripted_ ? static_cast<TduState&>(scriptedCpu) : state; }
  // The driver's journal of execution marks, forced resets and unit reports; thread-safe, as
  // another thread's stop marks the target stopped.
  void Note(const std::string& line);
  std::vector<std::string> TakeJournal();

  FakeDriver services;
  RunCollector collector;
  TdStandaloneServices kernel;
  TdState state{kernel};
  ScriptedCpu scriptedCpu;
  TduBreakpoint breakpoints{services, collector, nullptr};
  TduMemoryMapSim memoryMap{services};
  TduCodeCoverage codeCoverage;
  TduDataCoverage dataCoverage{services};
  TdMissingDataLog dataLog;
  TdSimReadWrite readWrite;
  TdBasicInterruptFactory factory{kernel};
  TduInterruptHandler handler;
  TdDecoder decoder;
  TdOpCode buffer;
  TduExecutor executor;
  std::vector<DpPspUnitApi*> units;
  std::vector<std::string> interruptDescriptions;
  std::function<void(int)> onEnded;
  // The blocks the run loop handed the core.
  int blocks = 0;

private:
  RigUnitHost unitHost_{*this};
  bool scripted_;
  std::mutex journalLock_;
  std::vector<std::string> journal_;
};
