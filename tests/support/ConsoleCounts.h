// Gives a test case a console of its own counts: a compile run counts its errors once, but the
// cases of one test program share the console, and what one case counted would keep the next
// one's object from being written, whatever order the cases run in.
#pragma once

#include "compiler_core/diag/MsConsoleConcrete.h"

class MsConsoleTestCounts {
public:
  // No errors or warnings counted and no stop seen.
  static void Reset() {
    auto& console = static_cast<MsConsoleConcrete&>(MsConsole::Instance());
    console.errorCount_ = 0;
    console.warningCount_ = 0;
    console.aborted_ = false;
  }
};
