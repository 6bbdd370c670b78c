// Leaves and statement roots: a register variable's operand is its own register, taken from the
// variable and not from the queue; a constant's is its immediate; a statement root and a fold of
// two immediates end their operands' nodes.
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

C01::reg_node* NodeOf(CgSelectionRecord* record) {
  return record ? static_cast<C01::reg_node*>(record->value) : nullptr;
}

}  // namespace

void Stm8NoCode(void*, void*) {}

void Stm8RegvarLeaf(void* input, void*) {
  // The propagation copies the operand to the output after this.
  auto* in = static_cast<CgSelectionRecord*>(input);
  in->value = TaOp::FromRegisterObject(TaRuleRegal::Current().GetRegvar(static_cast<C01::reg_node*>(in->value)));
}

void Stm8ConstantLeaf(void* input, void* output) {
  // The base record holds the constant node; no register is involved in any phase.
  const auto* node = static_cast<const CgCvm*>(static_cast<CgSelectionRecord*>(input)->value);
  static_cast<CgSelectionRecord*>(output)->value = TaOp::FromConstantNode(*node);
}

void Stm8ReleaseFirst(void* input, void*) {
  TaRuleRegal::Current().Release(NodeOf(static_cast<CgSelectionRecord*>(input)->first));
}

void Stm8ReleaseOperands(void* input, void*) {
  auto* in = static_cast<CgSelectionRecord*>(input);
  TaRuleRegal::Current().Release(NodeOf(in->first));
  TaRuleRegal::Current().Release(NodeOf(in->second));
}
