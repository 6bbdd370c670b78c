// The entry of the compiler kvcstm8.
#include "compiler_core/kvcstm8/PaMain0.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"

#include <csignal>

int main(int argc, char** argv) {
  // Before anything can report: every console message is composed by the front end's writer.
  PaConsoleApplicationInterface::Install();
  // A reader that goes away early is a write error the run reports, not a silent death.
  std::signal(SIGPIPE, SIG_IGN);
  return DriverMain(argc, argv, TaKvcSetup::Create, 0);
}
