// The process-wide agent pointer and the protocol's closing mark at process exit.
#include "compiler_core/diag/WtConsoleAgent.h"

#include <cstdio>
#include <cstdlib>

namespace {

WtConsoleAgent* current_agent = nullptr;

void WriteToolExit() {
  std::fputs(" $$TOOL_EXIT", stdout);
  std::fflush(stdout);
}

}  // namespace

WtConsoleAgent::WtConsoleAgent() {
  current_agent = this;
  static const bool registered = (std::atexit(WriteToolExit), true);
  (void)registered;
}

WtConsoleAgent::~WtConsoleAgent() {
  if (current_agent == this) current_agent = nullptr;
}

WtConsoleAgent* WtConsoleAgent::Current() { return current_agent; }
