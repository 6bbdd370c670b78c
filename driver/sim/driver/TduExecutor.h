// The simulator's run loop: one step fetches and executes the instruction at the program
// counter and then lets everything that lives in simulated time have its turn (cycle
// events and signals of the peripheral units, the interrupt handler, the instruction trace,
// fetch breakpoints at the next program counter); a run repeats steps until a breakpoint,
// an error or a stop request. While a peripheral unit holds the CPU, a step advances time
// cycle by cycle without executing. It owns the cycle counter, the units' event queue and
// the stimuli hub.
//
// Everything here runs on the thread that steps or runs, except RequestStop, which another
// thread may call during a run: it only raises an atomic flag that the run reads before
// every step.
#pragma once

#include "driver/sim/core/TdCycleRecord.h"
#include "driver/sim/core/TdLocation.h"
#include "driver/sim/driver/TduCycleEventQueue.h"
#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/StimuliLog.h"

#include <atomic>
#include <cstdint>
#include <memory>

class DbuCodeCoverage;
class DbuSimpleTraceDataProvider;
class TduBreakpoint;
class TduDriver;
class TduInterruptApi;
class TduMemoryMapSim;
class TduSimReadWrite;
class TduState;
struct TdOpCode;

// What the run loop takes from the simulator driver object besides its driver base: the
// parts the simulator made and its decode-and-execute step.
class TduExecutorParts {
public:
  virtual TduState* GetCpuState() = 0;
  virtual TduSimReadWrite* GetSimReadWrite() = 0;
  virtual TdOpCode* GetInstructionBuffer() = 0;
  virtual TduBreakpoint* GetBreakpoints() = 0;
  // Decodes the fetched instruction and executes it; 0, or the execution's error code.
  virtual int16_t DecodeAndExecute(TdOpCode& buffer, TdCycleRecord& record) = 0;

protected:
  ~TduExecutorParts() = default;
};

// Step results besides 0 and the error codes passed up from fetch, execution and CPU hooks.
constexpr int16_t kTduStepStop = 2;
// A fetch breakpoint check refused the program counter, or the program counter is unreadable.
constexpr int16_t kTduStepRefused = static_cast<int16_t>(0xFFFF);
// The CPU state's fetch answer for "no instruction this step".
constexpr int16_t kTduFetchNothing = 100;
// What the executor finds in the length field when an execution did not set it.
constexpr uint32_t kTduUnsetLength = 1638;

class TduExecutor final : public DbuSimConfigOwner {
public:
  TduExecutor(TduDriver& driver, TduExecutorParts& parts, StimuliLog::PathExpander expandPath);
  ~TduExecutor();
  TduExecutor(const TduExecutor&) = delete;
  TduExecutor& operator=(const TduExecutor&) = delete;

  // Takes the parts from the driver; -1 when any of them is missing.
  int Init();
  // Takes the program counter's zone and installs the instruction trace in the GUI mode.
  int StartSession();
  // Time starts again at 0 with no events, requests or hold; -1 when the CPU's reset failed.
  int Reset();
  // `pending` receives the system breaks the step or run left pending; a count above 0
  // ends a run.
  int16_t Step(int32_t& pending);
  int16_t Run(int32_t& pending);
  // From any thread; a run stops after its current step. A request made before a run
  // starts is dropped.
  void RequestStop() { stopRequest_.store(true, std::memory_order_relaxed); }

  // Id 0 is "single step" in hold mode (one cycle per step); the others are the stimuli's.
  void SetSimConfigOption(int32_t id, uint32_t value) override;
  uint32_t GetSimConfigOption(int32_t id, uint32_t& out) override;
  virtual void NotifyInterruptReturn(bool log);

  // Peripheral units' cycle events, due at absolute cycle counts.
  void ScheduleEvent(DpPspUnitApi* client, uint32_t data, uint64_t period, uint64_t due);
  void CancelEvent(DpPspUnitApi* client, uint32_t data) { events_.Cancel(client, data); }

  uint64_t GetCycleCounter() const { return cycles_; }
  void SetCycleCounter(uint64_t value) {
    cycles_ = value;
    record_.cycles = value;
  }
  void UsePeripheralSimulation(bool on) { peripheralSimulation_ = on; }
  bool IsPeripheralSimulationOn() const { return peripheralSimulation_; }
  void SetHoldMode(bool on) { holdMode_.store(on, std::memory_order_relaxed); }
  bool IsInHoldMode() const { return holdMode_.load(std::memory_order_relaxed); }
  // A peripheral unit asks for a reset of the whole target at the end of the step.
  void RequestForcedReset() { forcedResetRequest_.store(true, std::memory_order_relaxed); }
  // The next step first checks the fetch breakpoints at the program counter.
  void RequestFetchCheck() { fetchCheckPending_ = true; }
  // Batch runs feed the instruction trace when a function profile is written.
  void SetTraceInBatchMode(bool on) { traceInBatchMode_ = on; }

  StimuliLog& Stimuli() { return stimuli_; }
  TduCycleEventQueue& Events() { return events_; }
  uint32_t CodeZone() const { return codeZone_; }

private:
  // Runs while the CPU is held; true when the step ends there with `code`.
  bool Idle(int32_t& pending, int16_t& code);
  int16_t PendingFetchCheck(int32_t& pending);
  int16_t ExecuteOne(int32_t& pending);
  int16_t StepOnce(int32_t& pending);
  // The units' turn after time moved: due events, then the signals they exchange.
  void ServePeripherals(uint64_t& elapsed);
  void ServeForcedReset();

  TduDriver& driver_;
  TduExecutorParts& parts_;
  TduState* state_ = nullptr;
  TdOpCode* buffer_ = nullptr;
  TduSimReadWrite* readWrite_ = nullptr;
  TduBreakpoint* breakpoints_ = nullptr;
  DbuCodeCoverage* codeCoverage_ = nullptr;
  TduMemoryMapSim* memoryMap_ = nullptr;
  TduInterruptApi* interrupts_ = nullptr;
  TdCycleRecord record_;
  bool peripheralSimulation_ = false;
  std::atomic<bool> holdMode_{false};
  bool keepIdling_ = true;
  TduCycleEventQueue events_;
  StimuliLog stimuli_;
  bool fetchCheckPending_ = false;
  uint64_t cycles_ = 0;
  uint64_t lastService_ = 0;
  std::atomic<bool> stopRequest_{false};
  std::atomic<bool> forcedResetRequest_{false};
  uint32_t codeZone_ = kTdMemoryZone;
  bool traceInBatchMode_ = false;
  // The instruction trace this run loop made and installed, when the driver had none.
  std::unique_ptr<DbuSimpleTraceDataProvider> ownTrace_;
  DbuSimpleTraceDataProvider* installedTrace_ = nullptr;
};
