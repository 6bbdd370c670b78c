// 32-bit AND, OR and XOR in speed code, inline byte by byte through A into any long register:
// the library call with its transfers into ?l0 and ?l1 costs three times the cycles. A constant
// byte that decides the result (0 and 0xFF) clears, sets or copies the byte instead. A long
// ANDed with a constant and compared with zero only tests the bytes the mask reaches.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>
#include <vector>

namespace {

// Register classes: A, longs.
constexpr int32_t kLogicA = 4, kLogicLongs = 3;

// The instruction of the node's operation on A.
using Combiner = TaInstr* (*)(const TaOp&, const TaOp&);
Combiner CombinerOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 28: return TaInstrFactory::AND;
    case 29: return TaInstrFactory::OR;
    case 30: return TaInstrFactory::XOR;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}

const TaOp& RegisterA() {
  static const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  return a;
}

// result byte = first byte op the constant byte, where the constant alone may decide it.
void CombineWithConstant(Combiner combine, const TaOp& result, const TaOp& first, const TaOp& constant) {
  const bool isAnd = combine == &TaInstrFactory::AND, isXor = combine == &TaInstrFactory::XOR;
  const bool zero = constant.IsImmEqual(0), ones = constant.IsImmEqual(0xFF);
  if (isAnd && zero) {
    TaInstrFactory::CLR(result);
    return;
  }
  if (!isAnd && !isXor && ones) {
    TaInstrFactory::MOV(result, constant);
    return;
  }
  if (isAnd ? ones : zero) {
    if (!(result == first)) TaInstrFactory::MOV(result, first);
    return;
  }
  TaInstrFactory::LD(RegisterA(), first);
  if (isXor && ones) TaInstrFactory::CPL(RegisterA());
  else combine(RegisterA(), constant);
  TaInstrFactory::LD(result, RegisterA());
}

}  // namespace

// 764, 765: the result a live copy of the first operand (so that it may take its register),
// the second live until the result is made; A is changed.
void Stm8AllocateLongLogicInline(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(kLogicLongs, true);
  regal.Defines(result, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  // Changed in place: no longer a copy of the operand.
  regal.Activate(result);
  regal.Release(TaChildNode(input, true));
  C01::reg_node* a = regal.NewRegvar(kLogicA, false);
  regal.Defines(a, nullptr, 0);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8EmitLongLogicInline(void* input, void* output) {
  const char* routine = "Stm8EmitLongLogicInline";
  TaOp* result = TaNextRegister(routine);
  TaSkipRegisters(1, routine);
  const Combiner combine = CombinerOf(TaTreeNode(input), routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  // Byte k is read from both operands before the result's byte k is written, so the result may
  // share the first operand's register (never the second's: it lives while the result is made).
  for (uint32_t k = 0; k < 4; ++k) {
    const TaOp to = TaLongByte(*result, k), from = TaLongByte(first, k), with = TaLongByte(second, k);
    if (second.IsImm()) {
      CombineWithConstant(combine, to, from, with);
      continue;
    }
    TaInstrFactory::LD(RegisterA(), from);
    combine(RegisterA(), with);
    TaInstrFactory::LD(to, RegisterA());
  }
  TaRecord(output)->value = result;
}

// 767: (l & mask) == 0 or != 0, the AND a pattern: each byte the mask reaches is tested in A
// (TNZ where it keeps the whole byte), a non-zero one jumping to the join with Z clear, so that
// Z at the join says whether the AND is zero.
void Stm8AllocateLongBitTest(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  CgSelectionRecord* masked = TaChild(input, false);
  regal.Release(static_cast<C01::reg_node*>(masked->first->value));
  regal.Release(TaChildNode(input, true));
  C01::reg_node* a = regal.NewRegvar(kLogicA, false);
  regal.Defines(a, nullptr, 0);
  regal.Release(a);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongBitTest(void* input, void* output) {
  const char* routine = "Stm8EmitLongBitTest";
  TaSkipRegisters(1, routine);
  CgSelectionRecord* masked = TaChild(input, false);
  if (!masked->first->value || !masked->second->value) FatalGeneralError("Stm8EmitLongBitTest: no operand");
  const TaOp& value = *static_cast<const TaOp*>(masked->first->value);
  const TaOp& mask = *static_cast<const TaOp*>(masked->second->value);
  std::vector<uint32_t> tested;
  for (uint32_t k = 0; k < 4; ++k)
    if (!TaLongByte(mask, k).IsImmEqual(0)) tested.push_back(k);
  // An empty mask: the AND is zero; CLR sets Z.
  if (tested.empty()) TaInstrFactory::CLR(RegisterA());
  EbkLabel* join = tested.size() > 1 ? TaAction::NewLabel() : nullptr;
  for (size_t i = 0; i < tested.size(); ++i) {
    const TaOp byte = TaLongByte(value, tested[i]), bits = TaLongByte(mask, tested[i]);
    if (bits.IsImmEqual(0xFF)) {
      TaInstrFactory::TNZ(byte);
    } else {
      TaInstrFactory::LD(RegisterA(), byte);
      TaInstrFactory::BCP(RegisterA(), bits);
    }
    if (i + 1 < tested.size()) TaAction::JumpIf(TaCondition::kNe, TaAction::JumpTarget(join));
  }
  if (join) TaAction::EmitLabel(join);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}
