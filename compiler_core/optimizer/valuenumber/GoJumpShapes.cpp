// The statement and test shapes jump threading works with.
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"

#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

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
  PaType* type = compare->Op1()->Type();
  if (GoIsIntegerType(type)) return compare;
  return (kind == go_eq || kind == go_ne) && type && type->AsPointer() ? compare : nullptr;
}

std::optional<bool> GoPointerConstantsEqual(const GoConstCvm* a, const GoConstCvm* b) {
  PaType* type = a ? a->Type() : nullptr;
  if (!type || !type->AsPointer() || !b || !type->IsSame(b->Type())) return std::nullopt;
  const uint32_t bits = type->BitWidth();
  const uint64_t mask = bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
  return (static_cast<uint64_t>(a->Value64()) & mask) == (static_cast<uint64_t>(b->Value64()) & mask);
}

const GoCmpCvm* GoDecidableCompare(const GoExprCvm* condition) {
  const GoCmpCvm* compare = GoTableCompare(condition);
  return compare && GoVnIsPure(compare) ? compare : nullptr;
}
