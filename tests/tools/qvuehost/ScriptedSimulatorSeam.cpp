// A stand-in for the simulator driver object behind the real entry table, steered
// by the driver arguments, so that the host's tests can make entries fail:
//   --throw=OPERATION:CODE  OPERATION (setup, start, stop) throws DbuErrorException(CODE),
//                           or an exception of another kind when CODE is "other";
//   --warn=OPERATION        OPERATION reports a warning.
#include "driver/framework/DbuErrorException.h"
#include "driver/framework/DbuReports.h"
#include "driver/sim/entry/SimDriverSeam.h"

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace {

std::map<std::string, std::string> throws;
std::set<std::string> warns;

void Act(const std::string& operation) {
  if (warns.count(operation)) ReportWarning("scripted warning in " + operation);
  auto it = throws.find(operation);
  if (it == throws.end()) return;
  if (it->second == "other") throw std::runtime_error("scripted");
  throw DbuErrorException(std::stoi(it->second));
}

}  // namespace

int16_t CreateSimulatorDriver() {
  throws.clear();
  warns.clear();
  return 0;
}

int16_t SetupSimulatorDriver(int32_t count, const char* const* arguments) {
  for (int32_t i = 0; i < count; ++i) {
    std::string argument = arguments[i];
    if (argument.rfind("--throw=", 0) == 0) {
      std::string thrown = argument.substr(8);
      auto colon = thrown.find(':');
      throws[thrown.substr(0, colon)] = thrown.substr(colon + 1);
    } else if (argument.rfind("--warn=", 0) == 0) {
      warns.insert(argument.substr(7));
    }
  }
  Act("setup");
  return 0;
}

void CreateDriverCommandHandler() {}
void DeleteDriverCommandHandler() {}

int16_t StartSimulatorSession() {
  Act("start");
  return 0;
}

int16_t StopSimulatorSession(bool) {
  Act("stop");
  return 0;
}

int StartSimulatorGui() { return 1; }
void ShutDownSimulatorGui() {}
