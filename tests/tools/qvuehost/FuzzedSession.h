// The debugger session the fuzzers of the debugger's input share: one session, opened on
// the first input and kept open (a driver library stays loaded once the fuzzer counted its
// code, and a loaded driver takes its options only once).
#pragma once

#include "tools/qvuehost/Debugger.h"

// The simulator driver on a fixed program, symbols and line tables included, its runs
// bounded by a cycle limit; the process ends when it cannot be opened.
DebuggerSession& FuzzedSession();
