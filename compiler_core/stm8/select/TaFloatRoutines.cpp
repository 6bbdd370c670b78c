// Single-precision floating point through the library: the operands go into ?l0 and ?l1 (or
// the constant follows the call as data, or a float read through a pointer is read by the
// routine at (0,X)), the result comes back in ?l0, X for a conversion to
// 16 bits, or in the flags for a compare (the rule's value is then the branch condition).
// Negation flips the sign bit in place.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunFloat.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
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

// Register classes: X, Y, ?l0, ?l1; the registers by number.
constexpr int32_t kFloatX = 7, kFloatY = 8, kFloatL0 = 12, kFloatL1 = 13;
constexpr uint32_t kFloatRegL0 = TaReg::kL0, kFloatRegL1 = TaReg::kL0 + 1;

void Release(std::initializer_list<C01::reg_node*> nodes) {
  for (C01::reg_node* node : nodes) TaRuleRegal::Current().Release(node);
}
C01::reg_node* Made(int32_t cls, bool live = false) { return TaRuleRegal::Current().NewRegvar(cls, live); }

FloatOp OpOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 14: return FloatOp::kAdd;
    case 15: return FloatOp::kSub;
    case 16: return FloatOp::kMul;
    case 17: return FloatOp::kDiv;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}
void Condition(void* input, void* output) {
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}

// The two operands into the nodes p and q ({?l0, ?l1} in some order) with at most one move when
// one of them is already in place.
void Place(const TaOp& p, const TaOp& q, const TaOp& first, const TaOp& second) {
  if (p == first) return TaAction::Transfer(q, second);
  if (p == second) return TaAction::Transfer(q, first);
  if (q == first) return TaAction::Transfer(p, second);
  if (q == second) return TaAction::Transfer(p, first);
  TaAction::Transfer(p, first);
  TaAction::Transfer(q, second);
}

// The arithmetic routine of the rule's operator, asked by both phases.
const TaLibfun::Base& FloatArithRoutine(void* input, Operand32 operand) {
  return TaLibfun::Float32(OpOf(TaTreeNode(input), "FloatRoutine"), operand);
}

}  // namespace

