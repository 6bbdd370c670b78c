// The run loop's step and run, its reset and session start, and the options it owns.
#include "driver/sim/driver/TduExecutor.h"

#include "driver/framework/DbuReports.h"
#include "driver/sim/core/TduSimReadWrite.h"
#include "driver/sim/core/TduState.h"
#include "driver/sim/driver/TduBreakpoint.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "driver/sim/psp/SimConfigOptions.h"
#include "driver/ui/coverage/DbuCodeCoverage.h"
#include "driver/ui/trace/DbuSimpleTrace.h"
#include "platform/orvikcore/IfRunMode.h"

#include <algorithm>
#include <string>

namespace {

// Records per buffer of the instruction trace of a run loop whose driver brings none.
constexpr uint32_t kOwnTraceBufferLimit = 100000;

}  // namespace

TduExecutor::TduExecutor(TduDriver& driver, TduExecutorParts& parts, StimuliLog::PathExpander expandPath)
    : driver_(driver), parts_(parts), stimuli_(std::move(expandPath)) {
  stimuli_.NoticeQueuedInputsIn(&blockEnd_);
}

TduExecutor::~TduExecutor() {
  if (attachedTrace_)
    DetachSimpleTraceProvider();
}

int TduExecutor::Init() {
  state_ = parts_.GetCpuState();
  readWrite_ = parts_.GetSimReadWrite();
  buffer_ = parts_.GetInstructionBuffer();
  breakpoints_ = parts_.GetBreakpoints();
  codeCoverage_ = driver_.GetCodeCoverageApi();
  memoryMap_ = driver_.GetMemoryMapSim();
  interrupts_ = driver_.GetInterruptApi();
  // Every step uses every one of them.
  const bool complete = state_ && readWrite_ && buffer_ && breakpoints_ && codeCoverage_ && memoryMap_ && interrupts_;
  return complete ? 0 : -1;
}

int TduExecutor::StartSession() {
  TdLocation pc;
  driver_.MakePcLocation(0, pc);
  codeZone_ = pc.zone;
  if (IfUsingModeIsGUI() && !attachedTrace_) {
    const auto& make = driver_.CpuDescription().makeTraceProvider;
    if (make)
      AttachSimpleTraceProvider(make());
    else
      CreateSimpleTraceProvider(static_cast<int32_t>(codeZone_), kOwnTraceBufferLimit);
    attachedTrace_ = true;
  }
  return 0;
}

int TduExecutor::Reset() {
  cycles_ = 0;
  record_.cycles = 0;
  instructions_ = 0;
  lastService_ = 0;
  stopRequest_ = false;
  forcedResetRequest_ = false;
  holdMode_ = false;
  events_.Clear();
  SimConfigReset(stimuli_);
  return state_->Reset() != 0 ? -1 : 0;
}

void TduExecutor::SetSimConfigOption(int32_t id, uint32_t value) {
  if (id == SimOptionSingleStep)
    keepIdling_ = value == 0;
  else
    SimConfigSetOption(stimuli_, id, value);
}

uint32_t TduExecutor::GetSimConfigOption(int32_t id, uint32_t& out) {
  if (id != SimOptionSingleStep)
    return SimConfigGetOption(stimuli_, id, out);
  out = keepIdling_ ? 0 : 1;
  return out;
}

void TduExecutor::NotifyInterruptReturn(bool log) { interrupts_->ReturnFromInterrupt(cycles_, log); }

void TduExecutor::ScheduleEvent(DpPspUnitApi* client, uint32_t data, uint64_t period, uint64_t due) {
  events_.Schedule(cycles_, client, data, period, due);
}

void TduExecutor::ServePeripherals(uint64_t& elapsed) {
  events_.Process(cycles_, elapsed);
  if (!stimuli_.DeliverInputs(cycles_)) {
    // Units that answer every input with a changed output never settle; the rest of their
    // traffic waits for the next step, and the run stops so the user can look.
    RequestStop();
    ReportWarning("Peripheral units exchanged more than " + std::to_string(StimuliLog::kDeliveryLimit) +
                  " signal values in one step without settling; execution stops.");
  }
}

void TduExecutor::ServeForcedReset() {
  // A plain load first: the exchange, a locked write, would cost every step its time.
  if (forcedResetRequest_.load(std::memory_order_relaxed) &&
      forcedResetRequest_.exchange(false, std::memory_order_relaxed))
    driver_.ExecuteForceReset();
}

