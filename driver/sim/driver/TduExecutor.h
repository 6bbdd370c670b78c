// The simulator's run loop: one step fetches and executes the instruction at the program
// counter and then lets everything that lives in simulated time have its turn (cycle
// events and signals of the peripheral units, the interrupt handler, the instruction trace,
// fetch breakpoints at the next program counter); a run repeats steps until a breakpoint,
// an error, a stop request or its cycle limit. While a peripheral unit holds the CPU, a
// step advances time cycle by cycle without executing. It owns the cycle counter, the
// instruction count, the units' event queue and the stimuli hub.
//
// While nothing between two instructions needs the whole turn (no interrupt or unit event
// due, no signal value waiting, no CPU hooks), a run hands whole blocks of instructions to
// the core and gives the others their turn after a block's last instruction only, as a step
// would after it; a block ends where one of them has work again: at the next interrupt
// timer, unit event or replayed stimulus, before an address with a fetch breakpoint, after
// an instruction that met a data breakpoint, at the cycle limit, or as soon as another
// thread asks for a stop or queues a signal value. What needs each instruction but not the
// turn (the memory map's fetch checks, code coverage, the instruction trace) is done around
// each instruction of a block, as a step does it.
//
// Everything here runs on the thread that steps or runs, except RequestStop, which another
// thread may call during a run: it only raises atomic flags that the run reads before
// every instruction (peripheral units' hold, reset and signal requests do the same).
#pragma once

#include "driver/sim/core/TdBlockObserver.h"
#include "driver/sim/core/TdCycleRecord.h"
#include "driver/framework/TdLocation.h"
#include "driver/sim/driver/TduCycleEventQueue.h"
#include "driver/sim/psp/DbuSimConfigOwner.h"
#include "driver/sim/psp/StimuliLog.h"

#include <atomic>
#include <cstdint>
#include <memory>

class DbuCodeCoverage;
class TdPcWatch;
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
  // Executes the instructions from PC until one fails (its error code), the record's cycle
  // count has reached `cycleBound`, `stop` is set, after the first, PC is one the watch
  // covers (when there is one), or the observer (when there is one) ends the block after
  // an instruction; `executed` counts those that ran. The run loop asks only while the CPU
  // state's step hooks are empty.
  virtual int16_t ExecuteBlock(TdCycleRecord& record, uint64_t cycleBound, const std::atomic<bool>& stop,
                               uint64_t& executed, const TdPcWatch* watch, TdBlockObserver* observer) = 0;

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

class TduExecutor final : public DbuSimConfigOwner, private TdBlockObserver {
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
  void RequestStop() {
    stopRequest_.store(true);
    blockEnd_.store(true);
  }

  // Id 0 is "single step" in hold mode (one cycle per step); the others are the stimuli's.
  void SetSimConfigOption(int32_t id, uint32_t value) override;
  uint32_t GetSimConfigOption(int32_t id, uint32_t& out) override;
  virtual void NotifyInterruptReturn(bool log);

  // Peripheral units' cycle events, due at absolute cycle counts.
  void ScheduleEvent(DpPspUnitApi* client, uint32_t data, uint64_t period, uint64_t due);
  void CancelEvent(DpPspUnitApi* client, uint32_t data) { events_.Cancel(client, data); }

  uint64_t GetCycleCounter() const { return cycles_; }
  // A run executes no instruction once the cycle counter has reached the limit; steps go
  // on. UINT64_MAX (the start value) is no limit.
  void SetCycleLimit(uint64_t cycles) { cycleLimit_ = cycles; }
  uint64_t CycleLimit() const { return cycleLimit_; }
  // The instructions executed since the last reset.
  uint64_t InstructionCount() const { return instructions_; }
  void SetCycleCounter(uint64_t value) {
    cycles_ = value;
    record_.cycles = value;
  }
  void UsePeripheralSimulation(bool on) { peripheralSimulation_ = on; }
  bool IsPeripheralSimulationOn() const { return peripheralSimulation_; }
  void SetHoldMode(bool on) {
    holdMode_.store(on, std::memory_order_relaxed);
    blockEnd_.store(true);
  }
  bool IsInHoldMode() const { return holdMode_.load(std::memory_order_relaxed); }
  // A peripheral unit asks for a reset of the whole target at the end of the step.
  void RequestForcedReset() {
    forcedResetRequest_.store(true, std::memory_order_relaxed);
    blockEnd_.store(true);
  }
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
  // The checks after an instruction of `length` bytes at `pc`, in a step's order: its bytes
  // against the memory map, then its code coverage.
  void CheckExecuted(const TdLocation& pc, uint32_t length, bool checkAccess, bool cover);
  // Whether this run may execute blocks at all: nothing that stays as it is for the whole
  // run wants a turn between instructions.
  bool BlocksAllowed() const;
  // The cycle count before which the next instructions need nothing else between them;
  // the counter itself when the next one does. Anything that later needs a turn sooner
  // raises blockEnd_, which the bound clears first.
  uint64_t BlockBound();
  // The peripheral units' part of it: their next event, the next replayed stimulus, or now
  // when signal values wait.
  uint64_t PeripheralsQuietUntil() const;
  int16_t ExecuteBlock(uint64_t bound, int32_t& pending);
  // A block's work around each instruction, as ExecuteOne does it.
  void Before(uint32_t pc) override;
  bool After(uint32_t pc, uint32_t length) override;
  // Everything else's turn after an instruction, or a block's last, that took time from
  // `cycles_` to the record's count; `executedAt` is traced when there is one.
  int16_t FinishStep(int16_t status, const TdLocation* executedAt, int32_t& pending);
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
  uint64_t cycleLimit_ = UINT64_MAX;
  uint64_t instructions_ = 0;
  uint64_t lastService_ = 0;
  std::atomic<bool> stopRequest_{false};
  // Ends the block being executed after its current instruction: a stop request, or work
  // that another thread or a unit made for the turn between instructions.
  std::atomic<bool> blockEnd_{false};
  std::atomic<bool> forcedResetRequest_{false};
  uint32_t codeZone_ = kTdMemoryZone;
  bool traceInBatchMode_ = false;
  // What the block being executed does around each instruction.
  struct BlockWork {
    bool checkFetches = false;
    bool cover = false;
    bool trace = false;
    bool endAtDataHits = false;
    uint32_t zone = kTdMemoryZone;
  } blockWork_;
  // The block's instructions executed so far and the cycle count before the next one.
  uint64_t blockExecuted_ = 0;
  uint64_t blockCycles_ = 0;
  // Whether this run loop attached the instruction trace, which goes with it.
  bool attachedTrace_ = false;
};
