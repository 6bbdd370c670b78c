// The hardware drivers' entry table, answered by "DriverApi_4", and the two GUI exports.
// The entries hold no state and catch nothing: each forwards to the current low-level
// driver, whose adapters contain every failure. Before DriverInit and after DriverStop
// there is no current driver, and every entry but the versions and DriverInit answers -1.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkLocation.h"
#include "driver/hardware/plugin/DpLibrary.h"

namespace {

constexpr int16_t kDpApiVersion = 2;
constexpr int16_t kDpApiRevision = 2;

// Calls the current low-level driver, or answers -1 when there is none.
template <typename Call>
auto WithDriver(Call call) -> decltype(call(*CurrentLowLevelDriver())) {
  DpLowLevelDriver* driver = CurrentLowLevelDriver();
  if (!driver)
    return -1;
  return call(*driver);
}

int16_t DriverGetApiVersion() { return kDpApiVersion; }
int16_t DriverGetApiRevision() { return kDpApiRevision; }

int16_t DriverInit(const DkKernelFunctions_1* kernel) {
  const int32_t bound = BindKernelTable(kernel);
  if ((bound & 0xFFFF) != 0)
    return static_cast<int16_t>(bound);
  DpPlugin* plugin = GetDriverPlugin();
  DpLowLevelDriver* driver = plugin ? plugin->GetLowLevelDriver() : nullptr;
  if (!driver)
    return -2;
  SetCurrentLowLevelDriver(driver);
  if (const int16_t result = driver->DriverInit(); result != 0)
    return result;
  DpKernelPlugin* kernelPlugin = GetDriverPlugin()->GetKernelPlugin();
  if (!kernelPlugin)
    return -2;
  SetCurrentKernelPlugin(kernelPlugin);
  return kernelPlugin->Start();
}

int16_t DriverSetup(int32_t count, const char* const* arguments) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverSetup(count, arguments); });
}

int16_t DriverStartSession() {
  return WithDriver([&](DpLowLevelDriver& d) -> int16_t {
    if (const int16_t zones = BindZones())
      return zones;
    return d.DriverStartSession();
  });
}

int16_t DriverStop() {
  return WithDriver([&](DpLowLevelDriver& d) {
    const int16_t result = d.DriverStop();
    if (DpKernelPlugin* kernel = CurrentKernelPlugin())
      kernel->Stop();
    DestroyDriverPlugin();
    return result;
  });
}

int32_t DriverIsValidAccessKind(int32_t kind) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverIsValidAccessKind(kind); });
}

int16_t DriverSetLowLevelBreak(const DkLowLevelBreakRequest* record, intptr_t* handle) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverSetLowLevelBreak(record, handle); });
}

int16_t DriverClearLowLevelBreak(intptr_t handle) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverClearLowLevelBreak(handle); });
}

int16_t DriverMemoryRead(const DkKernelLocation* at, int32_t count, uint8_t* buffer, uint8_t* status) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMemoryRead(at, count, buffer, status); });
}

int16_t DriverMemoryWrite(const DkKernelLocation* at, int32_t count, const uint8_t* buffer, uint8_t* status) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMemoryWrite(at, count, buffer, status); });
}

int16_t DriverGetCycleCounter(uint32_t* words) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetCycleCounter(words); });
}

int64_t DriverGetClockFrequency(uint32_t* words) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetClockFrequency(words); });
}

int16_t DriverPrepareSession() {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverPrepareSession(); });
}

int16_t DriverLoadApplicationBegin(const char* fileName) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverLoadApplicationBegin(fileName); });
}

int16_t DriverCheckMemoryModels() {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverCheckMemoryModels(); });
}

int16_t DriverLoadApplicationEnd(const DkKernelLocation* start) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverLoadApplicationEnd(start); });
}

int16_t DriverReset() {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverReset(); });
}

int16_t DriverGo(int32_t* hitCount) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGo(hitCount); });
}

int16_t DriverStep(int32_t* hitCount) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverStep(hitCount); });
}

int16_t DriverGetLowLevelBreaks(int32_t count, intptr_t* handles) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetLowLevelBreaks(count, handles); });
}

int16_t DriverStopExecution() {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverStopExecution(); });
}

int16_t DriverGetPc(DkKernelLocation* pc) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetPc(pc); });
}

int16_t DriverSetPc(const DkKernelLocation* pc) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverSetPc(pc); });
}

int16_t DriverSetOption(const char* name, int32_t word, char* output) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverSetOption(name, word, output); });
}

int32_t DriverMetaGetChannel(const char* name) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaGetChannel(name); });
}

int16_t DriverMetaClear(int32_t channel) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaClear(channel); });
}

int16_t DriverMetaEnable(int32_t channel, int32_t on) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaEnable(channel, on); });
}

int32_t DriverMetaIsEnabled(int32_t channel) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaIsEnabled(channel); });
}

int16_t DriverMetaRead(int32_t channel, const DkKernelLocation* at, int32_t count, uint8_t* output) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaRead(channel, at, count, output); });
}

int32_t DriverMetaQuery(int32_t channel) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaQuery(channel); });
}

int16_t DriverMetaSaveSession(int32_t channel) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaGetValueA(channel); });
}

int16_t DriverMetaRestoreSession(int32_t channel) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverMetaGetValueB(channel); });
}

int16_t DriverRegisterPsp(void* unit) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverRegisterPsp(unit); });
}

int16_t DriverUnregisterPsp(void* unit) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverUnregisterPsp(unit); });
}

int16_t DriverGetUserBreakpointIds(int32_t count, int32_t* ids) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetUserBreakpointIds(count, ids); });
}

int32_t DriverCreateUserBreakpoint(const char* text) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverCreateUserBreakpoint(text); });
}

int32_t DriverGetUserBreakpointText(int32_t id, int32_t size, char* buffer) {
  return WithDriver([&](DpLowLevelDriver& d) { return d.DriverGetUserBreakpointText(id, size, buffer); });
}

void DriverNoOp() {
  if (DpLowLevelDriver* driver = CurrentLowLevelDriver())
    driver->DriverNoOp();
}

DkDriverEntries BuildDpTable() {
  DkDriverEntries table;
#define DK_DRIVER_ENTRY(number, name, result, params) table.name = &name;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  return table;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DkDriverEntries* DriverApi_4(void) {
  static const DkDriverEntries table = BuildDpTable();
  return &table;
}

extern "C" __attribute__((visibility("default"))) int IfStartGuiModule(void) {
  DpPlugin* plugin = GetDriverPlugin();
  DpIDEPlugin* ide = plugin ? plugin->GetIDEPlugin() : nullptr;
  SetCurrentIDEPlugin(ide);
  if (ide) {
    ide->SetGuiModuleStopped(false);
    ide->StartGuiModule();
  }
  return 1;
}

extern "C" __attribute__((visibility("default"))) int IfShutDownGuiModule(void) {
  if (DpIDEPlugin* ide = CurrentIDEPlugin())
    ide->ShutDownGuiModule();
  return 1;
}
