// The 16-bit arithmetic rules: increments and decrements in place, additions and subtractions
// of an immediate, a register or a word in memory, the doubling shift, and multiplication, division and
// remainder in the fixed registers of the instructions and library routines that do them.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

const TaOp& WordResult(void* output, const char* routine) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError((std::string(routine) + ": a result without a register").c_str());
  TaRecord(output)->value = result;
  return *result;
}
TaOp* NextWord(const char* routine) {
  TaOp* reg = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!reg) FatalGeneralError((std::string(routine) + ": a fixed register without a register").c_str());
  return reg;
}

// In place: the first operand lives on as the result; the constant holds no register.
void AllocateInPlace(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  regal.Activate(first);
  regal.AddPref(first, TaClass::kX, 1);
  TaRecord(output)->value = first;
}
void StepInPlace(void* input, void* output, bool increment, int steps) {
  TaRecord(output)->value = TaChild(input, false)->value;
  const TaOp& reg = TaChildOperand(input, false, increment ? "Stm8EmitIncrementWord" : "Stm8EmitDecrementWord");
  for (int i = 0; i < steps; ++i) increment ? TaInstrFactory::INCW(reg) : TaInstrFactory::DECW(reg);
}

// The result, X or Y, a live copy of the first operand; the immediate ends.
void AllocateResultFromFirst(void* input, void* output, int64_t preferX) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  // The copy is changed in place: it no longer holds the first operand's value, so it must not
  // share a register with another holder of that value that lives on.
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, TaChildNode(input), 2);
  regal.AddPref(result, TaClass::kX, preferX);
  regal.Release(TaChildNode(input, true));
  TaRecord(output)->value = result;
}

// A virtual word scratch holds the second operand, the result a copy of the first.
void AllocateWithScratch(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  C01::reg_node* second = TaChildNode(input, true);
  regal.AddPref(first, TaClass::kX, 1);
  regal.AddPref(second, TaClass::kX, 1);
  C01::reg_node* scratch = regal.NewRegvar(TaClass::kVirtualWords, false);
  regal.Defines(scratch, second, 2);
  regal.Release(second);
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, first, 2);
  regal.AddPref(result, TaClass::kX, 2);
  regal.Release(scratch);
  TaRecord(output)->value = result;
}
void EmitWithScratch(void* input, void* output, bool add) {
  const char* routine = add ? "Stm8EmitAddWordRegister" : "Stm8EmitSubtractWordRegister";
  const TaOp& scratch = *NextWord(routine);
  const TaOp& result = WordResult(output, routine);
  TaAction::Transfer(scratch, TaChildOperand(input, true, routine));
  TaAction::Transfer(result, TaChildOperand(input, false, routine));
  add ? TaInstrFactory::ADDW(result, scratch) : TaInstrFactory::SUBW(result, scratch);
}

// A word in memory: the result, X or Y, a live copy of the first operand; the address ends.
void AllocateFromFirstWithMemory(void* input, void* output) {
  // The address lives on past the copy: the result never takes its register.
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, TaChildNode(input), 2);
  TaRuleRegal::Current().Release(TaMemoryAddressNode(input, true));
  TaRecord(output)->value = result;
}
void OperateOnMemory(const TaOp& result, const TaOp& memory, bool add) {
  add ? TaInstrFactory::ADDW(result, memory) : TaInstrFactory::SUBW(result, memory);
}
// ADDW and SUBW reach a static word only through its 16-bit address, a short one too.
void EmitWithStaticWord(void* input, void* output, bool add) {
  const char* routine = add ? "Stm8EmitAddWordMemory" : "Stm8EmitSubtractWordMemory";
  const TaOp& result = WordResult(output, routine);
  TaAction::Transfer(result, TaChildOperand(input, false, routine));
  const TaOp address = TaMemoryAddress(input, true, routine).SetMinimumImmSize(16);
  OperateOnMemory(result, TaOp::MakeInd(0, address, TaMemoryIsVolatile(input, true)), add);
}
// A frame word: (off,SP) while the offset fits a byte. Beyond, the result is loaded from SP and
// takes the word itself (negated for a difference) and then the first operand, which is pushed
// first when it sits in X or Y (the result may be its register) and released after the ADDW.
void EmitWithFrameWord(void* input, void* output, bool add) {
  const char* routine = add ? "Stm8EmitAddWordFrame" : "Stm8EmitSubtractWordFrame";
  const TaOp& result = WordResult(output, routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& frame = TaMemoryAddress(input, true, routine);
  const bool isVolatile = TaMemoryIsVolatile(input, true);
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 1);
  if (!near.IsEmpty()) {
    TaAction::Transfer(result, first);
    return OperateOnMemory(result, near, add);
  }
  const bool pushed = first.IsRegister(TaReg::kX) || first.IsRegister(TaReg::kY);
  if (pushed) TaAction::Push(first, true);
  TaInstrFactory::LDW(result, TaOp::FromRegisterIndex(TaReg::kSP));
  TaInstrFactory::LDW(result, TaAction::StackOperand16(frame, result, isVolatile));
  if (!add) TaInstrFactory::NEGW(result);
  if (!pushed) return void(TaInstrFactory::ADDW(result, first));
  TaInstrFactory::ADDW(result, TaAction::PushedOperand(1));
  TaAction::AdjustStack(2);
}

