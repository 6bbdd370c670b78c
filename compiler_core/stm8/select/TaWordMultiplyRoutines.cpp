// A 16-bit multiplication by a constant: by 0 a clear, by 1 nothing, by a power of two shifts,
// by a constant of few signed binary digits shifts with additions and subtractions of the first
// operand kept in a virtual word, by -c the same for c and a negation; any other constant goes
// to the library's multiplication with the constant in ?w0. The allocation and the code choose
// alike from the constant, so the registers asked for are the ones the code uses.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

// The constant's binary digits from the most significant, which is 1.
std::vector<int> BinaryDigits(uint32_t value) {
  std::vector<int> digits;
  for (int bit = 15; bit >= 0; --bit)
    if (!digits.empty() || (value >> bit & 1)) digits.push_back(int(value >> bit & 1));
  return digits;
}
// The constant's signed binary digits (each -1, 0 or +1) from the most significant, which is +1,
// with no two non-zero digits side by side: the fewest additions and subtractions.
std::vector<int> SignedDigits(uint32_t value) {
  std::vector<int> digits;  // least significant first
  for (uint32_t v = value; v != 0; v >>= 1) {
    int digit = 0;
    if (v & 1) {
      digit = (v & 3) == 3 ? -1 : 1;
      v = uint32_t(int64_t(v) - digit);
    }
    digits.push_back(digit);
  }
  return {digits.rbegin(), digits.rend()};
}

// How the product is made: the shifts and additions for `factor`, negated after when `negate`.
struct Plan {
  bool library = false;
  bool negate = false;
  uint32_t factor = 0;
  std::vector<int> digits;
  bool NeedsCopy() const {
    for (size_t i = 1; i < digits.size(); ++i)
      if (digits[i] != 0) return true;
    return false;
  }
  // Bytes with the result in X: SLLW 1, ADDW/SUBW with a virtual word 4, the copy 2, NEGW 1.
  int Bytes() const {
    int bytes = negate ? 1 : 0;
    for (size_t i = 1; i < digits.size(); ++i) bytes += 1 + (digits[i] != 0 ? 4 : 0);
    return bytes + (NeedsCopy() ? 2 : 0);
  }
};

Plan PlanFor(const BeCvm& node) {
  const BeCvm* second = node.Op2();
  if (!second || second->Kind() != 39) FatalGeneralError("Stm8 multiplication by a constant: no constant");
  const uint32_t value = second->Constant(0) & 0xFFFF;
  // The shortest of the plain and the signed digits, of the constant and of its negation.
  Plan plan;
  plan.factor = value;
  for (bool negate : {false, true}) {
    if (negate && value == 0) break;
    const uint32_t factor = negate ? (0x10000 - value) & 0xFFFF : value;
    for (const std::vector<int>& digits : {BinaryDigits(factor), SignedDigits(factor)}) {
      Plan candidate;
      candidate.negate = negate;
      candidate.factor = factor;
      candidate.digits = digits;
      if (plan.digits.empty() && value != 0) plan = candidate;
      if (candidate.Bytes() < plan.Bytes()) plan = candidate;
    }
  }
  // The library call takes about ten bytes (the constant into ?w0, the first into X, the call)
  // and a hundred cycles: in size code the sequence must be no longer, in speed code it may be
  // more than twice as long.
  const TaTargetSettings* function = TaTargetSettings::Instance();
  const bool speed = function && function->IsCompiledForSpeed();
  plan.library = plan.Bytes() > (speed ? 24 : 10);
  return plan;
}

}  // namespace

// 763: the result X or Y from the first operand, with a copy of it in a virtual word when the
// sequence adds or subtracts; or the library's ?w0 and X.
void Stm8AllocateMultiplyByConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  const Plan plan = PlanFor(TaTreeNode(input));
  if (plan.library) {
    C01::reg_node* w0 = regal.NewRegvar(TaClass::kW0, false);
    regal.Defines(w0, nullptr, 0);
    C01::reg_node* result = regal.NewRegvar(TaClass::kX, true);
    regal.Defines(result, first, 1);
    regal.Activate(result);
    regal.Release(first);
    regal.Release(w0);
    TaRecord(output)->value = result;
    return;
  }
  C01::reg_node* copy = nullptr;
  if (plan.NeedsCopy()) {
    copy = regal.NewRegvar(TaClass::kVirtualWords, false);
    regal.Defines(copy, first, 2);
  }
  C01::reg_node* result = regal.NewRegvar(TaClass::kXY, true);
  regal.Defines(result, plan.factor == 0 ? nullptr : first, 2);
  regal.Activate(result);
  regal.AddPref(result, TaClass::kX, 1);
  regal.Release(first);
  regal.Release(copy);
  TaRecord(output)->value = result;
}

void Stm8EmitMultiplyByConstant(void* input, void* output) {
  const char* routine = "Stm8EmitMultiplyByConstant";
  const Plan plan = PlanFor(TaTreeNode(input));
  const TaOp& first = TaChildOperand(input, false, routine);
  if (plan.library) {
    const TaOp& w0 = *TaNextRegister(routine);
    TaOp* x = TaNextRegister(routine);
    TaInstrFactory::P_LDC(w0, TaOp::MakeImm(16, plan.factor));
    TaAction::Transfer(*x, first);
    TaAction::EmitLibcall(TaLibfun::Mul16(), false, true);
    TaRecord(output)->value = x;
    return;
  }
  const TaOp* copy = plan.NeedsCopy() ? TaNextRegister(routine) : nullptr;
  TaOp* result = TaNextRegister(routine);
  TaRecord(output)->value = result;
  if (plan.factor == 0) return void(TaInstrFactory::CLRW(*result));
  if (copy) TaAction::Transfer(*copy, first);
  TaAction::Transfer(*result, first);
  for (size_t i = 1; i < plan.digits.size(); ++i) {
    TaInstrFactory::SLLW(*result);
    if (plan.digits[i] > 0) TaInstrFactory::ADDW(*result, *copy);
    if (plan.digits[i] < 0) TaInstrFactory::SUBW(*result, *copy);
  }
  if (plan.negate) TaInstrFactory::NEGW(*result);
}
