// The driver base's own bodies: the run-control shells, the execution marks, the kernel's
// answers about locations and symbols, and the dispatch of kernel events.
#include "driver/sim/driver/TduDriver.h"

#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/devicefile/DbuDdfHandler.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "driver/ui/breakpoints/DbuUserBreakpoints.h"
#include "platform/mfc/CWaitCursor.h"
#include "platform/orvikcore/IfRunMode.h"

#include <optional>

TduDriver::TduDriver(TduDriverServices& services, TduMemoryMap* memoryMap)
    : services_(services), memoryMap_(memoryMap) {
  LinkDriver(this);
}

TduDriver::~TduDriver() { UnlinkDriver(this); }

void TduDriver::ReplaceMemoryMap(TduMemoryMap* memoryMap) { memoryMap_.reset(memoryMap); }

void TduDriver::MakePcLocation(uint32_t value, TdLocation& out) {
  out.zone = cpu_.pcZone;
  out.address = value;
}

bool TduDriver::GetPcFromLocation(const TdLocation& location, uint32_t& out) {
  if (location.zone != cpu_.pcZone)
    return false;
  out = static_cast<uint32_t>(location.address);
  return true;
}

bool TduDriver::BeginExecution() {
  running_.store(true, std::memory_order_release);
  OnExecutionStarting();
  return false;
}

void TduDriver::EndExecution(int flag) {
  running_.store(false, std::memory_order_release);
  OnExecutionEnded(flag);
}

int16_t TduDriver::ResolveLocation(DkLocation& location) {
  location.Resolve(KernelContext::CreateBase());
  return 0;
}

int32_t TduDriver::ClassifyLocation(const DkLocation& value, int32_t& out) {
  KernelContext context = KernelContext::Create();
  DkKernelLocation at = value.ToRecord();
  DkInstructionRecord record{};
  const int16_t status = KernelCall<DK_KERNEL_AnalyseInstruction>(context.GetHandle(),
                                                                   static_cast<const DkKernelLocation*>(&at), &record);
  if (status != 0)
    return status;
  switch (record.kind) {
  case 3:
  case 4:
  case 5: out = 0; break;
  case 6: out = 1; break;
  case 0:
  case 1:
  case 2:
  case 7: out = 2; break;
  default: break;
  }
  return status;
}

bool TduDriver::IsUserSymbol(const DkSymbol& symbol) {
  if (symbol.IsFlagged() || KernelCall<DK_KERNEL_LabelClass>(symbol.GetHandle()) == 1)
    return false;
  // The tools' own symbols carry "$$" in their qualified names.
  return symbol.GetQualifiedName().find("$$") == std::string::npos;
}

void TduDriver::ParseOptions(int32_t, const char* const*, int32_t& index) { ++index; }

void TduDriver::DriverInitialise() {
  CreateComponents();
  if (!memoryMap_)
    memoryMap_ = std::make_unique<TduMemoryMap>(services_);
}

int16_t TduDriver::PrepareSession() {
  std::optional<CWaitCursor> wait;
  if (IfUsingModeIsOW())
    wait.emplace();
  return DdfIsLoaded() ? PrepareCpu() : int16_t(-1);
}

int16_t TduDriver::ResetTarget() {
  RequestReset();
  return Reset();
}

template <typename Body>
int16_t TduDriver::RunShell(Body body) {
  runThread_.store(std::this_thread::get_id(), std::memory_order_release);
  BeginExecution();
  int16_t result = 0;
  try {
    result = body();
  } catch (...) {
    // The entry table reports the error; the target has stopped all the same.
    EndExecution(0);
    runThread_.store(std::thread::id(), std::memory_order_release);
    throw;
  }
  EndExecution(0);
  runThread_.store(std::thread::id(), std::memory_order_release);
  return result;
}

int16_t TduDriver::StepTarget(int32_t& pending) {
  return RunShell([&] { return Step(pending); });
}

int16_t TduDriver::GoTarget(int32_t& pending) {
  return RunShell([&] { return Go(pending); });
}

int16_t TduDriver::StopTarget() {
  const int16_t result = RequestStop();
  // A stop that overlaps a run only asks for it: the run's own thread marks the target
  // stopped when the run returns, so nothing reads the CPU state while a step still
  // changes it.
  if (runThread_.load(std::memory_order_acquire) == std::thread::id())
    EndExecution(0);
  return result;
}

bool TduDriver::BusyForCaller() {
  if (IsTargetRunning())
    return true;
  // Inside a step the run loop marks the target stopped around the work that may look at
  // it on the run's own thread (breakpoint and interrupt handlers); other threads wait.
  const std::thread::id runner = runThread_.load(std::memory_order_acquire);
  return runner != std::thread::id() && runner != std::this_thread::get_id();
}

int16_t TduDriver::ReadPc(TdLocation& out) { return BusyForCaller() ? kTduBusy : GetPc(out); }

int16_t TduDriver::WritePc(const TdLocation& location) { return BusyForCaller() ? kTduBusy : SetPc(location); }

void TduDriver::Notify(uint8_t code) {
  switch (code) {
  case kDkEventTargetStopped: OnEvent0(); break;
  case kDkEventTargetStarted: OnEvent1(); break;
  case kDkEventProfileRefresh: OnEvent3(); break;
  case 6: OnEvent6(); break;
  case kDkEventSessionStarted:
    // The simulator's own after-download work comes first, so the breakpoints bind to
    // what it set up.
    OnEvent7();
    BreakpointsAfterLoad();
    break;
  case kDkEventSettingsLoad:
    Breakpoints2Load();
    OnEvent10();
    break;
  case kDkEventSettingsSave:
    Breakpoints2Save();
    OnEvent11();
    break;
  default: OnOtherEvent(code); break;
  }
}
