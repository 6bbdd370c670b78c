// The simulator driver's entry table, answered by the export "DriverApi_4". Each entry is
// a thin shell around the one driver object: it answers a pending fatal result, forwards
// the call, and turns whatever is thrown into a 16-bit result.
#include "driver/framework/DbuEntryShell.h"
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/KernelContext.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/sim/entry/SimMacroTable.h"
#include "driver/ui/breakpoints/DbpLowLevelBreaks.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "driver/ui/breakpoints/DbpSerialization.h"
#include "platform/kernel/DkHostInterface.h"
#include "platform/orvikcore/IfRunMode.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int16_t kApiVersion = 2;
constexpr int16_t kApiRevision = 2;
constexpr unsigned kInitWarningsText = 26726;
const char kDriverTitle[] = "Simulator";

TdLocation ToLocation(const DkKernelLocation* location) {
  return {static_cast<uint32_t>(location->zone), location->address};
}

// The driver object; an entry that needs one when there is none refuses as a user error.
TduDriver& Driver(const char* entry) {
  TduDriver* driver = SimulatorDriver();
  if (!driver)
    RaiseDriverError(2, std::string(entry) + ": there is no driver object");
  return *driver;
}

template <typename Body>
int16_t ShellA(const char* tag, Body&& body) {
  return RunEntryShell(tag, DbuShellKind::A, std::forward<Body>(body));
}

template <typename Body>
int16_t ShellB(const char* tag, Body&& body) {
  return RunEntryShell(tag, DbuShellKind::B, std::forward<Body>(body));
}

int16_t DriverGetApiVersion() { return kApiVersion; }
int16_t DriverGetApiRevision() { return kApiRevision; }

int16_t DriverInit(const DkKernelFunctions_1* kernel) {
  int32_t bound = BindKernelTable(kernel);
  if ((bound & 0xFFFF) != 0)
    return static_cast<int16_t>(bound);
  ClearPendingDriverResult();
  SetQueueMessages(true);
  SetQueueWarnings(true);
  // The table gives this entry no shell, but nothing may escape to the host.
  return RunEntryShell("DriverInit", DbuShellKind::A, [] { return CreateSimulatorDriver(); });
}

int16_t DriverSetup(int32_t count, const char* const* arguments) {
  return ShellA("SD1", [&] {
    int16_t result = SetupSimulatorDriver(count, arguments);
    SetMessageCaption(kDriverTitle);
    return result;
  });
}

int16_t DriverStart() {
  return ShellA("SD2", [] {
    if (IfUsingModeIsOW())
      CreateDriverCommandHandler();
    SetMacroTable(SimulatorMacroTable());
    int16_t result = StartSimulatorSession();
    SetQueueMessages(false);
    SetQueueWarnings(false);
    if (FlushQueuedMessages())
      ReportResourceWarning(kInitWarningsText);
    return result;
  });
}

int16_t DriverStartSession() {
  if (int16_t zones = BindZones())
    return zones;
  return DriverStart();
}

// Ends the session even after a fatal result, and then answers that result.
int16_t DriverStop() {
  if (IfUsingModeIsOW())
    DeleteDriverCommandHandler();
  int16_t pending = 0;
  bool wasPending = GetPendingDriverResult(pending, true);
  int16_t stopped =
      RunEntryShell("SD3", DbuShellKind::A, [&] { return StopSimulatorSession(wasPending); }, false);
  return wasPending ? pending : stopped;
}

int32_t DriverIsValidAccessKind(int32_t kind) { return kind >= 0 && kind <= 2 ? 1 : 0; }

// The host's access kinds 0, 1 and 2 are fetch, read and write; any other is a fetch.
int16_t DriverSetLowLevelBreak(const DkLowLevelBreakRequest* record, intptr_t* handle) {
  return ShellA("#E8", [&]() -> int16_t {
    Driver("DriverSetLowLevelBreak");
    if (!record || !handle)
      RaiseDriverError(2, "DriverSetLowLevelBreak: no break record");
    BpRequest request;
    request.location = DkLocation(record->location);
    if (record->accessKind == 1 || record->accessKind == 2)
      request.kind = static_cast<uint32_t>(record->accessKind);
    request.text = record->text ? record->text : "";
    request.flag = record->extra != 0;
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    return ActiveLowLevelBreaks().AddSystemBreak(request, *handle);
  });
}

int16_t DriverClearLowLevelBreak(intptr_t handle) {
  return ShellA("#E9", [&] {
    Driver("DriverClearLowLevelBreak");
    std::lock_guard<std::recursive_mutex> lock(TargetLock());
    return ActiveLowLevelBreaks().RemoveSystemBreak(handle);
  });
}

