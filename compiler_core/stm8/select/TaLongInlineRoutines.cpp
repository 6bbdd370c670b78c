// 32-bit additions, subtractions, AND, OR and XOR in speed code, inline byte by byte through A
// into any long register: the library call with its transfers into ?l0 and ?l1 costs three
// times the cycles. The carry runs from the least significant byte up; a constant's low zero
// bytes of a sum are copied, and a logic constant byte that decides the result (0 and 0xFF)
// clears, sets or copies the byte instead. A long ANDed with a constant and compared with zero
// only tests the bytes the mask reaches.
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
constexpr int32_t kInlineA = 4, kInlineLongs = 3;

// The node's operation: kinds 14 (add), 15 (subtract), 28 (and), 29 (or), 30 (xor).
enum class Operation { kAdd, kSubtract, kAnd, kOr, kXor };

Operation OperationOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 14: return Operation::kAdd;
    case 15: return Operation::kSubtract;
    case 28: return Operation::kAnd;
    case 29: return Operation::kOr;
    case 30: return Operation::kXor;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}

const TaOp& RegisterA() {
  static const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  return a;
}

// A op= operand; `carry`: a byte above the least significant one of a sum or difference.
void Apply(Operation op, bool carry, const TaOp& operand) {
  switch (op) {
    case Operation::kAdd: carry ? TaInstrFactory::ADC(RegisterA(), operand) : TaInstrFactory::ADD(RegisterA(), operand); break;
    case Operation::kSubtract:
      carry ? TaInstrFactory::SBC(RegisterA(), operand) : TaInstrFactory::SUB(RegisterA(), operand);
      break;
    case Operation::kAnd: TaInstrFactory::AND(RegisterA(), operand); break;
    case Operation::kOr: TaInstrFactory::OR(RegisterA(), operand); break;
    case Operation::kXor: TaInstrFactory::XOR(RegisterA(), operand); break;
  }
}

void ThroughA(Operation op, bool carry, const TaOp& result, const TaOp& first, const TaOp& second) {
  TaInstrFactory::LD(RegisterA(), first);
  Apply(op, carry, second);
  TaInstrFactory::LD(result, RegisterA());
}

void Copy(const TaOp& result, const TaOp& first) {
  if (!(result == first)) TaInstrFactory::MOV(result, first);
}

// result byte = first byte op the constant byte, where the constant alone may decide it.
void LogicWithConstant(Operation op, const TaOp& result, const TaOp& first, const TaOp& constant) {
  const bool zero = constant.IsImmEqual(0), ones = constant.IsImmEqual(0xFF);
  if (op == Operation::kAnd && zero) return void(TaInstrFactory::CLR(result));
  if (op == Operation::kOr && ones) return void(TaInstrFactory::MOV(result, constant));
  if (op == Operation::kAnd ? ones : zero) return Copy(result, first);
  if (op == Operation::kXor && ones) {
    TaInstrFactory::LD(RegisterA(), first);
    TaInstrFactory::CPL(RegisterA());
    TaInstrFactory::LD(result, RegisterA());
    return;
  }
  ThroughA(op, false, result, first, constant);
}

}  // namespace

// 764, 765, 768, 769: the result a live copy of the first operand (so that it may take its
// register), the second live until the result is made; A is changed.
void Stm8AllocateLongInline(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(kInlineLongs, true);
  regal.Defines(result, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  // Changed in place: no longer a copy of the operand.
  regal.Activate(result);
  regal.Release(TaChildNode(input, true));
  C01::reg_node* a = regal.NewRegvar(kInlineA, false);
  regal.Defines(a, nullptr, 0);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8EmitLongInline(void* input, void* output) {
  const char* routine = "Stm8EmitLongInline";
  TaOp* result = TaNextRegister(routine);
  TaSkipRegisters(1, routine);
  Operation op = OperationOf(TaTreeNode(input), routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  TaOp second = TaChildOperand(input, true, routine);
  const bool logic = op != Operation::kAdd && op != Operation::kSubtract;
  // A constant subtracted is its negation added: the same bytes, and low zero bytes to copy.
  if (second.IsImm() && op == Operation::kSubtract) {
    second = TaOp::MakeImm(32, int64_t(uint32_t(0u - uint32_t(second.Value(false).GetValue64(32, false)))));
    op = Operation::kAdd;
  }
  // Byte k is read from both operands before the result's byte k is written, so the result may
  // share the first operand's register (never the second's: it lives while the result is made).
  bool carry = false;
  for (int32_t k = 3; k >= 0; --k) {
    const TaOp to = TaLongByte(*result, uint32_t(k)), from = TaLongByte(first, uint32_t(k));
    const TaOp with = TaLongByte(second, uint32_t(k));
    if (second.IsImm() && logic) {
      LogicWithConstant(op, to, from, with);
    } else if (second.IsImm() && !carry && with.IsImmEqual(0)) {
      Copy(to, from);  // nothing to add yet, and no carry
    } else {
      ThroughA(op, carry && !logic, to, from, with);
      carry = true;
    }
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
  C01::reg_node* a = regal.NewRegvar(kInlineA, false);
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
