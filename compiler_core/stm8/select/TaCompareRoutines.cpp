// The comparisons of bytes and words: a test against zero is TNZ or TNZW, any other value a CP
// or CPW with the first operand in A, X or Y. A comparison's result is the branch condition
// its node leaves, which the conditional jumps read; it holds no register.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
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
