// The statement and test shapes jump threading works with.
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"

#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

const GoRootCvm* GoStatementAfter(const GoRootCvm* root) {
  const GoBasicBlock* block = root->Block();
  const GoRootCvm* next = block->NextRoot(root);
  while (next && next->Kind() == go_sync) next = block->NextRoot(next);
  return next;
}

const GoRootCvm* GoStatementBefore(const GoRootCvm* root) {
  const GoBasicBlock* block = root->Block();
  const GoRootCvm* previous = block->PrevRoot(root);
  while (previous && previous->Kind() == go_sync) previous = block->PrevRoot(previous);
  return previous;
}

const GoCmpCvm* GoTableCompare(const GoExprCvm* condition) {
  const GoCmpCvm* compare = condition ? condition->AsCmp(go_any_kind) : nullptr;
  if (!compare || compare->Flag() || !compare->Op1() || !compare->Op2()) return nullptr;
  const int32_t kind = compare->Kind();
  if (kind != go_lt && kind != go_ge && kind != go_eq && kind != go_ne) return nullptr;
  return GoIsIntegerType(compare->Op1()->Type()) ? compare : nullptr;
}

const GoCmpCvm* GoDecidableCompare(const GoExprCvm* condition) {
  const GoCmpCvm* compare = GoTableCompare(condition);
  return compare && GoVnIsPure(compare) ? compare : nullptr;
}
