// "log interrupts" and "log data": the interrupt and data logs through the driver's
// options, as a host without the log windows reads them. The keepers live in a GUI mode
// only; elsewhere the driver refuses.
// "rpc": a call to a driver's service as the Eclipse front end makes it.
#include "tools/qvuehost/HostDebugger.h"

namespace qvuehost {

void Debugger::Log(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  const char usage[] = "log: interrupts|data [on|off | save FILE | summary FILE | FIRST [COUNT]]";
  if (args.empty() || (args[0] != "interrupts" && args[0] != "data")) {
    Refuse(usage);
    return;
  }
  // The driver's options of the log: "interrupt_..." or "data_...".
  const std::string log = "log " + args[0];
  const std::string prefix = args[0] == "interrupts" ? "interrupt" : "data";
  uint64_t first = 0;
  uint64_t count = UINT64_MAX;
  if (args.size() == 2 && (args[1] == "on" || args[1] == "off")) {
    SetProfilingOption(log + " " + args[1], (prefix + "_logs").c_str(), args[1] == "on" ? "1" : "0");
  } else if (args.size() == 3 && args[1] == "save") {
    SetProfilingOption(log + " save", (prefix + "_log_save").c_str(), args[2]);
  } else if (args.size() == 3 && args[1] == "summary") {
    SetProfilingOption(log + " summary", (prefix + "_summary_save").c_str(), args[2]);
  } else if (args.size() <= 3 && (args.size() < 2 || ParseCount(args[1], first)) &&
             (args.size() < 3 || ParseCount(args[2], count))) {
    PrintProfilingText(log, (prefix + "_log").c_str(), std::to_string(first) + " " + std::to_string(count) + " ");
  } else {
    Refuse(usage);
  }
}

void Debugger::Rpc(const std::string& rest) {
  if (Words(rest).size() < 2) {
    Refuse("rpc: SERVICE METHOD [ARGUMENT...]");
    return;
  }
  PrintProfilingText("rpc", "rpc", rest + " ");
}

}  // namespace qvuehost
