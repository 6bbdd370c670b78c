// The comparisons of bytes and words: a test against zero is TNZ or TNZW, any other value a CP
// or CPW with the first operand in A, X or Y, a word's second operand possibly in memory. A comparison's result is the branch condition
// its node leaves, which the conditional jumps read; it holds no register.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

TaOp* NextCompareReg(const char* routine) {
  TaOp* reg = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!reg) FatalGeneralError((std::string(routine) + ": a register the comparison needs was not given").c_str());
  return reg;
}
void LeaveCondition(void* input, void* output) {
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}
void ReleaseCompared(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = nullptr;
}

// A copy of the first operand in X or Y, preferring X, with an optional copy of the second in
// a virtual word made first, so that the first stays out of it.
void AllocateWordCompare(void* input, void* output, bool secondInScratch) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  C01::reg_node* second = TaChildNode(input, true);
  regal.AddPref(first, TaClass::kXY, 1);
  C01::reg_node* scratch = nullptr;
  if (secondInScratch) {
    regal.AddPref(second, TaClass::kX, 1);
    scratch = regal.NewRegvar(TaClass::kVirtualWords, false);
    regal.Defines(scratch, second, 2);
    regal.Release(second);
  }
  C01::reg_node* copy = regal.NewRegvar(TaClass::kXY, false);
  regal.Defines(copy, first, 2);
  regal.AddPref(copy, TaClass::kX, 1);
  regal.Release(first);
  if (!secondInScratch) regal.Release(second);
  regal.Release(copy);
  if (scratch) regal.Release(scratch);
  TaRecord(output)->value = nullptr;
}

// A copy of the first operand in X or Y, preferring X, against a word in memory. A pointer in
// X or Y lives on while the copy is made, so the two never share a register.
void AllocateWordCompareWithMemory(void* input, void* output, bool pointer) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  C01::reg_node* address = TaMemoryAddressNode(input, true);
  regal.AddPref(first, TaClass::kXY, 1);
  if (pointer) {
    regal.AddPref(address, TaClass::kX, 2);
    regal.AddPref(address, TaClass::kY, 1);
  }
  C01::reg_node* copy = regal.NewRegvar(TaClass::kXY, false);
  regal.Defines(copy, first, 2);
  regal.AddPref(copy, TaClass::kX, 1);
  regal.Release(first);
  regal.Release(address);
  regal.Release(copy);
  TaRecord(output)->value = nullptr;
}

}  // namespace

// 544: TNZ of a byte register. 554, 555: CP A with an immediate; 556, 557 with a virtual byte
// holding the second operand.
void Stm8AllocateByteTest(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input), TaClass::kA, 1);
  ReleaseCompared(input, output);
}
void Stm8EmitByteTest(void* input, void* output) {
  TaInstrFactory::TNZ(TaChildOperand(input, false, "Stm8EmitByteTest"));
  LeaveCondition(input, output);
}
void Stm8AllocateByteCompare(void* input, void* output) { ReleaseCompared(input, output); }
void Stm8EmitByteCompare(void* input, void* output) {
  TaInstrFactory::CP(TaChildOperand(input, false, "Stm8EmitByteCompare"), TaChildOperand(input, true, "Stm8EmitByteCompare"));
  LeaveCondition(input, output);
}
void Stm8AllocateByteCompareRegister(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* scratch = regal.NewRegvar(TaClass::kVirtualBytes, false);
  regal.Defines(scratch, TaChildNode(input, true), 2);
  ReleaseCompared(input, output);
  regal.Release(scratch);
}
void Stm8EmitByteCompareRegister(void* input, void* output) {
  const TaOp& scratch = *NextCompareReg("Stm8EmitByteCompareRegister");
  TaAction::Transfer(scratch, TaChildOperand(input, true, "Stm8EmitByteCompareRegister"));
  TaInstrFactory::CP(TaChildOperand(input, false, "Stm8EmitByteCompareRegister"), scratch);
  LeaveCondition(input, output);
}

// 567: TNZW of the first's copy; 568, 569: CPW with an immediate; 570, 571: with a virtual word.
void Stm8AllocateWordCompare(void* input, void* output) { AllocateWordCompare(input, output, false); }
void Stm8AllocateWordCompareRegister(void* input, void* output) { AllocateWordCompare(input, output, true); }
void Stm8EmitWordTest(void* input, void* output) {
  const TaOp& reg = *NextCompareReg("Stm8EmitWordTest");
  TaAction::Transfer(reg, TaChildOperand(input, false, "Stm8EmitWordTest"));
  TaInstrFactory::TNZW(reg);
  LeaveCondition(input, output);
}
void Stm8EmitWordCompare(void* input, void* output) {
  const TaOp& reg = *NextCompareReg("Stm8EmitWordCompare");
  TaAction::Transfer(reg, TaChildOperand(input, false, "Stm8EmitWordCompare"));
  TaInstrFactory::CPW(reg, TaChildOperand(input, true, "Stm8EmitWordCompare"));
  LeaveCondition(input, output);
}
void Stm8EmitWordCompareRegister(void* input, void* output) {
  const TaOp& scratch = *NextCompareReg("Stm8EmitWordCompareRegister");
  const TaOp& reg = *NextCompareReg("Stm8EmitWordCompareRegister");
  TaAction::Transfer(scratch, TaChildOperand(input, true, "Stm8EmitWordCompareRegister"));
  TaAction::Transfer(reg, TaChildOperand(input, false, "Stm8EmitWordCompareRegister"));
  TaInstrFactory::CPW(reg, scratch);
  LeaveCondition(input, output);
}