// Division and remainder: the dividend in X, the divisor in Y; the result is X or Y, the other
// is only clobbered. The divisor stays live while X takes the dividend, so it is never in X.
// Each register starts live with its operand's value, never before: an operand already in that
// register (a quotient divided again, a remainder taken as divisor) then shares it.
// The result goes on in a word of either register, defined from the one the division leaves it
// in: a value held in a one-register class that must be kept across another division (a
// remainder added to a remainder) could only be reloaded into that very register, which the
// other division needs at the same time.
void AllocateDivision(void* input, void* output, bool resultInX) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvar(TaClass::kX, false);
  regal.Defines(x, TaChildNode(input), 2);
  regal.Release(TaChildNode(input));
  C01::reg_node* y = regal.NewRegvar(TaClass::kY, false);
  regal.Defines(y, TaChildNode(input, true), 2);
  regal.Release(TaChildNode(input, true));
  // The division changes both: neither holds an operand's value after it.
  regal.Activate(x);
  regal.Activate(y);
  C01::reg_node* left = resultInX ? x : y;
  regal.Release(resultInX ? y : x);
  C01::reg_node* result = regal.NewRegvar(TaClass::kXY, false);
  regal.Defines(result, left, 2);
  regal.AddPref(result, resultInX ? TaClass::kX : TaClass::kY, 2);
  regal.Release(left);
  TaRecord(output)->value = result;
}
// X and Y loaded; the division's own register (X or Y) to move the result from afterwards.
const TaOp& LoadDivisionOperands(void* input, bool resultInX, const char* routine) {
  TaOp* x = NextWord(routine);
  TaOp* y = NextWord(routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  // A divisor left in X moves out before the dividend comes in.
  if (second.IsRegister(TaReg::kX) && first.IsRegister(TaReg::kY)) {
    TaInstrFactory::EXGW(*x, *y);
  } else {
    const bool divisorInX = second.IsRegister(TaReg::kX);
    if (divisorInX) TaAction::Transfer(*y, second);
    TaAction::Transfer(*x, first);
    if (!divisorInX) TaAction::Transfer(*y, second);
  }
  return resultInX ? *x : *y;
}
void EmitDivision(void* input, void* output, bool resultInX, bool isSigned, const char* routine) {
  const TaOp& own = LoadDivisionOperands(input, resultInX, routine);
  const TaOp& result = WordResult(output, routine);
  if (!isSigned) TaInstrFactory::DIVW(TaOp::FromRegisterIndex(TaReg::kX), TaOp::FromRegisterIndex(TaReg::kY));
  else TaAction::EmitLibcall(resultInX ? TaLibfun::Sdiv16() : TaLibfun::Smod16(), false, true);
  TaAction::Transfer(result, own);
}

}  // namespace

// 410-413: INCW or DECW once or twice on the first operand's register.
void Stm8AllocateWordInPlace(void* input, void* output) { AllocateInPlace(input, output); }
void Stm8EmitIncrementWord(void* input, void* output) { StepInPlace(input, output, true, 1); }
void Stm8EmitIncrementWordTwice(void* input, void* output) { StepInPlace(input, output, true, 2); }
void Stm8EmitDecrementWord(void* input, void* output) { StepInPlace(input, output, false, 1); }
void Stm8EmitDecrementWordTwice(void* input, void* output) { StepInPlace(input, output, false, 2); }

// 418, 419, 430: the result takes the first operand, then ADDW, SUBW with the immediate or SLLW.
void Stm8AllocateWordFromFirst(void* input, void* output) { AllocateResultFromFirst(input, output, 1); }
void Stm8AllocateWordFromFirstPreferX(void* input, void* output) { AllocateResultFromFirst(input, output, 2); }
void Stm8EmitAddWordImmediate(void* input, void* output) {
  const TaOp& result = WordResult(output, "Stm8EmitAddWordImmediate");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitAddWordImmediate"));
  TaInstrFactory::ADDW(result, TaChildOperand(input, true, "Stm8EmitAddWordImmediate"));
}
void Stm8EmitSubtractWordImmediate(void* input, void* output) {
  const TaOp& result = WordResult(output, "Stm8EmitSubtractWordImmediate");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitSubtractWordImmediate"));
  TaInstrFactory::SUBW(result, TaChildOperand(input, true, "Stm8EmitSubtractWordImmediate"));
}
void Stm8EmitDoubleWord(void* input, void* output) {
  const TaOp& result = WordResult(output, "Stm8EmitDoubleWord");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitDoubleWord"));
  TaInstrFactory::SLLW(result);
}

