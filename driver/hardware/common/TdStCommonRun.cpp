// The common hardware driver's target operations: reset, runs polled without the target
// lock, single steps and the evaluation of a stop, the register file and the register
// zone, memory through the chain, and the breakpoint list.
#include "driver/hardware/common/TdStCommonDriver.h"

#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/MessageFormat.h"

#include <chrono>
#include <thread>

namespace {

int16_t MarkedMoved(int16_t result, uint32_t count, uint8_t* status) {
  if (status)
    std::fill(status, status + count, result == 0 ? TdMemoryStatus::kDone : TdMemoryStatus::kFailed);
  return result;
}

}  // namespace

int16_t TdRealMemory::Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) {
  return MarkedMoved(driver_.ReadTargetMemory(at, count, buffer), count, status);
}

int16_t TdRealMemory::Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) {
  return MarkedMoved(driver_.WriteTargetMemory(at, count, buffer), count, status);
}

int16_t TdStCommonDriver::ResetTarget() {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  int16_t result = wrapper_.Reset();
  if (result == 0) {
    if (wrapper_.GetStopReason() == TdGdiApi::kStopStatusFailed) {
      result = -1;
    } else {
      DkKernelLocation pc{};
      if (ReadPc(pc) == 0)
        SetPc(pc);
    }
  }
  ClearStartRecord();
  registers_.Invalidate();
  return result;
}

int16_t TdStCommonDriver::ReadPc(DkKernelLocation& out) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  const int16_t result = registers_.ReadPcFromTarget();
  if (result == 0)
    out = registers_.GetPcLocation();
  return result;
}

int16_t TdStCommonDriver::WritePc(const DkKernelLocation& record) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  registers_.SetPcFromLocation(record);
  return registers_.WritePcToTarget();
}

void TdStCommonDriver::SyncPcToRegisterFile() {
  DkKernelLocation pc{};
  if (GetPc(pc) == 0)
    registers_.SetPcFromLocation(pc);
}

void TdStCommonDriver::SyncPcFromRegisterFile(uint64_t address, uint32_t) {
  if (TdRegisterFile::IsPcAddress(address))
    SetPc(registers_.GetPcLocation());
}

int16_t TdStCommonDriver::ReadRegisterFile() {
  Collected collected(wrapper_);
  DkKernelLocation pc{};
  const int16_t read = GetPc(pc);
  if (read == 0)
    registers_.SetPcFromLocation(pc);
  const int16_t rest = registers_.RefreshIfStale();
  return read == 0 && rest == 0 ? 0 : -1;
}

int16_t TdStCommonDriver::WriteRegisterFile() {
  Collected collected(wrapper_);
  const int16_t pc = SetPc(registers_.GetPcLocation());
  const int16_t rest = registers_.WriteAllButPc();
  return pc == 0 && rest == 0 ? 0 : -1;
}

int16_t TdStCommonDriver::GetRunOutcome(DpHitList& hits, std::string& text) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  int16_t outcome = shuttingDown_ ? 2 : StopRequested() ? 1 : 0;
  DkKernelLocation pc{};
  ReadPc(pc);
  int reason = 0;
  int id = 0;
  if (const int16_t read = wrapper_.GetStopReasonText(reason, text, id); read != 0)
    return HardFailure(read, 3);
  std::vector<DbuMachineBreak> found;
  DbLocation at;
  at.address = pc.address;
  if (reason == TdGdiApi::kStopCodeBreakpoint)
    breakpoints_.FindAt(at, found);
  else if (reason == TdGdiApi::kStopAdvancedBreakpoint)
    breakpoints_.FindById(id, found);
  for (const DbuMachineBreak& hit : found)
    hits.push_back({{hit.location.zone, hit.location.address}, hit.kind, 0});
  return outcome;
}

// A run that the library failed hard (the connection is gone) must not look like a stop:
// the -2 reaches the adapter's catch-all, which marks the driver dead.
int16_t TdStCommonDriver::HardFailure(int16_t result, int16_t outcome) {
  if (result == -2)
    throw int16_t(-2);
  return outcome;
}

int16_t TdStCommonDriver::DoGo(DpHitList& hits, DpStopRequestList&) {
  {
    DpCriticalSectionLock lock(targetLock_);
    Collected collected(wrapper_);
    const DkKernelLocation pc = registers_.GetPcLocation();
    DbLocation at;
    at.address = pc.address;
    if (breakpoints_.ClearSoftwareAt(at) != 0)
      KernelWarning(MessageFormat(2006).Str());
    if (const int16_t stepped = wrapper_.Step(); stepped != 0) {
      SetStopRequested(true);
      return HardFailure(stepped, 2);
    }
    if (!wrapper_.IsRunning()) {
      if (breakpoints_.AttachAll() != 0) {
        SetStopRequested(true);
        return 2;
      }
      if (const int16_t ran = wrapper_.Run(); ran != 0) {
        SetStopRequested(true);
        return HardFailure(ran, 2);
      }
    }
    registers_.Invalidate();
  }
  // No lock while waiting: a stop request and the host's other requests come in meanwhile.
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    if (shuttingDown_)
      break;
    DpCriticalSectionLock lock(targetLock_);
    Collected collected(wrapper_);
    if (!wrapper_.IsRunning())
      break;
  }
  std::string status;
  const int16_t outcome = GetRunOutcome(hits, status);
  // A stop that no breakpoint explains ends the run; the library says why.
  if (outcome == 0 && hits.empty() && !status.empty())
    KernelMessage(status);
  return outcome;
}