int16_t DriverMemoryRead(const DkKernelLocation* location, int32_t count, uint8_t* buffer, uint8_t* status) {
  return ShellB("#M1", [&]() -> int16_t {
    if (count == 0)
      return 0;
    if (!location || !buffer || count < 0)
      RaiseDriverError(2, "DriverMemoryRead: bad arguments");
    return Driver("DriverMemoryRead").ReadTargetMemory(ToLocation(location), static_cast<uint32_t>(count), buffer, status);
  });
}

int16_t DriverMemoryWrite(const DkKernelLocation* location, int32_t count, const uint8_t* buffer, uint8_t* status) {
  return ShellB("#M2", [&]() -> int16_t {
    if (count == 0)
      return 0;
    if (!location || !buffer || count < 0)
      RaiseDriverError(2, "DriverMemoryWrite: bad arguments");
    return Driver("DriverMemoryWrite")
        .WriteTargetMemory(ToLocation(location), static_cast<uint32_t>(count), buffer, status);
  });
}

void StoreWords(uint64_t value, uint32_t* words) {
  if (!words)
    return;
  words[0] = static_cast<uint32_t>(value);
  words[1] = static_cast<uint32_t>(value >> 32);
}

int16_t DriverGetCycleCounter(uint32_t* words) {
  TduDriver* driver = SimulatorDriver();
  StoreWords(driver ? driver->GetCycleCounter() : 0, words);
  return 0;
}

int64_t DriverGetClockFrequency(uint32_t* words) {
  TduDriver* driver = SimulatorDriver();
  const uint64_t frequency = driver ? driver->GetClockFrequency() : 0;
  StoreWords(frequency, words);
  return static_cast<int64_t>(frequency);
}

int16_t DriverPrepareSession() {
  return ShellB("#E1", [] { return Driver("DriverPrepareSession").PrepareSession(); });
}

int16_t DriverLoadApplicationBegin(const char* fileName) {
  return ShellB("#M3", [&] { return Driver("DriverLoadApplicationBegin").BeginLoad(fileName ? fileName : ""); });
}

int16_t DriverCheckMemoryModels() {
  return RunEntryShell("DriverCheckMemoryModels", DbuShellKind::A, [] { return CheckSimulatorMemoryModels(); },
                       false);
}

int16_t DriverLoadApplicationEnd(const DkKernelLocation* start) {
  return ShellB("#M4", [&] {
    if (!start)
      return Driver("DriverLoadApplicationEnd").EndLoad(nullptr);
    const TdLocation at = ToLocation(start);
    return Driver("DriverLoadApplicationEnd").EndLoad(&at);
  });
}

int16_t DriverReset() {
  return ShellB("#E2", [] { return Driver("DriverReset").ResetTarget(); });
}

// Step or go; `pending` receives the system breaks the run left pending.
int16_t Run(const char* tag, const char* entry, int16_t (TduDriver::*run)(int32_t&), int32_t* pending) {
  return ShellB(tag, [&] {
    int32_t count = 0;
    int16_t result = (Driver(entry).*run)(count);
    if (pending)
      *pending = count;
    return result;
  });
}

int16_t DriverGo(int32_t* pending) { return Run("#E6", "DriverGo", &TduDriver::GoTarget, pending); }
int16_t DriverStep(int32_t* pending) { return Run("#E5", "DriverStep", &TduDriver::StepTarget, pending); }

// The system breaks hit at the last stop, no more than the host asks for.
int16_t DriverGetLowLevelBreaks(int32_t count, intptr_t* handles) {
  if (!handles || count <= 0 || !SimulatorBreakFamily())
    return 0;
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  const std::vector<intptr_t>& hit = ActiveLowLevelBreaks().CopyHitSystemBreaks();
  std::copy_n(hit.begin(), std::min<size_t>(hit.size(), static_cast<size_t>(count)), handles);
  return 0;
}

int16_t DriverStopExecution() {
  return ShellB("#E7", [] { return Driver("DriverStopExecution").StopTarget(); });
}

int16_t DriverGetPc(DkKernelLocation* pc) {
  return ShellB("#E3", [&]() -> int16_t {
    TdLocation at;
    int16_t result = Driver("DriverGetPc").ReadPc(at);
    if (result == 0 && pc)
      *pc = {static_cast<int32_t>(at.zone), 0, at.address};
    return result;
  });
}

int16_t DriverSetPc(const DkKernelLocation* pc) {
  return ShellB("#E4", [&]() -> int16_t {
    if (!pc)
      RaiseDriverError(2, "DriverSetPc: no location");
    return Driver("DriverSetPc").WritePc(ToLocation(pc));
  });
}

