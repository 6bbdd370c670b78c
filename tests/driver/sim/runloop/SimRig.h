// The simulator driver object for the run loop's tests, with the break collector, a CPU whose
// answers the test sets, and the journal the tests read.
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
#include "driver/sim/driver/TduSimulator.h"
#include "driver/sim/psp/config/PspConfiguration.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <string>
#include <vector>

// The low-level break registry: a stop with a hit stops when `stopOnHit`, and leaves a
// system break hit when `pendingOnHit`; with `stopAlways` every stop stops.
struct RunCollector : DbpLowLevelBreaks {
  void ResetForStop() override {
    ++batches;
    hitsInBatch = 0;
    ResetStopState();
    if (stopAlways)
      RaiseVerdict(Dbp::kStop);
  }
  void DispatchBreak(const TduBreakEvent& e) override {
    if (++hitsInBatch == 1 && pendingOnHit)
      RecordSystemBreakHit(1);
    if (stopOnHit)
      RaiseVerdict(Dbp::kStop);
    hits.push_back(e.location.address);
  }
  int16_t AddSystemBreak(const BpRequest&, intptr_t&) override { return -1; }
  int16_t RemoveSystemBreak(intptr_t) override { return -1; }
  int16_t DescribePhysicalBreakpoints(std::vector<DbpUsageItem>&) override { return -1; }
  void Clear() override {}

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

// The simulator driver object over the real core, as the concrete simulator makes it, for the
// run loop's tests: its parts are made when the rig is, reachable by name, and its peripheral
// units see the driver's own unit face. A test may have the run loop drive a scripted CPU in
// place of the real one, which stays beside it.
class SimRig : public TduSimulator {
public:
  explicit SimRig(bool scripted = false);
  ~SimRig() override;

  bool IsInterruptEntry(uint32_t) override { return false; }
  TduState* GetCpuState() override { return &Cpu(); }
  TduSimReadWrite* GetSimReadWrite() override { return ReadWrite(); }
  int16_t DecodeAndExecute(TdOpCode& fetched, TdCycleRecord& record) override;
  int16_t ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                       uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) override;
  void ExecuteForceReset() override;
  void OnExecutionEnded(int flag) override {
    Note("ended " + std::to_string(flag));
    if (onEnded)
      onEnded(flag);
  }
  void OnExecutionStarting() override { Note("starting"); }

  // The real core's program: bytes placed as a download places them, and the reset.
  void Load(uint32_t address, const std::vector<uint8_t>& bytes);
  TduState& Cpu() { return scripted_ ? static_cast<TduState&>(scriptedCpu) : *State(); }
  // The driver's journal of execution marks and forced resets; thread-safe, as another
  // thread's stop marks the target stopped.
  void Note(const std::string& line);
  std::vector<std::string> TakeJournal();

  FakeDriver services;
  RunCollector collector;
  TdStandaloneServices kernel;
  ScriptedCpu scriptedCpu;
  TdDecoder decoder;
  TdOpCode buffer;
  std::function<void(int)> onEnded;
  // The blocks the run loop handed the core.
  int blocks = 0;

protected:
  std::unique_ptr<TdState> CreateState() override { return std::make_unique<TdState>(kernel); }
  std::unique_ptr<TduSimReadWrite> CreateReadWrite() override { return std::make_unique<TdSimReadWrite>(); }
  std::unique_ptr<TduInterruptFactory> CreateInterruptFactory() override;
  std::unique_ptr<TduCodeCoverage> CreateCodeCoverage() override;

private:
  // Makes the parts as the driver does, with the fetch breakpoints the tests set.
  bool MakeParts();

  bool scripted_;
  // The rig's own peripheral system: units registered with one rig stay out of the next.
  PspConfiguration psp_;
  TduInterruptFactory* madeFactory_ = nullptr;
  TduCodeCoverage* madeCoverage_ = nullptr;
  // Made before the names below are bound to the parts.
  bool made_;

public:
  TduExecutor& executor;
  TdState& state;
  TduSimReadWrite& readWrite;
  TduInterruptFactory& factory;
  TduInterruptHandler& handler;
  TduBreakpoint& breakpoints;
  TduMemoryMapSim& memoryMap;
  TduCodeCoverage& codeCoverage;

private:
  std::mutex journalLock_;
  std::vector<std::string> journal_;
};
