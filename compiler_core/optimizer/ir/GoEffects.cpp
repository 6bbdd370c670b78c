#include "compiler_core/optimizer/ir/GoEffects.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"

bool GoHasEffects(const GoExprCvm& tree, bool volatileReads, const GoExprCvm* except) {
  return GoAnyNode(&tree, [&](const GoExprCvm& node) {
    if (node.AsCall(go_any_kind) || node.Kind() == go_asm || node.Kind() == go_stmt_expr) return true;
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    if (!access || &node == except) return false;
    return node.Kind() != go_load || (volatileReads && access->IsVolatileAccess());
  });
}