// 596, 597: a sum or product of two registers, either way round (the routine commutes).
void Stm8AllocateFloatCommutative(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  // A class of its own for each copy: two copies of one value (x * x) do not interfere, and in
  // the class of both registers they shared one.
  C01::reg_node* p = Made(kFloatL0);
  regal.Defines(p, TaChildNode(input), 4);
  C01::reg_node* q = Made(kFloatL1);
  regal.Defines(q, TaChildNode(input, true), 4);
  Release({TaChildNode(input), TaChildNode(input, true), p, q});
  C01::reg_node* result = Made(kFloatL0, true);
  TaClobberLibcall(FloatArithRoutine(input, Operand32::kL1), {kFloatRegL0});
  TaRecord(output)->value = result;
}
void Stm8EmitFloatCommutative(void* input, void* output) {
  const char* routine = "Stm8EmitFloatCommutative";
  const TaOp& p = *TaNextRegister(routine);
  const TaOp& q = *TaNextRegister(routine);
  TaRecord(output)->value = TaNextRegister(routine);
  TaSkipLibcallClobbers(FloatArithRoutine(input, Operand32::kL1), {kFloatRegL0}, routine);
  Place(p, q, TaChildOperand(input, false, routine), TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(FloatArithRoutine(input, Operand32::kL1), false, true);
}

// 598, 599: first in ?l0, second in ?l1.
void Stm8AllocateFloatRegisters(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node *l1 = Made(kFloatL1), *l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  regal.Defines(l1, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input, true));
  regal.Activate(l0);
  regal.Activate(l1);
  TaClobberLibcall(FloatArithRoutine(input, Operand32::kL1), {kFloatRegL0, kFloatRegL1});
  regal.Release(l1);
  TaRecord(output)->value = l0;
}
void Stm8EmitFloatRegisters(void* input, void* output) {
  const char* routine = "Stm8EmitFloatRegisters";
  const TaOp& l1 = *TaNextRegister(routine);
  TaOp* l0 = TaNextRegister(routine);
  TaSkipLibcallClobbers(FloatArithRoutine(input, Operand32::kL1), {kFloatRegL0, kFloatRegL1}, routine);
  TaRecord(output)->value = l0;
  TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  TaAction::Transfer(l1, TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(FloatArithRoutine(input, Operand32::kL1), false, true);
}

// 600-605: the constant after the call, second (600-603) or first (604, 605: constant minus or
// divided by ?l1).
void Stm8AllocateFloatWithConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  regal.Activate(l0);
  TaClobberLibcall(FloatArithRoutine(input, Operand32::kConstant), {kFloatRegL0});
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = l0;
}
void Stm8EmitFloatWithConstant(void* input, void* output) {
  const char* routine = "Stm8EmitFloatWithConstant";
  TaOp* l0 = TaNextRegister(routine);
  TaSkipLibcallClobbers(FloatArithRoutine(input, Operand32::kConstant), {kFloatRegL0}, routine);
  TaRecord(output)->value = l0;
  TaAction::Transfer(*l0, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(FloatArithRoutine(input, Operand32::kConstant), TaChildOperand(input, true, routine), true);
}
void Stm8AllocateFloatFromConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l1 = Made(kFloatL1);
  regal.Defines(l1, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input, true));
  C01::reg_node* l0 = Made(kFloatL0, true);
  regal.Activate(l1);
  TaClobberLibcall(FloatArithRoutine(input, Operand32::kConstantFirst), {kFloatRegL0, kFloatRegL1});
  Release({l1, TaChildNode(input)});
  TaRecord(output)->value = l0;
}
void Stm8EmitFloatFromConstant(void* input, void* output) {
  const char* routine = "Stm8EmitFloatFromConstant";
  const TaOp& l1 = *TaNextRegister(routine);
  TaRecord(output)->value = TaNextRegister(routine);
  TaSkipLibcallClobbers(FloatArithRoutine(input, Operand32::kConstantFirst), {kFloatRegL0, kFloatRegL1}, routine);
  TaAction::Transfer(l1, TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(FloatArithRoutine(input, Operand32::kConstantFirst), TaChildOperand(input, false, routine), true);
}

// 612, 613, 616, 617: conversions of ?l0 in place; the operand is the result (its value is
// handed on by the rule's propagation).
// One allocation serves the four rows.
namespace {
TaLibcallRoutines FloatInPlaceRoutines() {
  return {&TaLibfun::CastFloatToInt32(true), &TaLibfun::CastFloatToInt32(false), &TaLibfun::CastInt32ToFloat(true),
          &TaLibfun::CastInt32ToFloat(false)};
}
void EmitConvertInPlace(const TaLibfun::Base& library, const char* routine) {
  TaSkipLibcallClobbers(FloatInPlaceRoutines(), {kFloatRegL0}, routine);
  TaAction::EmitLibcall(library, false, true);
}
}  // namespace
void Stm8AllocateFloatConvertInPlace(void* input, void*) {
  TaRuleRegal::Current().Activate(TaChildNode(input));
  TaClobberLibcall(FloatInPlaceRoutines(), {kFloatRegL0});
}
void Stm8EmitFloatToSignedLong(void*, void*) {
  EmitConvertInPlace(TaLibfun::CastFloatToInt32(true), "Stm8EmitFloatToSignedLong");
}
void Stm8EmitFloatToUnsignedLong(void*, void*) {
  EmitConvertInPlace(TaLibfun::CastFloatToInt32(false), "Stm8EmitFloatToUnsignedLong");
}
void Stm8EmitSignedLongToFloat(void*, void*) {
  EmitConvertInPlace(TaLibfun::CastInt32ToFloat(true), "Stm8EmitSignedLongToFloat");
}
void Stm8EmitUnsignedLongToFloat(void*, void*) {
  EmitConvertInPlace(TaLibfun::CastInt32ToFloat(false), "Stm8EmitUnsignedLongToFloat");
}

// 618, 619: a word in X, widened and converted, comes back as a float in ?l0. The operand is
// the one below the widening (the pattern's own child).
namespace {
C01::reg_node* InnerNode(void* input) {
  CgSelectionRecord* inner = TaChild(input, false);
  return inner && inner->first ? static_cast<C01::reg_node*>(inner->first->value) : nullptr;
}
TaLibcallRoutines WordToFloatRoutines() { return {&TaLibfun::CastInt16ToFloat(true), &TaLibfun::CastInt16ToFloat(false)}; }
void EmitFromWord(void* output, bool isSigned, const char* routine) {
  TaSkipLibcallClobbers(WordToFloatRoutines(), {TaReg::kX, kFloatRegL0}, routine);
  TaRecord(output)->value = TaNextRegister(routine);
  TaAction::EmitLibcall(TaLibfun::CastInt16ToFloat(isSigned), false, true);
}
}  // namespace
void Stm8AllocateWordToFloat(void* input, void* output) {
  TaRuleRegal::Current().Activate(InnerNode(input));
  TaClobberLibcall(WordToFloatRoutines(), {TaReg::kX, kFloatRegL0});
  TaRuleRegal::Current().Release(InnerNode(input));
  TaRecord(output)->value = Made(kFloatL0, true);
}
void Stm8EmitSignedWordToFloat(void*, void* output) { EmitFromWord(output, true, "Stm8EmitSignedWordToFloat"); }
void Stm8EmitUnsignedWordToFloat(void*, void* output) { EmitFromWord(output, false, "Stm8EmitUnsignedWordToFloat"); }

// 378: -f flips the sign bit of the highest byte in place.
void Stm8AllocateFloatNegate(void* input, void* output) {
  TaRuleRegal::Current().Activate(TaChildNode(input));
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitFloatNegate(void* input, void* output) {
  const TaOp& value = TaChildOperand(input, false, "Stm8EmitFloatNegate");
  TaInstrFactory::BCPL(value.High().High(), TaOp::MakeImm(8, 7));
  TaRecord(output)->value = TaChild(input, false)->value;
}

// 622, 623: against zero; the routine keeps ?l0.
void Stm8AllocateFloatIsZero(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input), 4);
  Release({TaChildNode(input), TaChildNode(input, true)});
  TaClobberLibcall(TaLibfun::FloatIsZero(false), {kFloatRegL0});
  regal.Release(l0);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatIsZero(void* input, void* output) {
  const char* routine = "Stm8EmitFloatIsZero";
  TaAction::Transfer(*TaNextRegister(routine), TaChildOperand(input, false, routine));
  TaSkipLibcallClobbers(TaLibfun::FloatIsZero(false), {kFloatRegL0}, routine);
  TaAction::EmitLibcall(TaLibfun::FloatIsZero(false), false, true);
  Condition(input, output);
}

// 626, 627, 634, 635: against the constant after the call; ?l1 is the routine's.
namespace {
FloatCompare CompareOf(const BeCvm& node, const char* routine) {
  switch (node.Kind()) {
    case 35: return FloatCompare::kLt;
    case 36: return FloatCompare::kGe;
    case 37:
    case 38: return FloatCompare::kEq;
    default: FatalGeneralError((std::string(routine) + ": Bad cvm").c_str());
  }
}
const TaLibfun::Base& FloatCompareRoutine(void* input, Operand32 operand) {
  return TaLibfun::FloatCmp(CompareOf(TaTreeNode(input), "FloatCompareRoutine"), operand);
}
}  // namespace
void Stm8AllocateFloatCompareConstant(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input), 4);
  Release({TaChildNode(input), TaChildNode(input, true)});
  TaClobberLibcall(FloatCompareRoutine(input, Operand32::kConstant), {kFloatRegL0});
  regal.Release(l0);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatCompareConstant(void* input, void* output) {
  const char* routine = "Stm8EmitFloatCompareConstant";
  TaAction::Transfer(*TaNextRegister(routine), TaChildOperand(input, false, routine));
  TaSkipLibcallClobbers(FloatCompareRoutine(input, Operand32::kConstant), {kFloatRegL0}, routine);
  TaAction::EmitLibcall(FloatCompareRoutine(input, Operand32::kConstant), TaChildOperand(input, true, routine), true);
  Condition(input, output);
}

