// Compares of longs: against zero, signed, by the sign of the top byte; two longs through the
// library (the flags of the full subtraction of ?l1, or of the long at (0,X), from ?l0); unsigned ones also inline by
// words, the low words compared only when the high words are equal. The rule's value is the
// branch condition.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

// Register classes: A, X, X or Y, ?l0, ?l1.
constexpr int32_t kCompareA = 4, kCompareX = 7, kCompareXY = 9, kCompareL0 = 12, kCompareL1 = 13;

bool ComparesSigned(const BeCvm& compare) {
  const BeCvm* operand = compare.Op1();
  const uint16_t code = operand ? operand->Parst() : compare.Parst();
  return TcType::IsValidNumber(code) && TcType::Info(code).isSigned;
}

const TaLibfun::Base& LongCompareRoutine(const BeCvm& compare, TaLibfun::Operand32 operand) {
  return TaLibfun::Cmp32(ComparesSigned(compare), operand);
}

}  // namespace

// 583: only the sign matters; the signed orderings against zero become the sign conditions.
void Stm8AllocateLongSignTest(void* input, void* output) {
  TaRuleRegal::Current().Release(TaChildNode(input));
  TaRuleRegal::Current().Release(TaChildNode(input, true));
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongSignTest(void* input, void* output) {
  TaInstrFactory::TNZ(TaChildOperand(input, false, "Stm8EmitLongSignTest").High().High());
  int32_t condition = TaAction::ConditionForCompare(TaTreeNode(input));
  if (condition == TaCondition::kSge) condition = TaCondition::kPl;
  if (condition == TaCondition::kSlt) condition = TaCondition::kMi;
  TaRecord(output)->value = Stm8ConditionValue(condition);
}

// 588, 589 (and equality): ?l0 - ?l1 by the library, signed or not by the operands' type.
void Stm8AllocateLongCompare(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = regal.NewRegvar(kCompareL0, false);
  regal.Defines(l0, TaChildNode(input), 6);
  C01::reg_node* l1 = regal.NewRegvar(kCompareL1, false);
  regal.Defines(l1, TaChildNode(input, true), 6);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  // Both routines keep ?l0 and ?l1: the copies may go on in them.
  TaClobberLibcall(LongCompareRoutine(TaTreeNode(input), TaLibfun::Operand32::kL1), {TaReg::kL0, TaReg::kL0 + 1u});
  regal.Release(l0);
  regal.Release(l1);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongCompare(void* input, void* output) {
  const char* routine = "Stm8EmitLongCompare";
  const TaOp& l0 = *TaNextRegister(routine);
  const TaOp& l1 = *TaNextRegister(routine);
  const BeCvm& compare = TaTreeNode(input);
  const TaLibfun::Base& library = LongCompareRoutine(compare, TaLibfun::Operand32::kL1);
  TaSkipLibcallClobbers(library, {TaReg::kL0, TaReg::kL0 + 1u}, routine);
  TaAction::Transfer(l0, TaChildOperand(input, false, routine));
  TaAction::Transfer(l1, TaChildOperand(input, true, routine));
  TaAction::EmitLibcall(library, false, true);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(compare));
}

// 586, 587: ?l0 - the long read through a pointer, which X takes after ?l0 has the first; the
// copy in X ends before the call, as the signed routine changes X. 584, 585: the pointer an 8-bit one in A or a virtual
// byte, X cleared and its low byte taken from A; the pointer lives while ?l0 is made, so that
// the copy into ?l0 cannot overwrite it.
namespace {

void AllocateLongCompareMemory(void* input, bool bytePointer) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = regal.NewRegvar(kCompareL0, false);
  regal.Defines(l0, TaChildNode(input), 6);
  regal.Release(TaChildNode(input));
  C01::reg_node* address = TaMemoryAddressNode(input, true);
  if (address && !bytePointer) regal.AddPref(address, kCompareXY, 1);
  if (address && bytePointer) regal.AddPref(address, kCompareA, 1);
  C01::reg_node* x = regal.NewRegvar(kCompareX, false);
  regal.Defines(x, bytePointer ? nullptr : address, 1);
  regal.Release(address);
  regal.Release(x);
  if (bytePointer) {
    // The 8-bit pointer passes through A.
    C01::reg_node* a = regal.NewRegvar(kCompareA, false);
    regal.Defines(a, nullptr, 0);
    regal.Release(a);
  }
  TaClobberLibcall(LongCompareRoutine(TaTreeNode(input), TaLibfun::Operand32::kAtX), {TaReg::kL0});
  regal.Release(l0);
}
void EmitLongCompareMemory(void* input, void* output, bool bytePointer) {
  const char* routine = "Stm8EmitLongCompareMemory";
  const TaOp& l0 = *TaNextRegister(routine);
  const TaOp& x = *TaNextRegister(routine);
  const BeCvm& compare = TaTreeNode(input);
  const TaLibfun::Base& library = LongCompareRoutine(compare, TaLibfun::Operand32::kAtX);
  TaSkipRegisters(bytePointer ? 1 : 0, routine);
  TaSkipLibcallClobbers(library, {TaReg::kL0}, routine);
  TaAction::Transfer(l0, TaChildOperand(input, false, routine));
  const TaOp& address = TaMemoryAddress(input, true, routine);
  if (bytePointer) {
    const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
    TaInstrFactory::CLRW(x);
    TaAction::Transfer(a, address);
    TaInstrFactory::LD(x.Low(), a);
  } else {
    TaAction::Transfer(x, address);
  }
  TaAction::EmitLibcall(library, TaMemoryIsVolatile(input, true), true);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(compare));
}

}  // namespace

void Stm8AllocateLongCompareMemory(void* input, void* output) {
  AllocateLongCompareMemory(input, false);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongCompareMemory(void* input, void* output) { EmitLongCompareMemory(input, output, false); }
void Stm8AllocateLongCompareBytePointer(void* input, void* output) {
  AllocateLongCompareMemory(input, true);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongCompareBytePointer(void* input, void* output) { EmitLongCompareMemory(input, output, true); }

// 590, 591: unsigned (and equality) by words through X or Y; the flags at the join are those
// of the whole subtraction for these conditions.
void Stm8AllocateLongCompareByWords(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* reg = regal.NewRegvar(kCompareXY, true);
  regal.AddPref(reg, kCompareX, 4);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  regal.Release(reg);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitLongCompareByWords(void* input, void* output) {
  const char* routine = "Stm8EmitLongCompareByWords";
  const TaOp& reg = *TaNextRegister(routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  EbkLabel* join = TaAction::NewLabel();
  TaInstrFactory::LDW(reg, first.High());
  TaInstrFactory::CPW(reg, second.High());
  TaAction::JumpIf(TaCondition::kNe, TaAction::JumpTarget(join));
  TaInstrFactory::LDW(reg, first.Low());
  TaInstrFactory::CPW(reg, second.Low());
  TaAction::EmitLabel(join);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}
