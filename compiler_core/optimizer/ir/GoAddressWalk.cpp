// The address walk shared by the makers and the access variable sets.
#include "compiler_core/optimizer/ir/GoAddressWalk.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"

GoVar* GoAddressedVariableAndOffset(const GoExprCvm* address, bool* valid, int32_t* offset) {
  *valid = true;
  *offset = 0;
  const GoExprCvm* node = address;
  while (node) {
    if (node->AsDependentLoad(go_any_kind)) {
      node = node->Op2();
    } else if (node->Kind() == go_convert) {
      node = node->Op1();
    } else if (node->Kind() == go_addr_add) {
      const GoConstCvm* addend = node->Op2() ? node->Op2()->AsConst() : nullptr;
      if (addend)
        *offset += static_cast<int32_t>(addend->ValueStorage().ToValue(0));
      else
        *valid = false;
      node = node->Op1();
    } else {
      break;
    }
  }
  const GoVarAddrCvm* found = node ? node->AsVarAddr() : nullptr;
  if (!found) return nullptr;
  if (!found->ParentVar()) return found->Variable();
  *offset -= found->Offset();
  return found->ParentVar();
}

GoVar* GoAddressedVariable(const GoExprCvm* address) {
  bool valid = true;
  int32_t offset = 0;
  return GoAddressedVariableAndOffset(address, &valid, &offset);
}