int16_t DriverSetOption(const char* name, int32_t, char* buffer) {
  return RunEntryShell("DriverSetOption", DbuShellKind::A, [&] { return SetSimulatorOption(name, buffer); }, false);
}

int32_t DriverMetaGetChannel(const char* name) {
  TduDriver* driver = SimulatorDriver();
  return driver && name ? driver->GetChannel(name) : 0;
}

int16_t DriverMetaClear(int32_t channel) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->ClearChannel(channel) : -1;
}

int16_t DriverMetaEnable(int32_t channel, int32_t on) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->EnableChannel(channel, on != 0) : -1;
}

int32_t DriverMetaIsEnabled(int32_t channel) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->IsChannelEnabled(channel) : 0;
}

int16_t DriverMetaRead(int32_t channel, const DkKernelLocation* location, int32_t count, uint8_t* buffer) {
  TduDriver* driver = SimulatorDriver();
  if (!driver || !location || !buffer || count < 0)
    return -1;
  KernelContext context = KernelContext::CreateBase();
  DkKernelLocation resolved{};
  if (KernelCall<DK_KERNEL_ResolveLocation>(context.GetHandle(), location, &resolved) == 0)
    return -1;
  return driver->ReadChannel(channel, {static_cast<uint32_t>(location->zone), resolved.address},
                             static_cast<uint32_t>(count), buffer);
}

int32_t DriverMetaQuery(int32_t channel) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->GetChannelKind(channel) : 0;
}

int16_t DriverMetaSaveSession(int32_t channel) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->SaveChannelSession(channel) : -1;
}

int16_t DriverMetaRestoreSession(int32_t channel) {
  TduDriver* driver = SimulatorDriver();
  return driver ? driver->RestoreChannelSession(channel) : -1;
}

// A unit registers even after a fatal result, so that it can be withdrawn cleanly.
int16_t DriverRegisterPsp(void* unit) {
  return RunEntryShell(
      "SD4", DbuShellKind::A,
      [&] { return Driver("DriverRegisterPsp").RegisterPsp(static_cast<DpPspUnitProvider*>(unit)); }, false);
}

int16_t DriverUnregisterPsp(void* unit) {
  return RunEntryShell(
      "SD5", DbuShellKind::A,
      [&] { return Driver("DriverUnregisterPsp").UnregisterPsp(static_cast<DpPspUnitProvider*>(unit)); }, false);
}

// The ids of the user breakpoints that reported a hit at the last stop, ascending, no more
// than the host asks for; answers how many it copied.
int16_t DriverGetUserBreakpointIds(int32_t count, int32_t* ids) {
  if (!ids || count <= 0)
    return 0;
  std::lock_guard<std::recursive_mutex> lock(TargetLock());
  int16_t copied = 0;
  for (int id : RequestRegistry().HitIds()) {
    if (copied == count || copied == INT16_MAX)
      break;
    ids[copied++] = id;
  }
  return copied;
}

int32_t DriverCreateUserBreakpoint(const char* text) {
  int32_t id = -1;
  const int16_t status = ShellA("DriverCreateUserBreakpoint", [&]() -> int16_t {
    id = text ? Dbp::CreateUserBreakpointFromText(text) : -1;
    return 0;
  });
  return status == 0 ? id : -1;
}

// Answers the size the text needs; a buffer too small for it gets a note instead, or
// nothing when even the note does not fit.
int32_t DriverGetUserBreakpointText(int32_t id, int32_t bufferSize, char* buffer) {
  std::string text;
  bool found = false;
  const int16_t status = ShellA("DriverGetUserBreakpointText", [&]() -> int16_t {
    found = Dbp::GetUserBreakpointText(id, text);
    return 0;
  });
  if (status != 0 || !found || text.size() >= INT32_MAX)
    return -1;
  static const char kTooShort[] = "--- To short buffer";
  const int32_t needed = static_cast<int32_t>(text.size()) + 1;
  if (buffer && needed < bufferSize)
    std::memcpy(buffer, text.c_str(), static_cast<size_t>(needed));
  else if (buffer && static_cast<int32_t>(sizeof kTooShort) - 1 < bufferSize)
    std::memcpy(buffer, kTooShort, sizeof kTooShort);
  return needed;
}

void DriverNoOp() {}

DkDriverEntries BuildTable() {
  DkDriverEntries table;
#define DK_DRIVER_ENTRY(number, name, result, params) table.name = &name;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  return table;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DkDriverEntries* DriverApi_4(void) {
  static const DkDriverEntries table = BuildTable();
  return &table;
}
