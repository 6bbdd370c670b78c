// goirc: the compiler kvcstm8 whose back end writes the converted module as text (see
// GoIrModuleDump) instead of optimizing it, so tests can see what the conversion of a C file
// builds. It takes kvcstm8's command line. Never part of the compiler.
#include "compiler_core/driver/BackEndEntry.h"
#include "compiler_core/driver/PaMain0.h"
#include "compiler_core/driver/stm8/TaKvcSetup.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tools/goir/GoIrModuleDump.h"

#include <iostream>

// Takes the place of the compiler's entry, which hands the module to the optimizer.
void BackEndEntry() {
  GoIrModuleDump dump(std::cout);
  Il2cvm::GenerateModuleFor(dump);
}

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  return DriverMain(argc, argv, TaKvcSetup::Create, 0);
}
