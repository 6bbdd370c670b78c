// The store a statement consists of: the loop analyses read counters' start values and
// loads' definitions from such statements.
#pragma once

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

// The store (kind 52) a root expression (kind 50) holds; null for any other statement.
inline const GoIndExprCvm* GoStoreOfRoot(const GoRootCvm* root) {
  const GoRootExprCvm* expression = root ? const_cast<GoRootCvm*>(root)->AsRootExpr(go_root_expr) : nullptr;
  GoExprCvm* operand = expression ? expression->Expr() : nullptr;
  return operand ? operand->AsIndExpr(go_store) : nullptr;
}
