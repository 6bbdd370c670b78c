// The simulator driver's entry table, answered by the export "DriverApi_4". Each
// entry is a thin shell around the driver object; the entries that the simulator
// does not offer yet report so and answer -1.
#include "driver/framework/DbuEntryShell.h"
#include "driver/framework/DbuMessageQueue.h"
#include "driver/framework/DbuPendingResult.h"
#include "driver/framework/DbuReports.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkLocation.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/sim/entry/SimMacroTable.h"
#include "platform/kernel/DkHostInterface.h"
#include "platform/orvikcore/IfRunMode.h"

#include <string>

namespace {

constexpr int16_t kApiVersion = 2;
constexpr int16_t kApiRevision = 2;
constexpr unsigned kInitWarningsText = 26726;
const char kDriverTitle[] = "Simulator";

int16_t DriverGetApiVersion() { return kApiVersion; }
int16_t DriverGetApiRevision() { return kApiRevision; }

int16_t DriverInit(const DkKernelFunctions_1* kernel) {
  int32_t bound = BindKernelTable(kernel);
  if ((bound & 0xFFFF) != 0) return static_cast<int16_t>(bound);
  ClearPendingDriverResult();
  SetQueueMessages(true);
  SetQueueWarnings(true);
  // The table gives this entry no shell, but nothing may escape to the host.
  return RunEntryShell("DriverInit", DbuShellKind::A, [] { return CreateSimulatorDriver(); });
}

int16_t DriverSetup(int32_t count, const char* const* arguments) {
  return RunEntryShell("SD1", DbuShellKind::A, [&] {
    int16_t result = SetupSimulatorDriver(count, arguments);
    SetMessageCaption(kDriverTitle);
    return result;
  });
}

int16_t DriverStart() {
  return RunEntryShell("SD2", DbuShellKind::A, [] {
    if (IfUsingModeIsOW()) CreateDriverCommandHandler();
    SetMacroTable(SimulatorMacroTable());
    int16_t result = StartSimulatorSession();
    SetQueueMessages(false);
    SetQueueWarnings(false);
    if (FlushQueuedMessages()) ReportResourceWarning(kInitWarningsText);
    return result;
  });
}

int16_t DriverStartSession() {
  if (int16_t zones = BindZones()) return zones;
  return DriverStart();
}

// Ends the session even after a fatal result, and then answers that result.
int16_t DriverStop() {
  if (IfUsingModeIsOW()) DeleteDriverCommandHandler();
  int16_t pending = 0;
  bool wasPending = GetPendingDriverResult(pending, true);
  int16_t stopped = RunEntryShell(
      "SD3", DbuShellKind::A, [&] { return StopSimulatorSession(wasPending); }, false);
  return wasPending ? pending : stopped;
}

int32_t DriverIsValidAccessKind(int32_t kind) { return kind >= 0 && kind <= 2 ? 1 : 0; }

void DriverNoOp() {}

// An entry the simulator does not offer yet: a user error naming it, and -1.
template <const char* Name, typename Fn>
struct NotYet;

template <const char* Name, typename R, typename... A>
struct NotYet<Name, R (*)(A...)> {
  static R Call(A...) {
    RunEntryShell(
        Name, DbuShellKind::A,
        []() -> int16_t { RaiseDriverError(2, std::string(Name) + " is not offered by this driver yet"); }, false);
    return static_cast<R>(-1);
  }
};

#define DK_DRIVER_ENTRY(number, name, result, params) constexpr char kName_##name[] = #name;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY

DkDriverEntries BuildTable() {
  DkDriverEntries table;
#define DK_DRIVER_ENTRY(number, name, result, params) table.name = &NotYet<kName_##name, DkDriverFn_##name>::Call;
#include "platform/kernel/DriverEntries.def"
#undef DK_DRIVER_ENTRY
  table.DriverGetApiVersion = &DriverGetApiVersion;
  table.DriverGetApiRevision = &DriverGetApiRevision;
  table.DriverInit = &DriverInit;
  table.DriverSetup = &DriverSetup;
  table.DriverStartSession = &DriverStartSession;
  table.DriverStop = &DriverStop;
  table.DriverIsValidAccessKind = &DriverIsValidAccessKind;
  table.DriverNoOp = &DriverNoOp;
  return table;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const DkDriverEntries* DriverApi_4(void) {
  static const DkDriverEntries table = BuildTable();
  return &table;
}
