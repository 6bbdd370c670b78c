// The stand-in target: memory by area, registers, the run thread and its checks.
#include "platform/vendordebug/VdTarget.h"

#include "platform/vendordebug/GdiRecords.h"

#include <chrono>
#include <cstdio>
#include <exception>

namespace vendordebug {

namespace {

constexpr uint8_t kBreakOpcode = 0x8B;
constexpr uint32_t kMaxHwBreakpointsEmulator = 64;
// The SWIM flavour has only these two for both breakpoints and comparator conditions, see
// SetBreakpoint.
constexpr uint32_t kComparators = 2;

// `index` is the core's own register number and `width` is in bits. The position in the table
// below is the library's id, so its order must not change.
struct TargetRegister {
  uint8_t index;
  uint32_t width;
};
// By library id: PC, SP, A, X, Y, CC.
const TargetRegister kTargetRegisters[] = {{TdRegPC, 24}, {TdRegSP, 16}, {TdRegA, 8},
                                           {TdRegX, 16},  {TdRegY, 16},  {TdRegCC, 8}};

std::string TargetHex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

VdTarget::VdTarget(const VdProfile& profile, bool emulator, uint64_t throttle, VdFaultQuery faults)
    : profile_(profile),
      emulator_(emulator),
      throttle_(throttle),
      faults_(std::move(faults)),
      options_([this](uint32_t a) { return Peek(a); }, [this](uint32_t a, uint8_t b) { Poke(a, b); },
               [this] {
                 // The erase that VdOptionBytes asks for when protection is switched off. It goes
                 // through Poke, which ignores areas and protection, and leaves the option bytes
                 // as they were just written.
                 for (const VdRange& range : profile_.ranges)
                   if (range.area == VdArea::Flash || range.area == VdArea::Eeprom)
                     for (uint32_t a = range.first; a <= range.last; ++a) Poke(a, 0);
               }) {
  comparator_.Bind(core_.State());
  // Must come before ResetLocked, which takes the protection state from the option bytes.
  options_.Initialize();
  ResetLocked();
}

VdTarget::~VdTarget() {
  // The run thread uses this object, so it has to end before the members go; destroying a
  // std::thread that is still joinable would also end the process.
  stopRequest_ = true;
  JoinRunThread();
}

// Peek and Poke take no lock and make no area or protection check. Callers hold lock_, except
// during construction, when no other thread knows the object.
uint8_t VdTarget::Peek(uint32_t address) {
  uint8_t byte = 0;
  core_.State().Memory().Read(address, 1, &byte, false);
  return byte;
}

void VdTarget::Poke(uint32_t address, uint8_t byte) { core_.State().Memory().Write(address, 1, &byte); }

bool VdTarget::Readable(uint64_t address, uint32_t count, std::string& error, uint32_t& code) {
  // Every byte is checked, so a block that starts in a mapped area and runs past its end is
  // refused at the first bad address. Unmapped and protected addresses give different codes. Write
  // uses this check too.
  for (uint64_t at = address; at < address + count; ++at) {
    const VdRange* range = profile_.Find(at);
    if (!range) {
      error = "address " + TargetHex(at) + " is not mapped";
      code = gdi::kRemarks;
      return false;
    }
    // readProtected_ is the state latched at the last reset, not the current option byte. I/O and
    // option bytes stay readable under protection.
    if (readProtected_ && (range->area == VdArea::Flash || range->area == VdArea::Eeprom || range->area == VdArea::Ram)) {
      error = "read-out protection: " + TargetHex(at) + " cannot be accessed";
      code = gdi::kHardFailure;
      return false;
    }
  }
  return true;
}

uint32_t VdTarget::Read(uint64_t address, uint32_t count, uint8_t* out, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  uint32_t code = 0;
  if (!Readable(address, count, error, code)) return code;
  core_.State().Memory().Read(address, count, out, false);
  return gdi::kOk;
}

uint32_t VdTarget::Write(uint64_t address, uint32_t count, const uint8_t* in, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  uint32_t code = 0;
  if (!Readable(address, count, error, code)) return code;
  const VdFault* readBack = faults_(VdFaultKind::ReadBack);
  // All areas are checked before the first byte is stored, so a refused write changes nothing.
  // Find cannot return null here, because Readable has already found a range for each address.
  for (uint32_t i = 0; i < count; ++i) {
    const VdArea area = profile_.Find(address + i)->area;
    if (area == VdArea::Options || area == VdArea::BootRom || area == VdArea::CpuRegisters) {
      error = "memory at " + TargetHex(address + i) + " is not written this way";
      return 1;
    }
  }
  // The read-back fault skips one byte, so a later read of that address shows its old content
  // although the write reported success.
  for (uint32_t i = 0; i < count; ++i)
    if (!readBack || readBack->address != address + i) Poke(static_cast<uint32_t>(address + i), in[i]);
  return gdi::kOk;
}

uint32_t VdTarget::Download(uint32_t pass, uint64_t address, uint32_t count, const uint8_t* data, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  if (running_) {
    error = "the target is running";
    return 1;
  }
  // downloading_ carries the sequence over separate calls: init opens it, any number of writes
  // follow, and terminate closes it.
  if (pass == gdi::kDownloadInit || pass == gdi::kDownloadTerminate) {
    if (pass == gdi::kDownloadTerminate && !downloading_) {
      error = "download terminated without init";
      return 1;
    }
    downloading_ = pass == gdi::kDownloadInit;
    return gdi::kOk;
  }
  if (pass != gdi::kDownloadWrite) {
    error = "unknown download pass " + std::to_string(pass);
    return 1;
  }
  if (!downloading_) {
    error = "a download write outside init and terminate";
    return 1;
  }
  if (count > 0 && !data) {
    error = "a download block without data";
    return 1;
  }
  // The whole block is checked before anything is programmed, so a refused block leaves memory as
  // it was.
  for (uint64_t at = address; at < address + count; ++at) {
    const VdRange* range = profile_.Find(at);
    if (!range || (range->area != VdArea::Flash && range->area != VdArea::Eeprom && range->area != VdArea::Ram)) {
      error = range && range->area == VdArea::Options ? "option bytes are programmed with mcuoption"
                                                       : "download block at " + TargetHex(address) +
                                                             " reaches " + TargetHex(at) + ", which cannot be programmed";
      return 1;
    }
  }
  // Matches only the block's start address; a fault address in the middle of a block has no effect
  // here.
  if (const VdFault* fault = faults_(VdFaultKind::DownloadWrite); fault && fault->address == address) {
    error = fault->message;
    return fault->code;
  }
  const VdFault* flip = faults_(VdFaultKind::DownloadFlip);
  for (uint32_t i = 0; i < count; ++i) {
    // The flip fault inverts a single byte, 0x12 becoming 0xED, while the download still reports
    // success.
    const bool flipped = flip && flip->address == address + i;
    Poke(static_cast<uint32_t>(address + i), flipped ? static_cast<uint8_t>(~data[i]) : data[i]);
  }
  return gdi::kOk;
}

uint32_t VdTarget::ReadRegister(uint32_t id, uint64_t& value, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  // Registers can be reached only while the target stands still. Valid ids are 0 to 5, the
  // positions in kTargetRegisters.
  if (running_ || id >= std::size(kTargetRegisters)) {
    error = running_ ? "the target is running" : "no register with id " + std::to_string(id);
    return 1;
  }
  value = core_.State().Register(kTargetRegisters[id].index, kTargetRegisters[id].width);
  return gdi::kOk;
}

uint32_t VdTarget::WriteRegister(uint32_t id, uint64_t value, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  if (running_ || id >= std::size(kTargetRegisters)) {
    error = running_ ? "the target is running" : "no register with id " + std::to_string(id);
    return 1;
  }
  if (const VdFault* fault = faults_(VdFaultKind::RegisterWriteRefused)) {
    error = fault->message;
    return fault->code;
  }
  core_.State().SetRegister(kTargetRegisters[id].index, static_cast<uint32_t>(value), kTargetRegisters[id].width);
  return gdi::kOk;
}

// A chip reset as the part does it: the reset vector, the stack at the top of RAM, the
// flags with interrupts masked, the other registers cleared.
void VdTarget::ResetLocked() {
  // The caller holds lock_, and no run thread may be active unless it is the caller. Breakpoints
  // and an open download sequence survive the reset.
  TdState& state = core_.State();
  for (uint8_t index : {TdRegX, TdRegY}) state.SetRegister(index, 0, 16);
  state.SetRegister(TdRegA, 0, 8);
  state.SetRegister(TdRegSP, profile_.RamTop(), 16);
  state.Reset();
  trace_.Clear();
  // The only place where protection is latched, which is why a changed option byte has no effect
  // until a reset.
  readProtected_ = options_.ProtectionSet();
  stuck_ = false;
  status_ = {gdi::kStatusUserStop, "Stopped after reset"};
}

void VdTarget::Reset() {
  stopRequest_ = true;
  // Joined before lock_ is taken: the run thread needs that lock to see the stop request, so
  // waiting with the lock held would never end.
  JoinRunThread();
  std::lock_guard<std::mutex> hold(lock_);
  ResetLocked();
}

// Returns true when the instruction ran and execution may go on. On false, status_ already holds
// the reason. The caller holds lock_.
bool VdTarget::ExecuteOne(bool continuing) {
  TdState& state = core_.State();
  const uint32_t pc = state.GetPcValue();
  // Breakpoints are checked before the instruction, so a run that starts on one reports it at once
  // without executing. Step passes false and so gets past it.
  if (continuing) {
    for (const auto& [id, address] : breakpoints_) {
      if (address == pc) {
        status_ = {gdi::kStatusBreakpoint, "Breakpoint"};
        return false;
      }
    }
  }
  // This check and the BREAK check below also apply to single steps. Both stop with PC still on
  // the instruction.
  if (comparator_.CheckFetch(pc)) {
    status_ = {gdi::kStatusEvent, comparator_.BreakText()};
    return false;
  }
  if (Peek(pc) == kBreakOpcode) {
    status_ = {gdi::kStatusBreakpoint, "BREAK instruction"};
    return false;
  }
  const uint64_t before = core_.Record().cycles;
  int16_t result = -1;
  try {
    result = core_.Step();
  } catch (const std::exception&) {
    result = -1;  // what the core cannot execute resets the chip, as an illegal opcode does
  }
  if (result != 0) {
    // ResetLocked sets its own status, so the reason has to be written after it. It also clears
    // the trace, so the failing instruction leaves no record.
    ResetLocked();
    status_ = {gdi::kStatusEvent, "Chip reset"};
    return false;
  }
  const uint64_t cycles = core_.Record().cycles - before;
  // The trace keeps the cycle count at the start of the instruction; the profiler gets the
  // difference, its duration.
  trace_.Add(pc, before);
  profiler_.Executed(pc, cycles);
  // A data access is known only after the instruction has run, so this stop comes with PC past it
  // and with trace and profile already updated.
  if (comparator_.TakeDataBreak()) {
    status_ = {gdi::kStatusEvent, comparator_.BreakText()};
    return false;
  }
  if (core_.Executor().InLowPower()) {
    // A halted core still reports the running status, although false ends the run loop.
    status_ = {gdi::kStatusRunning, "Halted"};
    return false;
  }
  return true;
}

// The profiling unit sees data accesses only while it collects, so that the core keeps
// its fast path otherwise.
void VdTarget::ObserveAccesses() {
  if (profiler_.Collecting())
    comparator_.SetAccessObserver([this](uint64_t a, uint32_t n, bool read) { profiler_.Accessed(a, n, read); });
  else
    comparator_.SetAccessObserver(nullptr);
}

void VdTarget::RunLoop() {
  const auto start = std::chrono::steady_clock::now();
  for (uint64_t executed = 1;; ++executed) {
    {
      // The lock is taken anew for each instruction, so memory reads, status queries and stop
      // requests get their turn during a run.
      std::lock_guard<std::mutex> hold(lock_);
      if (stopRequest_) {
        status_ = {gdi::kStatusUserStop, "Stopped by user"};
        running_ = false;
        return;
      }
      if (!ExecuteOne(true)) {
        running_ = false;
        return;
      }
    }
    // The throttle is instructions per millisecond, 0 meaning full speed. With 1000, instruction
    // 2000 is followed by a sleep until 2 ms after the start. Measuring from the start keeps
    // delays from adding up, and the sleep holds no lock.
    if (throttle_ != 0 && executed % throttle_ == 0)
      std::this_thread::sleep_until(start + std::chrono::milliseconds(executed / throttle_));
  }
}

void VdTarget::JoinRunThread() {
  if (runThread_.joinable()) runThread_.join();
  // Cleared only after the join: earlier, the thread could miss the request; left set, the next
  // run would stop before its first instruction. Callers must not hold lock_.
  stopRequest_ = false;
}

uint32_t VdTarget::Continue(std::string& error) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (running_ || stuck_) {
      error = "the target is running";
      return 1;
    }
  }
  JoinRunThread();  // a run that ended by itself
  std::lock_guard<std::mutex> hold(lock_);
  // Chosen once, before the thread starts, and it applies to the whole run.
  ObserveAccesses();
  // Set before the thread exists, so no caller sees a gap between the start and the running state.
  // The new thread waits for lock_ until this call returns.
  running_ = true;
  status_ = {gdi::kStatusRunning, "Running"};
  runThread_ = std::thread([this] { RunLoop(); });
  return gdi::kOk;
}

