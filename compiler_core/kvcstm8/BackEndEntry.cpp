// The back-end entry the front end calls once the translation unit is lowered: the IL
// conversion, which hands the module to the optimizer.
#include "compiler_core/kvcstm8/BackEndEntry.h"

#include "compiler_core/optimizer/il2cvm/Il2cvm.h"

void BackEndEntry() { Il2cvm::GenerateModule(); }
