// The assembler factory: the assembler itself comes with the built-in assembler.
#include "compiler_core/assembler/AsFactory.h"

#include "compiler_core/diag/FatalGeneralError.h"

void AsFactory::CreateAssembler() const { FatalGeneralError("AsFactory::CreateAssembler: not built yet"); }