uint32_t VdTarget::Step(std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  if (running_ || stuck_) {
    error = "the target is running";
    return 1;
  }
  if (faults_(VdFaultKind::StepStaysRunning)) {
    // The step reports success but the target then looks as if it were running, with no thread
    // behind it, until Stop or a reset clears the flag.
    stuck_ = true;
    return gdi::kOk;
  }
  if (const VdFault* fault = faults_(VdFaultKind::StepRefused)) {
    error = fault->message;
    return fault->code;
  }
  ObserveAccesses();
  // On false ExecuteOne has already stored a more exact reason, such as a BREAK instruction, which
  // must not be overwritten.
  if (ExecuteOne(false)) status_ = {gdi::kStatusStepped, "Step"};
  return gdi::kOk;
}

uint32_t VdTarget::Stop(std::string&) {
  if (faults_(VdFaultKind::StopIgnored)) return gdi::kOk;
  bool wasRunning = false;
  {
    std::lock_guard<std::mutex> hold(lock_);
    wasRunning = running_ || stuck_;
    // Requested only when a run is active; a stuck step has no thread to stop. The block ends here
    // so that the run thread can take the lock and finish.
    stopRequest_ = running_;
  }
  JoinRunThread();
  std::lock_guard<std::mutex> hold(lock_);
  // A run that ended by itself before this call keeps its own reason, for example "Breakpoint".
  if (wasRunning) status_ = {gdi::kStatusUserStop, "Stopped by user"};
  stuck_ = false;
  return gdi::kOk;
}