// 572, 573, 575, 576: CPW of the first's copy with the word at a static address (a short one
// too) or through a pointer, which is never the copy's register.
void Stm8AllocateWordCompareStatic(void* input, void* output) { AllocateWordCompareWithMemory(input, output, false); }
void Stm8AllocateWordComparePointer(void* input, void* output) { AllocateWordCompareWithMemory(input, output, true); }
void Stm8EmitWordCompareMemory(void* input, void* output) {
  const char* routine = "Stm8EmitWordCompareMemory";
  const TaOp& reg = *NextCompareReg(routine);
  TaAction::Transfer(reg, TaChildOperand(input, false, routine));
  TaInstrFactory::CPW(reg, TaOp::MakeInd(0, TaMemoryAddress(input, true, routine), TaMemoryIsVolatile(input, true)));
  LeaveCondition(input, output);
}

// 574: a frame word: CPW X,(off,SP), through EXGW for Y, which has no such form; beyond the byte
// offset through the other index register loaded from SP and saved around it.
void Stm8EmitWordCompareFrame(void* input, void* output) {
  const char* routine = "Stm8EmitWordCompareFrame";
  const TaOp& reg = *NextCompareReg(routine);
  TaAction::Transfer(reg, TaChildOperand(input, false, routine));
  const TaOp& frame = TaMemoryAddress(input, true, routine);
  const bool isVolatile = TaMemoryIsVolatile(input, true);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX), y = TaOp::FromRegisterIndex(TaReg::kY);
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 1);
  if (!near.IsEmpty()) {
    const bool inY = reg.IsRegister(TaReg::kY);
    if (inY) TaInstrFactory::EXGW(x, y);
    TaInstrFactory::CPW(x, near);
    if (inY) TaInstrFactory::EXGW(x, y);
  } else {
    const TaOp& other = reg.IsRegister(TaReg::kX) ? y : x;
    TaAction::Push(other, true);
    TaInstrFactory::LDW(other, TaOp::FromRegisterIndex(TaReg::kSP));
    TaInstrFactory::CPW(reg, TaAction::StackOperand16(frame, other, isVolatile));
    TaAction::Pop(other, true);
  }
  LeaveCondition(input, output);
}

// 576, 577: against the word a pointer kept at a constant address points to: CPW X or Y with
// [shortptr.w]; at a long address only X has the form, saved around it when the allocator gave
// none. The pointer's read is a pattern inside the read: no address node to release.
namespace {

void AllocateWordCompareIndirect(void* input, void* output, bool longPointer) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  regal.AddPref(first, longPointer ? TaClass::kY : TaClass::kXY, 1);
  C01::reg_node* copy = longPointer ? regal.NewRegvarValue(TaClass::kX, false, 2) : regal.NewRegvar(TaClass::kXY, false);
  regal.Defines(copy, first, 2);
  if (!longPointer) regal.AddPref(copy, TaClass::kX, 1);
  regal.Release(first);
  regal.Release(copy);
  TaRecord(output)->value = nullptr;
}
void EmitWordCompareIndirect(void* input, void* output, bool longPointer) {
  const char* routine = "Stm8EmitWordCompareIndirect";
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!given && !longPointer) FatalGeneralError("Stm8EmitWordCompareIndirect: a register the comparison needs was not given");
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kX);
  const TaOp reg = given ? *given : TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Transfer(reg, TaChildOperand(input, false, routine));
  const CgSelectionRecord* read = TaChild(input, true);
  const TaOp pointer = TaPointerKeptAt(read ? read->first : nullptr, longPointer ? 16 : 8, routine);
  TaInstrFactory::CPW(reg, TaOp::MakeInd(0, pointer, TaMemoryIsVolatile(input, true)));
  // POPW leaves the flags as CPW set them.
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  LeaveCondition(input, output);
}

}  // namespace

void Stm8AllocateWordCompareShortIndirect(void* input, void* output) { AllocateWordCompareIndirect(input, output, false); }
void Stm8AllocateWordCompareLongIndirect(void* input, void* output) { AllocateWordCompareIndirect(input, output, true); }
void Stm8EmitWordCompareShortIndirect(void* input, void* output) { EmitWordCompareIndirect(input, output, false); }
void Stm8EmitWordCompareLongIndirect(void* input, void* output) { EmitWordCompareIndirect(input, output, true); }
