// Operations of the tree IR whose answers come from modules that are not built yet (symbol
// locations); each stops naming itself.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"

std::pair<PaLocation*, int32_t> GoIndExprCvm::SymbolAccess() const {
  FatalGeneralError("GoIndExprCvm::SymbolAccess: not built yet");
}
