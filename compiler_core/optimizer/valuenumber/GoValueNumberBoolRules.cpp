// Compares of a complemented bool: ~a == y is a != y, and a jump on ~a != y is a jump on
// a != y to where the closing jump went, the closing jump going where the test went.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

bool GoValueNumberImpl::SimplifyBoolComplement(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  GoCmpCvm* compare = node->AsCmp(go_any_kind);
  GoExprCvm* a = node->Op1();
  if (!compare || (kind != go_eq && kind != go_ne) || a->Kind() != go_complement || !GoIsBoolType(a->Type()) ||
      !GoIsBoolType(a->Op1()->Type()) || !GoIsBoolType(node->Op2()->Type()))
    return false;
  if (kind == go_eq) {
    compare->ChangeCompareKind(go_ne);
  } else {
    // Only the jump's two ways can take the inequality's sense round.
    GoJumpCvm* test = root_ && root_->Op1() == node && GoIsConditionalJump(root_) ? root_->AsJump(go_any_kind) : nullptr;
    const GoRootCvm* after = test ? GoStatementAfter(test) : nullptr;
    GoJumpCvm* closing = after ? const_cast<GoRootCvm*>(after)->AsJump(go_jump) : nullptr;
    if (!closing) return false;
    GoRootCvm* taken = test->Target();
    test->SetTarget(closing->Target());
    closing->SetTarget(taken);
    function_.MarkChangedAll();
  }
  ReplaceByOperand(a, a->Op1());
  return true;
}