// 438: a signed division by a power of two of magnitude at most 8: the rounding adjustment and
// arithmetic shifts on the result, which holds the first operand.
void Stm8EmitDivideByPowerOfTwo(void* input, void* output) {
  const TaOp& result = WordResult(output, "Stm8EmitDivideByPowerOfTwo");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitDivideByPowerOfTwo"));
  TaAction::Binop16Imm(TaTreeNode(input), result);
}

// 420, 422: the second operand in a virtual word, added to or subtracted from the first.
void Stm8AllocateWordWithScratch(void* input, void* output) { AllocateWithScratch(input, output); }
// 421, 423: the second a register variable, read in place: its node is made a little cheaper to
// keep in a register.
void Stm8AllocateWordWithScratchRegvar(void* input, void* output) {
  TaRuleRegal::Current().AddCost(TaChildNode(input, true), -1);
  AllocateWithScratch(input, output);
}
void Stm8EmitAddWordRegister(void* input, void* output) { EmitWithScratch(input, output, true); }
void Stm8EmitSubtractWordRegister(void* input, void* output) { EmitWithScratch(input, output, false); }

// 424-429: ADDW or SUBW of the result, a copy of the first operand, with a word in memory.
void Stm8AllocateWordMemory(void* input, void* output) { AllocateFromFirstWithMemory(input, output); }
void Stm8EmitAddWordMemory(void* input, void* output) { EmitWithStaticWord(input, output, true); }
void Stm8EmitSubtractWordMemory(void* input, void* output) { EmitWithStaticWord(input, output, false); }
void Stm8EmitAddWordFrame(void* input, void* output) { EmitWithFrameWord(input, output, true); }
void Stm8EmitSubtractWordFrame(void* input, void* output) { EmitWithFrameWord(input, output, false); }

// 431: ?w0 takes the second operand, X the first; the routine leaves the product in X.
void Stm8AllocateMultiplyWord(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* second = TaChildNode(input, true);
  regal.AddPref(second, TaClass::kXY, 4);
  regal.AddPref(second, TaClass::kX, 1);
  C01::reg_node* w0 = regal.NewRegvar(TaClass::kW0, false);
  regal.Defines(w0, second, 2);
  regal.Release(second);
  C01::reg_node* result = regal.NewRegvar(TaClass::kX, true);
  regal.Defines(result, TaChildNode(input), 1);
  regal.Activate(result);
  regal.Release(TaChildNode(input));
  regal.Release(w0);
  TaRecord(output)->value = result;
}
void Stm8EmitMultiplyWord(void* input, void* output) {
  const TaOp& w0 = *NextWord("Stm8EmitMultiplyWord");
  const TaOp& x = WordResult(output, "Stm8EmitMultiplyWord");
  const TaOp& first = TaChildOperand(input, false, "Stm8EmitMultiplyWord");
  const TaOp& second = TaChildOperand(input, true, "Stm8EmitMultiplyWord");
  // The product commutes: an operand already in the other's register stays there.
  const bool swap = first.IsRegister(TaReg::kW0) || second.IsRegister(TaReg::kX);
  TaAction::Transfer(w0, swap ? first : second);
  TaAction::Transfer(x, swap ? second : first);
  TaAction::EmitLibcall(TaLibfun::Mul16(), false, true);
}

// 434-437: DIVW X,Y for unsigned operands, the library for signed ones; quotient X, remainder Y.
void Stm8AllocateDivideWord(void* input, void* output) { AllocateDivision(input, output, true); }
void Stm8AllocateRemainderWord(void* input, void* output) { AllocateDivision(input, output, false); }
void Stm8EmitUnsignedDivideWord(void* input, void* output) {
  EmitDivision(input, output, true, false, "Stm8EmitUnsignedDivideWord");
}
void Stm8EmitUnsignedRemainderWord(void* input, void* output) {
  EmitDivision(input, output, false, false, "Stm8EmitUnsignedRemainderWord");
}
void Stm8EmitSignedDivideWord(void* input, void* output) {
  EmitDivision(input, output, true, true, "Stm8EmitSignedDivideWord");
}
void Stm8EmitSignedRemainderWord(void* input, void* output) {
  EmitDivision(input, output, false, true, "Stm8EmitSignedRemainderWord");
}
