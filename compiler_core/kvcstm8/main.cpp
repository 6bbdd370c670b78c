// The entry of the compiler kvcstm8.
#include "compiler_core/kvcstm8/PaMain0.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"

int main(int argc, char** argv) {
  // Before anything can report: every console message is composed by the front end's writer.
  PaConsoleApplicationInterface::Install();
  return DriverMain(argc, argv, TaKvcSetup::Create, 0);
}
