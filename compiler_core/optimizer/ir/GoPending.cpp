// Operations of the tree IR whose answers come from modules that are not built yet (the node
// adapter of the target-control queries, symbol locations); each stops naming itself.
#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"

void GoCvm::MakeAdapter(GoCvmAdapter*) const { FatalGeneralError("GoCvm::MakeAdapter: not built yet"); }

std::pair<PaLocation*, int32_t> GoIndExprCvm::SymbolAccess() const {
  FatalGeneralError("GoIndExprCvm::SymbolAccess: not built yet");
}
