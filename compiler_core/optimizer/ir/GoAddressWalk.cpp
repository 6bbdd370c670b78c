// The address walk shared by the makers and the access variable sets.
#include "compiler_core/optimizer/ir/GoAddressWalk.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"

namespace {

const GoExprCvm* ThroughDependentLoads(const GoExprCvm* node) {
  while (node && node->AsDependentLoad(go_any_kind)) node = node->Op2();
  return node;
}

}  // namespace

// Sums constant addends down to the first node it cannot pass. Adding 4 to a convert of a
// variable's address plus 8 stops at that address with offset 12.
GoAddressWalkState GoWalkAddress(const GoExprCvm* address) {
  GoAddressWalkState walk;
  const GoExprCvm* node = address;
  while (node) {
    if (node->AsDependentLoad(go_any_kind)) {
      node = node->Op2();
    } else if (node->Kind() == go_convert) {
      node = node->Op1();
    } else if (node->Kind() == go_addr_add) {
      const GoExprCvm* addend = ThroughDependentLoads(node->Op2());
      if (const GoConstCvm* constant = addend ? addend->AsConst() : nullptr)
        walk.offset += static_cast<int32_t>(constant->ValueStorage().ToValue(0));
      else
        walk.valid = false;
      node = node->Op1();
    } else {
      break;
    }
  }
  walk.stop = node;
  return walk;
}

// A part is reported as its parent: a part at 16 with a walked offset of 4 gives the parent and
// 20. When `valid` is false, `offset` holds only the constant addends.
GoVar* GoAddressedVariableAndOffset(const GoExprCvm* address, bool* valid, int32_t* offset) {
  const GoAddressWalkState walk = GoWalkAddress(address);
  *valid = walk.valid;
  *offset = walk.offset;
  const GoExprCvm* node = walk.stop;
  const GoVarAddrCvm* found = node ? node->AsVarAddr() : nullptr;
  if (!found) return nullptr;
  if (!found->ParentVar()) return found->Variable();
  *offset += found->Offset();
  return found->ParentVar();
}

// Ignores validity, so an element reached by a variable index still yields its variable.
GoVar* GoAddressedVariable(const GoExprCvm* address) {
  bool valid = true;
  int32_t offset = 0;
  return GoAddressedVariableAndOffset(address, &valid, &offset);
}
