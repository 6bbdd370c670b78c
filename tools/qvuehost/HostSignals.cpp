// The handlers that set the debugger's signal flags.
#include "tools/qvuehost/HostSignals.h"

#include <signal.h>

volatile std::sig_atomic_t hostInterrupted = 0;
volatile std::sig_atomic_t hostTerminated = 0;

namespace {

void OnInterrupt(int) { hostInterrupted = 1; }
void OnTerminate(int) { hostTerminated = 1; }

}  // namespace

void CatchHostSignals() {
  std::signal(SIGINT, &OnInterrupt);
  // Without SA_RESTART a read of the next command returns, and the session ends.
  struct sigaction action {};
  action.sa_handler = &OnTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
}