// 628, 629: equality of two registers, either way round; 636, 637: ordered, first in ?l0.
void Stm8AllocateFloatCompareRegisters(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  // A class of its own for each copy, as for the commutative operations; the routines keep both.
  C01::reg_node* p = Made(kFloatL0);
  regal.Defines(p, TaChildNode(input), 4);
  C01::reg_node* q = Made(kFloatL1);
  regal.Defines(q, TaChildNode(input, true), 4);
  Release({TaChildNode(input), TaChildNode(input, true)});
  TaClobberLibcall(FloatCompareRoutine(input, Operand32::kL1), {kFloatRegL0, kFloatRegL1});
  Release({p, q});
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatCompareRegisters(void* input, void* output) {
  const char* routine = "Stm8EmitFloatCompareRegisters";
  const BeCvm& node = TaTreeNode(input);
  const bool ordered = node.Kind() == 35 || node.Kind() == 36;
  const TaOp& p = *TaNextRegister(routine);
  const TaOp& q = *TaNextRegister(routine);
  TaSkipLibcallClobbers(FloatCompareRoutine(input, Operand32::kL1), {kFloatRegL0, kFloatRegL1}, routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  if (ordered) {
    // The routine is not symmetric: first in ?l0 (p), second in ?l1 (q).
    TaAction::Transfer(p, first);
    TaAction::Transfer(q, second);
  } else {
    Place(p, q, first, second);
  }
  TaAction::EmitLibcall(FloatCompareRoutine(input, Operand32::kL1), false, true);
  Condition(input, output);
}

namespace {
// X, a copy of the read's address, which would rather sit in Y than in X before (X is the
// routine's to change, and the address moved from Y costs no more than from elsewhere).
C01::reg_node* AddressIntoX(void* input, bool second) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = TaMemoryAddressNode(input, second);
  if (address) regal.AddPref(address, kFloatY, 1);
  C01::reg_node* x = Made(kFloatX);
  regal.Defines(x, address, 2);
  regal.Release(address);
  return x;
}

// 606-609: ?l0 op the float at (0,X). 610, 611: the same for a sum or a product whose read
// comes first: the operands change places, the routine is the one of the operation. The copy
// of the address in X ends before the call, which changes X (as with every memory form below).
void AllocateFloatWithMemoryAt(void* input, void* output, bool memorySecond) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = AddressIntoX(input, memorySecond);
  C01::reg_node* l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input, !memorySecond), 4);
  regal.Release(TaChildNode(input, !memorySecond));
  regal.Activate(l0);
  regal.Release(x);
  TaClobberLibcall(FloatArithRoutine(input, Operand32::kAtX), {kFloatRegL0});
  TaRecord(output)->value = l0;
}
void EmitFloatWithMemoryAt(void* input, void* output, bool memorySecond, const char* routine) {
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, memorySecond, routine));
  TaOp* l0 = TaNextRegister(routine);
  const TaLibfun::Base& library = FloatArithRoutine(input, Operand32::kAtX);
  TaSkipLibcallClobbers(library, {kFloatRegL0}, routine);
  TaAction::Transfer(*l0, TaChildOperand(input, !memorySecond, routine));
  TaAction::EmitLibcall(library, TaMemoryIsVolatile(input, memorySecond), true);
  TaRecord(output)->value = l0;
}
}  // namespace

