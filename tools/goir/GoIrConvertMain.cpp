// goirc: the compiler kvcstm8 whose program object keeps the converted module, writes it as
// text (see GoIrModuleDump) and runs the goir actions on it (GoIrOptions) instead of the
// optimizer's phases, so tests can see what the conversion builds, what passes make of it and
// how it behaves. It takes kvcstm8's command line after its own options. Never part of the
// compiler.
#include "compiler_core/kvcstm8/BackEndEntry.h"
#include "compiler_core/kvcstm8/PaMain0.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"
#include "tools/goir/GoIrModuleDump.h"
#include "tools/goir/GoIrTestTarget.h"

#include <iostream>

namespace {

GoIrOptions options;

}  // namespace

// Takes the place of the compiler's entry, which hands the module to the phases.
void BackEndEntry() {
  GoIrInstallTestTarget(options.target);
  GoIrModuleDump dump(std::cout, options);
  GoMain::Instance().SetProgram(&dump);
  Il2cvm::GenerateModuleFor(GoMain::Instance());
  GoMain::Instance().SetProgram(nullptr);
}

int main(int argc, char** argv) {
  options = GoIrTakeOptions(argc, argv);
  PaConsoleApplicationInterface::Install();
  return DriverMain(argc, argv, TaKvcSetup::Create, 0);
}
