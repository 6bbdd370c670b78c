/*
 * Two function-local statics make the session on the first call: the options first, then a
 * heap-allocated debugger that is never deleted, so its destructor never runs at exit.
 */
#include "tests/tools/qvuehost/FuzzedSession.h"

#include <cstdlib>

DebuggerSession& FuzzedSession() {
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
