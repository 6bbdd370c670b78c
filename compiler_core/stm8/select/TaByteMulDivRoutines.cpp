// 8-bit multiplication, division and remainder: MUL X,A leaves the product's low byte in XL;
// DIV X,A the quotient in XL and the remainder in A, with X cleared first; the signed forms call
// the library (A by ?b0). The operands end before A and X are taken, so an operand may already
// sit in A; the code moves only what is not where MUL or DIV reads it.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// Register classes: A, XL, X, ?b0.
constexpr int32_t kMulA = 4, kMulXL = 5, kMulX = 7, kMulB0 = 14;

const TaOp& RegA() {
  static const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  return a;
}
const TaOp& RegXL() {
  static const TaOp xl = TaOp::FromRegisterIndex(TaReg::kXL);
  return xl;
}

// A (optional or not) and X are made, the operands end, then A and X are clobbered and the
// result (of `resultClass`) is defined after them.
void AllocateMulDiv(void* input, void* output, bool optionalA, int32_t resultClass) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = optionalA ? regal.NewRegvarValue(kMulA, false, 2) : regal.NewRegvar(kMulA, false);
  C01::reg_node* x = regal.NewRegvar(kMulX, false);
  C01::reg_node* result = regal.NewRegvar(resultClass, false);
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
  regal.Defines(a, nullptr, 0);
  regal.Defines(x, nullptr, 0);
  regal.Release(a);
  regal.Release(x);
  regal.Defines(result, nullptr, 0);
  TaRecord(output)->value = result;
}

// 405, 406: DIV X,A of the first by the second.
void EmitUnsignedDivide(void* input, void* output, const char* routine) {
  TaNextRegister(routine);
  TaNextRegister(routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& dividend = TaChildOperand(input, false, routine);
  const TaOp& divisor = TaChildOperand(input, true, routine);
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Clear(x);
  if (divisor.IsRegister(TaReg::kA)) {
    // The divisor waits in XH while A fetches the dividend; the second rotation puts both back.
    TaInstrFactory::RRWA(x, RegA());
    TaAction::Transfer(RegA(), dividend);
    TaInstrFactory::RLWA(x, RegA());
  } else {
    TaAction::Transfer(RegA(), dividend);
    TaAction::Transfer(RegXL(), RegA());
    TaAction::Transfer(RegA(), divisor);
  }
  TaInstrFactory::DIV(x, RegA());
}

// 407, 408: the library's signed forms, A by ?b0. The operands' copies end at the call, so
// that a value kept in a register the routine changes is never taken to be in it after.
const TaLibfun::Base& ByteDivideRoutine(bool remainder) { return remainder ? TaLibfun::Smod8() : TaLibfun::Sdiv8(); }
uint32_t ByteDivideResult(bool remainder) { return remainder ? TaReg::kA : TaReg::kXL; }
void AllocateSignedDivide(void* input, void* output, bool remainder) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* intoA = TaChildNode(input, remainder);
  C01::reg_node* intoB0 = TaChildNode(input, !remainder);
  C01::reg_node* a = regal.NewRegvar(kMulA, false);
  regal.Defines(a, intoA, 2);
  C01::reg_node* b0 = regal.NewRegvar(kMulB0, false);
  regal.Defines(b0, intoB0, 3);
  regal.Release(intoA);
  regal.Release(intoB0);
  regal.Release(a);
  regal.Release(b0);
  TaClobberLibcall(ByteDivideRoutine(remainder), {ByteDivideResult(remainder)});
  C01::reg_node* result = regal.NewRegvar(remainder ? kMulA : kMulXL, true);
  TaRecord(output)->value = result;
}
void EmitSignedDivide(void* input, void* output, bool remainder, const char* routine) {
  const TaOp& a = *TaNextRegister(routine);
  const TaOp& b0 = *TaNextRegister(routine);
  TaSkipLibcallClobbers(ByteDivideRoutine(remainder), {ByteDivideResult(remainder)}, routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& intoA = TaChildOperand(input, remainder, routine);
  const TaOp& intoB0 = TaChildOperand(input, !remainder, routine);
  // Whichever operand already sits in the other's register moves first.
  if (intoB0.IsRegister(TaReg::kA)) {
    TaAction::Transfer(b0, intoB0);
    TaAction::Transfer(a, intoA);
  } else {
    TaAction::Transfer(a, intoA);
    TaAction::Transfer(b0, intoB0);
  }
  TaAction::EmitLibcall(ByteDivideRoutine(remainder), false, true);
}

}  // namespace

// 404: MUL X,A; A saved when the allocator could not give it.
void Stm8AllocateMultiplyByte(void* input, void* output) { AllocateMulDiv(input, output, true, kMulXL); }
void Stm8EmitMultiplyByte(void* input, void* output) {
  const char* routine = "Stm8EmitMultiplyByte";
  TaOp* given = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaNextRegister(routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& first = TaChildOperand(input, false, routine);
  const TaOp& second = TaChildOperand(input, true, routine);
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kA);
  if (first.IsRegister(TaReg::kA)) {
    TaAction::Transfer(RegXL(), first);
    TaAction::Transfer(RegA(), second);
  } else if (second.IsRegister(TaReg::kA)) {
    TaAction::Transfer(RegXL(), second);
    TaAction::Transfer(RegA(), first);
  } else {
    TaAction::Transfer(RegA(), first);
    TaAction::Transfer(RegXL(), RegA());
    TaAction::Transfer(RegA(), second);
  }
  TaInstrFactory::MUL(TaOp::FromRegisterIndex(TaReg::kX), RegA());
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
}

void Stm8AllocateDivideByte(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input), kMulA, 2);
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), kMulA, 1);
  AllocateMulDiv(input, output, false, kMulXL);
}
void Stm8AllocateRemainderByte(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input), kMulA, 2);
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), kMulA, 1);
  AllocateMulDiv(input, output, false, kMulA);
}
void Stm8EmitDivideByte(void* input, void* output) { EmitUnsignedDivide(input, output, "Stm8EmitDivideByte"); }

void Stm8AllocateSignedDivideByte(void* input, void* output) { AllocateSignedDivide(input, output, false); }
void Stm8AllocateSignedRemainderByte(void* input, void* output) { AllocateSignedDivide(input, output, true); }
void Stm8EmitSignedDivideByte(void* input, void* output) {
  EmitSignedDivide(input, output, false, "Stm8EmitSignedDivideByte");
}
void Stm8EmitSignedRemainderByte(void* input, void* output) {
  EmitSignedDivide(input, output, true, "Stm8EmitSignedRemainderByte");
}
