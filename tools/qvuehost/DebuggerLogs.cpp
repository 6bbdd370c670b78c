// "log interrupts": the interrupt log through the driver's options, as a host without the
// log windows reads it. The keeper lives in a GUI mode only; elsewhere the driver refuses.
// "rpc": a call to a driver's service as the Eclipse front end makes it.
#include "tools/qvuehost/HostDebugger.h"

namespace qvuehost {

void Debugger::Log(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  const char usage[] = "log: interrupts [on|off | save FILE | summary FILE | FIRST [COUNT]]";
  if (args.empty() || args[0] != "interrupts") {
    Refuse(usage);
    return;
  }
  uint64_t first = 0;
  uint64_t count = UINT64_MAX;
  if (args.size() == 2 && (args[1] == "on" || args[1] == "off")) {
    SetProfilingOption("log interrupts " + args[1], "interrupt_logs", args[1] == "on" ? "1" : "0");
  } else if (args.size() == 3 && args[1] == "save") {
    SetProfilingOption("log interrupts save", "interrupt_log_save", args[2]);
  } else if (args.size() == 3 && args[1] == "summary") {
    SetProfilingOption("log interrupts summary", "interrupt_summary_save", args[2]);
  } else if (args.size() <= 3 && (args.size() < 2 || ParseCount(args[1], first)) &&
             (args.size() < 3 || ParseCount(args[2], count))) {
    PrintProfilingText("log interrupts", "interrupt_log", std::to_string(first) + " " + std::to_string(count) + " ");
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