int16_t TdStCommonDriver::DoStep(DpHitList& hits, DpStopRequestList&) {
  {
    DpCriticalSectionLock lock(targetLock_);
    Collected collected(wrapper_);
    DbLocation at;
    at.address = registers_.GetPcLocation().address;
    breakpoints_.ClearSoftwareAt(at);
    wrapper_.Step();
    registers_.Invalidate();
  }
  std::string status;
  return GetRunOutcome(hits, status);
}

int16_t TdStCommonDriver::StopExecution() {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  SetStopRequested(true);
  return wrapper_.Stop();
}

// Register-zone addresses from 20 on are the compiler's virtual registers in memory.
DkKernelLocation TdStCommonDriver::TranslateLocation(const DkKernelLocation& at) const {
  if (at.zone != kRegisterZone || at.address < kVirtualRegisters)
    return at;
  uint64_t base = 0;
  DkSymbol symbol = FromName<DkSymbol>("VREGS$$Base", KernelContext::Create());
  DkLocation location;
  if (symbol.GetHandle() != 0 && symbol.GetLocation(location))
    base = location.GetAddress();
  return {0, at.unused, base + (at.address - kVirtualRegisters)};
}

int16_t TdStCommonDriver::ReadRegisterZone(uint64_t address, uint32_t count, uint8_t* buffer) {
  if (IsRunning())
    return 10;
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  if (registers_.RefreshIfStale() != 0)
    return -1;
  return registers_.ReadZoneBytes(address, count, buffer) ? 0 : -1;
}

// The other bytes of a partly written register are the target's: the file is read first.
int16_t TdStCommonDriver::WriteRegisterZone(uint64_t address, uint32_t count, const uint8_t* buffer) {
  if (IsRunning())
    return 10;
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  if (registers_.RefreshIfStale() != 0 || !registers_.WriteZoneBytes(address, count, buffer))
    return -1;
  if (registers_.WriteZoneRegister(address) != 0)
    return -1;
  SyncPcFromRegisterFile(address, count);
  return 0;
}

int16_t TdStCommonDriver::ReadMemory(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) {
  const DkKernelLocation target = TranslateLocation(at);
  if (target.zone == kRegisterZone)
    return ReadRegisterZone(target.address, count, buffer);
  std::vector<uint8_t> scratch(count, TdMemoryStatus::kDone);
  const int16_t result = cache_.Read(target.address, count, buffer, scratch.data());
  if (status)
    std::copy(scratch.begin(), scratch.end(), status);
  return result;
}

int16_t TdStCommonDriver::WriteMemory(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer,
                                      uint8_t* status) {
  const DkKernelLocation target = TranslateLocation(at);
  if (target.zone == kRegisterZone)
    return WriteRegisterZone(target.address, count, buffer);
  if (IsDownloading())
    image_.push_back({target.address, std::vector<uint8_t>(buffer, buffer + count)});
  std::vector<uint8_t> scratch(count, TdMemoryStatus::kDone);
  const int16_t result = cache_.Write(target.address, count, buffer, scratch.data());
  if (status)
    std::copy(scratch.begin(), scratch.end(), status);
  return result;
}

int16_t TdStCommonDriver::ReadTargetMemory(const DkKernelLocation& at, uint32_t count, uint8_t* buffer) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  return wrapper_.ReadMemory(at.address, count, buffer);
}

// During a download the bytes are programmed at its end, when the library can; a
// suppressed download writes nothing.
int16_t TdStCommonDriver::WriteTargetMemory(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer) {
  DpCriticalSectionLock lock(targetLock_);
  Collected collected(wrapper_);
  if (IsDownloading() && (wrapper_.DownloadSupport() != 0 || suppressDownload_))
    return 0;
  return wrapper_.WriteMemory(at.address, count, buffer);
}

int16_t TdStCommonDriver::AddBreakpoint(const DbuMachineBreak& request) {
  DpCriticalSectionLock lock(targetLock_);
  if (wrapper_.IsRunning())
    return 10;
  Collected collected(wrapper_);
  const int16_t outcome = breakpoints_.Add(request);
  if (outcome == TdBreakpointList::kAdded)
    return 0;
  KernelError(TdBreakpointList::AddFailureText(outcome, request));
  return -1;
}

int16_t TdStCommonDriver::RemoveBreakpoint(const DbuMachineBreak& request) {
  DpCriticalSectionLock lock(targetLock_);
  if (!shuttingDown_ && wrapper_.IsRunning())
    return 10;
  Collected collected(wrapper_);
  return breakpoints_.Remove(request);
}

int16_t TdStCommonDriver::DescribeBreakpoints(std::vector<DbpPhysicalBreakpoint>& list) {
  std::vector<TdBreakpointInfo> infos;
  if (breakpoints_.Describe(infos) != 0)
    return -1;
  for (const TdBreakpointInfo& info : infos)
    list.push_back({DkLocation(static_cast<int32_t>(info.location.zone), info.location.address), info.kind,
                    info.access, info.note});
  return 0;
}
