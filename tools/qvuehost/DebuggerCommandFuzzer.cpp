// libFuzzer entry for the command-line debugger's input: each input is a script of command
// lines, run in one debugger session that the fuzzer keeps open from its first input on
// (the simulator driver on a fixed program, symbols and line tables included, runs bounded
// by a cycle limit). One session, since a driver library stays loaded once the fuzzer
// counted its code, and a loaded driver takes its options only once.
#include "tools/qvuehost/Debugger.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

DebuggerSession& Session() {
  static HostOptions options = [] {
    HostOptions made;
    made.driver = "qvuesim";
    made.program = FUZZ_PROGRAM_ELF;
    made.debugger.on = true;
    made.debugger.maxCycles = 200000;
    made.debugger.sp = 0x17FF;
    return made;
  }();
  static DebuggerSession* const session = [] {
    auto* opened = new DebuggerSession(options);
    if (!opened->ReadProgram() || !opened->Start()) std::abort();
    return opened;
  }();
  return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DebuggerSession& session = Session();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(script, line);)
    if (!session.Command(line)) break;
  return 0;
}