void Stm8AllocateFloatWithMemory(void* input, void* output) { AllocateFloatWithMemoryAt(input, output, true); }
void Stm8EmitFloatWithMemory(void* input, void* output) {
  EmitFloatWithMemoryAt(input, output, true, "Stm8EmitFloatWithMemory");
}
void Stm8AllocateFloatWithMemoryFirst(void* input, void* output) { AllocateFloatWithMemoryAt(input, output, false); }
void Stm8EmitFloatWithMemoryFirst(void* input, void* output) {
  EmitFloatWithMemoryAt(input, output, false, "Stm8EmitFloatWithMemoryFirst");
}

// 624, 625: the float at (0,X) against zero; the constant zero ends.
void Stm8AllocateFloatInMemoryIsZero(void* input, void* output) {
  Release({AddressIntoX(input, false), TaChildNode(input, true)});
  TaClobberLibcall(TaLibfun::FloatIsZero(true), {});
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatInMemoryIsZero(void* input, void* output) {
  const char* routine = "Stm8EmitFloatInMemoryIsZero";
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, false, routine));
  TaSkipLibcallClobbers(TaLibfun::FloatIsZero(true), {}, routine);
  TaAction::EmitLibcall(TaLibfun::FloatIsZero(true), TaMemoryIsVolatile(input, false), true);
  Condition(input, output);
}

// 630, 631, 638, 639: ?l0 against the float at (0,X); the routines keep ?l0.
void Stm8AllocateFloatCompareMemory(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = AddressIntoX(input, true);
  C01::reg_node* l0 = Made(kFloatL0);
  regal.Defines(l0, TaChildNode(input), 4);
  regal.Release(TaChildNode(input));
  regal.Release(x);
  TaClobberLibcall(FloatCompareRoutine(input, Operand32::kAtX), {kFloatRegL0});
  regal.Release(l0);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitFloatCompareMemory(void* input, void* output) {
  const char* routine = "Stm8EmitFloatCompareMemory";
  TaAction::Transfer(*TaNextRegister(routine), TaMemoryAddress(input, true, routine));
  TaAction::Transfer(*TaNextRegister(routine), TaChildOperand(input, false, routine));
  TaSkipLibcallClobbers(FloatCompareRoutine(input, Operand32::kAtX), {kFloatRegL0}, routine);
  TaAction::EmitLibcall(FloatCompareRoutine(input, Operand32::kAtX), TaMemoryIsVolatile(input, true), true);
  Condition(input, output);
}