bool TduExecutor::Idle(int32_t& pending, int16_t& code) {
  uint64_t increment = 1;
  do {
    cycles_ += increment;
    record_.cycles = cycles_;
    uint64_t elapsed = increment;
    ServePeripherals(elapsed);
    if (cycles_ == record_.cycles) {
      increment = 1;
    } else {
      increment = record_.cycles - cycles_;
      cycles_ = record_.cycles;
    }
    ServeForcedReset();
    events_.Advance(elapsed);
    driver_.EndExecution(1);
    TduBreakVerdict verdict;
    breakpoints_->FlushHits(verdict, pending);
    driver_.BeginExecution();
    if (verdict.verdict == 2 || !keepIdling_) {
      code = static_cast<int16_t>(verdict.stopCode);
      return true;
    }
    // A unit may hold the CPU for ever; a stop must still reach the user.
    if (stopRequest_.load(std::memory_order_relaxed)) {
      code = 0;
      return true;
    }
  } while (IsInHoldMode());
  return false;
}

int16_t TduExecutor::PendingFetchCheck(int32_t& pending) {
  fetchCheckPending_ = false;
  TdLocation pc;
  if (state_->GetPcLocation(pc) && breakpoints_->CheckFetch(pc) != 0)
    return kTduStepRefused;
  TduBreakVerdict verdict;
  breakpoints_->FlushHits(verdict, pending);
  return verdict.verdict == 2 || pending > 0 ? static_cast<int16_t>(verdict.stopCode) : 0;
}

int16_t TduExecutor::ExecuteOne(int32_t& pending) {
  record_.cycles = cycles_;
  record_.length = 0;
  TdLocation pc;
  if (!state_->GetPcLocation(pc))
    return kTduStepRefused;
  const bool checkAccess = memoryMap_->IsEnabled();
  if (checkAccess)
    memoryMap_->CheckRead(*readWrite_->State(), pc, 1);
  int16_t status = state_->FetchShell(readWrite_, pc, *buffer_);
  if (status == kTduFetchNothing) {
    status = 0;
  } else if (status != 0) {
    return status;
  } else {
    record_.length = kTduUnsetLength;
    status = parts_.DecodeAndExecute(*buffer_, record_);
    // An instruction that failed (a BREAK among them) did not execute and set no length: the
    // preset would check and cover the bytes after it. Its opcode, all it was fetched for,
    // has been checked above.
    if (status == 0) {
      ++instructions_;
      CheckExecuted(pc, record_.length, checkAccess, codeCoverage_->IsEnabled() != 0);
    }
  }
  return FinishStep(status, &pc, pending);
}

void TduExecutor::CheckExecuted(const TdLocation& pc, uint32_t length, bool checkAccess, bool cover) {
  if (checkAccess)
    memoryMap_->CheckRead(*readWrite_->State(), pc, length);
  if (cover)
    codeCoverage_->Record(pc.address, length);
}

int16_t TduExecutor::FinishStep(int16_t status, const TdLocation* executedAt, int32_t& pending) {
  uint64_t elapsed = record_.cycles - cycles_;
  cycles_ = record_.cycles;
  if (peripheralSimulation_)
    ServePeripherals(elapsed);
  uint64_t before = cycles_;
  const int16_t hook = state_->AfterStep(cycles_);
  elapsed += cycles_ - before;
  // A failed instruction leaves interrupts and breakpoints alone; time has moved already.
  if (status != 0)
    return status;
  if (hook != 0)
    return hook;
  ServeForcedReset();
  driver_.EndExecution(1);
  if (executedAt && (IfUsingModeIsGUI() || traceInBatchMode_))
    AddTraceRecord(static_cast<uint32_t>(executedAt->address), cycles_);
  if (interrupts_->IsEnabled()) {
    before = cycles_;
    interrupts_->CheckInterrupts(lastService_, cycles_);
    elapsed += cycles_ - before;
    lastService_ = before;
  }
  before = cycles_;
  status = state_->AfterInterruptCheck(interrupts_, cycles_, lastService_);
  elapsed += cycles_ - before;
  if (peripheralSimulation_)
    events_.Advance(elapsed);
  TdLocation next;
  const int check = state_->GetPcLocation(next) ? breakpoints_->CheckFetch(next) : status;
  if (check != 0)
    return kTduStepRefused;
  TduBreakVerdict verdict;
  breakpoints_->FlushHits(verdict, pending);
  driver_.BeginExecution();
  return static_cast<int16_t>(verdict.stopCode);
}

bool TduExecutor::BlocksAllowed() const { return state_->StepHooksAreEmpty(); }

uint64_t TduExecutor::PeripheralsQuietUntil() const {
  if (stimuli_.PendingCount() != 0)
    return cycles_;
  uint64_t until = stimuli_.NextReplayDue();
  if (events_.Size() != 0) {
    // A step delivers an event after the instruction that reaches its time: so does the
    // block's last instruction.
    const int64_t remaining = events_.FrontRemaining();
    const uint64_t due = remaining <= 0 ? cycles_
                         : static_cast<uint64_t>(remaining) >= UINT64_MAX - cycles_
                             ? UINT64_MAX
                             : cycles_ + static_cast<uint64_t>(remaining);
    until = std::min(until, due);
  }
  return until;
}

