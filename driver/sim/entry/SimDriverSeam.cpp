// Interim simulator driver: every operation reports that the simulator driver
// object is not built yet and fails the session.
#include "driver/sim/entry/SimDriverSeam.h"

#include "driver/framework/DbuReports.h"

#include <string>

namespace {

[[noreturn]] void Missing(const char* operation) {
  ThrowDriverError(std::string(operation) + ": the simulator driver object is not built yet");
}

}  // namespace

int16_t CreateSimulatorDriver() { Missing("CreateSimulatorDriver"); }
int16_t SetupSimulatorDriver(int32_t, const char* const*) { Missing("SetupSimulatorDriver"); }
void CreateDriverCommandHandler() { Missing("CreateDriverCommandHandler"); }
// Without a driver object there is no handler to delete.
void DeleteDriverCommandHandler() {}
int16_t StartSimulatorSession() { Missing("StartSimulatorSession"); }
// Without a driver object there is no session to end.
int16_t StopSimulatorSession(bool) { return 0; }

int StartSimulatorGui() {
  ReportInternalError("StartSimulatorGui: the simulator's main command handler is not built yet");
  return 0;
}

void ShutDownSimulatorGui() {}
