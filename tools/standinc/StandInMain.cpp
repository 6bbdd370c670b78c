// standinc: the compiler kvcstm8 with a stand-in in place of the code generator (see
// StandInModule), so that the output generator and the object writers can be checked on C
// sources before the code generator exists. It takes kvcstm8's command line; a first
// argument "--standin-wrong-size" records the first NOP with the wrong size. Never part of
// the compiler.
#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/kvcstm8/BackEndEntry.h"
#include "compiler_core/kvcstm8/PaMain0.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/setup/TaKvcSetup.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tools/standinc/StandInModule.h"

#include <cstring>

namespace {

bool wrongNopSize = false;

}  // namespace

// Takes the place of the compiler's entry, which hands the module to the optimizer.
void BackEndEntry() {
  BeBackend* backEnd = GoMain::Instance().BackEnd();
  if (!backEnd || !backEnd->OutputObject()) FatalGeneralError("standinc: no output generator");
  StandInModule module(*backEnd->OutputObject(), wrongNopSize);
  Il2cvm::GenerateModuleFor(module);
}

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--standin-wrong-size") == 0) {
    wrongNopSize = true;
    argv[1] = argv[0];
    ++argv;
    --argc;
  }
  PaConsoleApplicationInterface::Install();
  return DriverMain(argc, argv, TaKvcSetup::Create, 0);
}