VdStatus VdTarget::Status() {
  std::lock_guard<std::mutex> hold(lock_);
  // Running is reported before the status fault is looked up, so that fault shows only once the
  // target has stopped.
  if (running_ || stuck_) return {gdi::kStatusRunning, "Running"};
  if (const VdFault* fault = faults_(VdFaultKind::Status)) return {fault->code, fault->message};
  return status_;
}

uint32_t VdTarget::SetBreakpoint(uint64_t address, uint32_t& id, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  // Active comparators count as two. On SWIM they leave no breakpoint (2 of 2 used); on the
  // emulator 62 of 64 remain. Two breakpoints at the same address take two places.
  const uint32_t inUse = static_cast<uint32_t>(breakpoints_.size()) + (comparator_.Control() != 0 ? kComparators : 0);
  if (inUse >= (emulator_ ? kMaxHwBreakpointsEmulator : kComparators)) {
    error = "no hardware breakpoint is free for " + TargetHex(address);
    return 1;
  }
  if (!profile_.Find(address)) {
    error = "address " + TargetHex(address) + " is not mapped";
    return 1;
  }
  // Ids only count up, so a cleared id is not given to the next breakpoint and a late second clear
  // fails instead of removing another one.
  id = nextBreakpointId_++;
  breakpoints_[id] = address;
  return gdi::kOk;
}

uint32_t VdTarget::ClearBreakpoint(uint32_t id, std::string& error) {
  std::lock_guard<std::mutex> hold(lock_);
  if (breakpoints_.erase(id) == 0) {
    error = "no hardware breakpoint with id " + std::to_string(id);
    return 1;
  }
  return gdi::kOk;
}

}  // namespace vendordebug