uint64_t TduExecutor::BlockBound() {
  // Cleared before anything is asked, so that what arrives from now on ends the block.
  blockEnd_.store(false);
  if (stopRequest_.load())
    blockEnd_.store(true);
  if (fetchCheckPending_ || forcedResetRequest_.load(std::memory_order_relaxed) ||
      (peripheralSimulation_ && IsInHoldMode()))
    return cycles_;
  const uint64_t interrupts = interrupts_->IsEnabled() ? interrupts_->QuietUntil(lastService_, cycles_) : UINT64_MAX;
  const uint64_t units = peripheralSimulation_ ? PeripheralsQuietUntil() : UINT64_MAX;
  return std::min({interrupts, units, cycleLimit_});
}

void TduExecutor::Before(uint32_t pc) {
  if (blockWork_.checkFetches)
    memoryMap_->CheckRead(*readWrite_->State(), {blockWork_.zone, pc}, 1);
}

bool TduExecutor::After(uint32_t pc, uint32_t length) {
  // Counted before the checks after it, as a step counts it.
  ++blockExecuted_;
  CheckExecuted({blockWork_.zone, pc}, length, blockWork_.checkFetches, blockWork_.cover);
  if (blockWork_.trace)
    AddTraceRecord(pc, record_.cycles);
  blockCycles_ = record_.cycles;
  // A hit is delivered, and its verdict asked, in the turn after the instruction.
  return !(blockWork_.endAtDataHits && breakpoints_->DataHitPending());
}

int16_t TduExecutor::ExecuteBlock(uint64_t bound, int32_t& pending) {
  pending = 0;
  record_.cycles = cycles_;
  TdLocation pc;
  state_->GetPcLocation(pc);
  blockWork_ = {memoryMap_->IsEnabled(), codeCoverage_->IsEnabled() != 0, IfUsingModeIsGUI() || traceInBatchMode_,
                breakpoints_->HasDataBreakpoints(), pc.zone};
  const bool observed = blockWork_.checkFetches || blockWork_.cover || blockWork_.trace || blockWork_.endAtDataHits;
  blockExecuted_ = 0;
  blockCycles_ = cycles_;
  uint64_t executed = 0;
  // A block ends before an address with fetch breakpoints; the step's end checks it as
  // after any instruction.
  const TdPcWatch* watch = breakpoints_->HasFetchBreakpoints() ? &breakpoints_->FetchWatch() : nullptr;
  int16_t status = 0;
  try {
    // An instruction that fails ends the block after Before has checked its opcode and before
    // After: as in a step, nothing checks or covers the bytes after it.
    status = parts_.ExecuteBlock(record_, bound, blockEnd_, executed, watch, observed ? this : nullptr);
  } catch (...) {
    // A report that ends the step (the memory map's) leaves the target as steps would: the
    // instructions before have had their turns, and the counter stays before the one that
    // raised it.
    instructions_ += blockExecuted_;
    cycles_ = blockCycles_;
    throw;
  }
  instructions_ += executed;
  // A block ended before its first instruction leaves nothing to finish.
  if (executed == 0 && status == 0)
    return 0;
  return FinishStep(status, nullptr, pending);
}

int16_t TduExecutor::StepOnce(int32_t& pending) {
  pending = 0;
  if (peripheralSimulation_ && IsInHoldMode()) {
    int16_t code = 0;
    if (Idle(pending, code))
      return code;
  }
  if (fetchCheckPending_) {
    const int16_t code = PendingFetchCheck(pending);
    if (code != 0 || pending > 0)
      return code;
  }
  return ExecuteOne(pending);
}

int16_t TduExecutor::Step(int32_t& pending) {
  readWrite_->RefreshActiveFeatures();
  return StepOnce(pending);
}

int16_t TduExecutor::Run(int32_t& pending) {
  stopRequest_.store(false, std::memory_order_relaxed);
  readWrite_->RefreshActiveFeatures();
  const bool blocks = BlocksAllowed();
  int16_t code = 0;
  pending = 0;
  while (!stopRequest_.load(std::memory_order_relaxed) && cycles_ < cycleLimit_) {
    const uint64_t bound = blocks ? BlockBound() : cycles_;
    code = bound > cycles_ ? ExecuteBlock(bound, pending) : StepOnce(pending);
    // Any error code ends the run too: a fetch that failed would fail again at the same
    // program counter for ever.
    if (code != 0 || pending > 0)
      break;
  }
  stopRequest_.store(false, std::memory_order_relaxed);
  return code;
}
