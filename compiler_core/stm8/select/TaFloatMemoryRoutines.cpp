// Single-precision floating point with the second operand (or, against zero, the only one) a
// float read through a pointer: X takes the pointer and the library routine reads the four bytes
// at (0,X) itself, the register operand in ?l0. The read's volatility goes with the call.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/libfun/TaLibfunFloat.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <initializer_list>
#include <string>

namespace {

using TaLibfun::FloatCompare;
using TaLibfun::FloatOp;
using TaLibfun::Operand32;

// Register classes: A, X, Y, ?l0, ?l1.
constexpr int32_t kMemoryA = 4, kMemoryX = 7, kMemoryY = 8, kMemoryL0 = 12, kMemoryL1 = 13;

C01::reg_node* Node(int32_t cls, bool live) { return TaRuleRegal::Current().NewRegvar(cls, live); }
void ReleaseAll(std::initializer_list<C01::reg_node*> nodes) {
  for (C01::reg_node* node : nodes) TaRuleRegal::Current().Release(node);
}
void Clobber(std::initializer_list<C01::reg_node*> nodes) {
  for (C01::reg_node* node : nodes)
    if (node) TaRuleRegal::Current().Defines(node, nullptr, 0);
}
bool IsOrdered(const BeCvm& node) { return node.Kind() == 35 || node.Kind() == 36; }

// X, a copy of the read's address, which would rather sit in Y than in X before (X is the
// routine's to change, and the address moved from Y costs no more than from elsewhere).
C01::reg_node* AddressIntoX(void* input, bool second) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaMemoryAddressNode(input, second);
  if (address) regal.AddPref(address, kMemoryY, 1);
  C01::reg_node* x = Node(kMemoryX, false);
  regal.Defines(x, address, 2);
  regal.Release(address);
  return x;
}

FloatOp ArithmeticOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 14: return FloatOp::kAdd;
    case 15: return FloatOp::kSub;
    case 16: return FloatOp::kMul;
    case 17: return FloatOp::kDiv;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}
FloatCompare ComparisonOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 35: return FloatCompare::kLt;
    case 36: return FloatCompare::kGe;
    case 37:
    case 38: return FloatCompare::kEq;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}
void ConditionOf(void* input, void* output) {
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}

}  // namespace

// 606-609: ?l0 op the float at (0,X); A, Y and ?l1 are the routine's.
void Stm8AllocateFloatWithMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = Node(kMemoryA, false);
  C01::reg_node* x = AddressIntoX(input, true);
  C01::reg_node *y = Node(kMemoryY, false), *l1 = Node(kMemoryL1, false), *l0 = Node(kMemoryL0, false);
  regal.Defines(l0, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  Clobber({a, y, l1});
  regal.Activate(l0);
  ReleaseAll({a, x, y, l1});
  TaRecord(output)->value = l0;
}
void Stm8EmitFloatWithMemory(void* input, void* output) {
  const char* routine = "Stm8EmitFloatWithMemory";
  TaSkipRegisters(1, routine);
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, true, routine));
  TaSkipRegisters(2, routine);
  TaOp* l0 = TaNextRegister(routine);
  TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(TaLibfun::Float32(ArithmeticOf(TaTreeNode(input), routine), Operand32::kAtX),
                        TaMemoryIsVolatile(input, true), true);
  TaRecord(output)->value = l0;
}

// 624, 625: the float at (0,X) against zero; the constant zero ends.
void Stm8AllocateFloatInMemoryIsZero(void* input, void* output) {
  ReleaseAll({AddressIntoX(input, false), TaChildNode(input, true)});
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatInMemoryIsZero(void* input, void* output) {
  const char* routine = "Stm8EmitFloatInMemoryIsZero";
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, false, routine));
  TaAction::EmitLibcall(TaLibfun::FloatIsZero(true), TaMemoryIsVolatile(input, false), true);
  ConditionOf(input, output);
}

// 630, 631, 638, 639: ?l0 against the float at (0,X); the ordered routines change Y as well.
void Stm8AllocateFloatCompareMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = Node(kMemoryA, true);
  C01::reg_node* x = AddressIntoX(input, true);
  C01::reg_node* y = IsOrdered(TaTreeNode(input)) ? Node(kMemoryY, true) : nullptr;
  C01::reg_node* l0 = Node(kMemoryL0, false);
  regal.Defines(l0, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  ReleaseAll({a, x, y, l0});
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatCompareMemory(void* input, void* output) {
  const char* routine = "Stm8EmitFloatCompareMemory";
  const BeCvm& node = TaTreeNode(input);
  TaSkipRegisters(1, routine);
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, true, routine));
  if (IsOrdered(node)) TaSkipRegisters(1, routine);
  TaAction::Transfer(*TaNextRegister(routine), TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(TaLibfun::FloatCmp(ComparisonOf(node, routine), Operand32::kAtX), TaMemoryIsVolatile(input, true),
                        true);
  ConditionOf(input, output);
}
