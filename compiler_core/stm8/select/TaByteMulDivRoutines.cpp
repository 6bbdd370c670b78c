// 8-bit multiplication, division and remainder: MUL X,A leaves the product in X (its low byte in
// XL); DIV X,A the quotient in XL and the remainder in A, with X cleared first; the signed forms
// call the library (A by ?b0). The operands end before A and X are taken, so an operand may
// already sit in A; the code moves only what is not where MUL or DIV reads it.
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
void AllocateMulDiv(C01::reg_node* first, C01::reg_node* second, void* output, bool optionalA, int32_t resultClass) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = optionalA ? regal.NewRegvarValue(kMulA, false, 2) : regal.NewRegvar(kMulA, false);
  C01::reg_node* x = regal.NewRegvar(kMulX, false);
  C01::reg_node* result = regal.NewRegvar(resultClass, false);
  regal.Release(first);
  regal.Release(second);
  regal.Defines(a, nullptr, 0);
  regal.Defines(x, nullptr, 0);
  regal.Release(a);
  regal.Release(x);
  regal.Defines(result, nullptr, 0);
  TaRecord(output)->value = result;
}

// 405, 406: DIV X,A of the first by the second (of `division`, the input's own record or the
// one its widening keeps).
void AllocateUnsignedDivide(void* division, void* output, int32_t resultClass) {
  TaRuleRegal::Current().AddPref(TaChildNode(division), kMulA, 2);
  TaRuleRegal::Current().AddPref(TaChildNode(division, true), kMulA, 1);
  AllocateMulDiv(TaChildNode(division), TaChildNode(division, true), output, false, resultClass);
}
void EmitUnsignedDivide(void* division, void* output, const char* routine) {
  TaSkipRegisters(2, routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& dividend = TaChildOperand(division, false, routine);
  const TaOp& divisor = TaChildOperand(division, true, routine);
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

// The bytes below the widenings of a 16-bit operation's operands.
C01::reg_node* WidenedNode(void* operation, bool second, const char* routine) {
  return TaChildNode(TaPatternChild(operation, second, routine));
}
const TaOp& WidenedOperand(void* operation, bool second, const char* routine) {
  return TaChildOperand(TaPatternChild(operation, second, routine), false, routine);
}

// 407, 408 and the forms over widened bytes: the library's signed routines, A by ?b0. The
// operands' copies end at the call, so that a value kept in a register the routine changes is
// never taken to be in it after. The quotient is the whole word X, 128 for -128 / -1 too, and
// a remainder always fits its byte; a widened remainder is sign-extended after.
struct SignedByteDivision {
  bool remainder;
  uint32_t result;  // TaReg: the register the rule's value is in
  int32_t resultClass;
  bool widened;        // the operands are the bytes below widenings
  bool widen = false;  // the remainder sign-extended into X
};
constexpr SignedByteDivision kByteQuotient{false, TaReg::kXL, kMulXL, false};
constexpr SignedByteDivision kByteRemainder{true, TaReg::kA, kMulA, false};
constexpr SignedByteDivision kWordQuotient{false, TaReg::kX, kMulX, true};
constexpr SignedByteDivision kWordRemainder{true, TaReg::kX, kMulX, true, true};
constexpr SignedByteDivision kNarrowedRemainder{true, TaReg::kA, kMulA, true};

TaLibcallRoutines DivisionRoutines(const SignedByteDivision& d) {
  const TaLibfun::Base& routine = d.remainder ? TaLibfun::Smod8() : TaLibfun::Sdiv8();
  if (d.widen) return {&routine, &TaLibfun::Sext16()};
  return {&routine};
}
// The operand that goes into A (the dividend, the divisor for a remainder) or into ?b0.
C01::reg_node* DivisionNode(void* division, bool intoA, const SignedByteDivision& d, const char* routine) {
  const bool second = intoA == d.remainder;
  return d.widened ? WidenedNode(division, second, routine) : TaChildNode(division, second);
}
const TaOp& DivisionOperand(void* division, bool intoA, const SignedByteDivision& d, const char* routine) {
  const bool second = intoA == d.remainder;
  return d.widened ? WidenedOperand(division, second, routine) : TaChildOperand(division, second, routine);
}
void AllocateSignedDivide(void* division, void* output, const SignedByteDivision& d, const char* routine) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* intoA = DivisionNode(division, true, d, routine);
  C01::reg_node* intoB0 = DivisionNode(division, false, d, routine);
  C01::reg_node* a = regal.NewRegvar(kMulA, false);
  regal.Defines(a, intoA, 2);
  C01::reg_node* b0 = regal.NewRegvar(kMulB0, false);
  regal.Defines(b0, intoB0, 3);
  regal.Release(intoA);
  regal.Release(intoB0);
  regal.Release(a);
  regal.Release(b0);
  TaClobberLibcall(DivisionRoutines(d), {d.result});
  C01::reg_node* result = regal.NewRegvar(d.resultClass, true);
  TaRecord(output)->value = result;
}
void EmitSignedDivide(void* division, void* output, const SignedByteDivision& d, const char* routine) {
  const TaOp& a = *TaNextRegister(routine);
  const TaOp& b0 = *TaNextRegister(routine);
  TaSkipLibcallClobbers(DivisionRoutines(d), {d.result}, routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& intoA = DivisionOperand(division, true, d, routine);
  const TaOp& intoB0 = DivisionOperand(division, false, d, routine);
  // Whichever operand already sits in the other's register moves first.
  if (intoB0.IsRegister(TaReg::kA)) {
    TaAction::Transfer(b0, intoB0);
    TaAction::Transfer(a, intoA);
  } else {
    TaAction::Transfer(a, intoA);
    TaAction::Transfer(b0, intoB0);
  }
  for (const TaLibfun::Base* called : DivisionRoutines(d)) TaAction::EmitLibcall(*called, false, true);
}

}  // namespace

// 404: MUL X,A; A saved when the allocator could not give it.
void Stm8AllocateMultiplyByte(void* input, void* output) {
  AllocateMulDiv(TaChildNode(input), TaChildNode(input, true), output, true, kMulXL);
}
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

// 432: the bytes below the two widenings multiplied by MUL X,A into the whole word X. A byte
// already in XL stays there and the other comes into A; else one in A moves to XL (LD XL,A and
// a load of A are shorter than a load of XL that keeps A).
void Stm8AllocateMultiplyBytesToWord(void* input, void* output) {
  C01::reg_node* first = WidenedNode(input, false, "Stm8AllocateMultiplyBytesToWord");
  C01::reg_node* second = WidenedNode(input, true, "Stm8AllocateMultiplyBytesToWord");
  TaRuleRegal::Current().AddPref(first, kMulA, 1);
  TaRuleRegal::Current().AddPref(second, kMulXL, 1);
  AllocateMulDiv(first, second, output, false, kMulX);
}
void Stm8EmitMultiplyBytesToWord(void* input, void* output) {
  const char* routine = "Stm8EmitMultiplyBytesToWord";
  TaSkipRegisters(2, routine);
  TaRecord(output)->value = TaNextRegister(routine);
  const TaOp& first = WidenedOperand(input, false, routine);
  const TaOp& second = WidenedOperand(input, true, routine);
  // The byte for XL: one already there, else one in A, else the first.
  const bool secondToXL =
      second.IsRegister(TaReg::kXL) || (second.IsRegister(TaReg::kA) && !first.IsRegister(TaReg::kXL));
  const TaOp& toXL = secondToXL ? second : first;
  if (!toXL.IsRegister(TaReg::kXL)) {
    TaAction::Transfer(RegA(), toXL);
    TaAction::Transfer(RegXL(), RegA());
  }
  TaAction::Transfer(RegA(), secondToXL ? first : second);
  TaInstrFactory::MUL(TaOp::FromRegisterIndex(TaReg::kX), RegA());
}

void Stm8AllocateDivideByte(void* input, void* output) { AllocateUnsignedDivide(input, output, kMulXL); }
void Stm8AllocateRemainderByte(void* input, void* output) { AllocateUnsignedDivide(input, output, kMulA); }
void Stm8EmitDivideByte(void* input, void* output) { EmitUnsignedDivide(input, output, "Stm8EmitDivideByte"); }
// 773: the quotient widened: the dividend below 256 leaves XH clear, so X is the word.
void Stm8AllocateDivideByteToWord(void* input, void* output) {
  AllocateUnsignedDivide(TaPatternChild(input, false, "Stm8AllocateDivideByteToWord"), output, kMulX);
}
void Stm8EmitDivideByteToWord(void* input, void* output) {
  const char* routine = "Stm8EmitDivideByteToWord";
  EmitUnsignedDivide(TaPatternChild(input, false, routine), output, routine);
}

void Stm8AllocateSignedDivideByte(void* input, void* output) {
  AllocateSignedDivide(input, output, kByteQuotient, "Stm8AllocateSignedDivideByte");
}
void Stm8AllocateSignedRemainderByte(void* input, void* output) {
  AllocateSignedDivide(input, output, kByteRemainder, "Stm8AllocateSignedRemainderByte");
}
void Stm8EmitSignedDivideByte(void* input, void* output) {
  EmitSignedDivide(input, output, kByteQuotient, "Stm8EmitSignedDivideByte");
}
void Stm8EmitSignedRemainderByte(void* input, void* output) {
  EmitSignedDivide(input, output, kByteRemainder, "Stm8EmitSignedRemainderByte");
}

// 770, 771: a 16-bit division or remainder of two sign-extended bytes by the byte routines;
// the int result of -128 / -1 is 128, which the quotient's X holds.
void Stm8AllocateSignedDivideWidened(void* input, void* output) {
  AllocateSignedDivide(input, output, kWordQuotient, "Stm8AllocateSignedDivideWidened");
}
void Stm8AllocateSignedRemainderWidened(void* input, void* output) {
  AllocateSignedDivide(input, output, kWordRemainder, "Stm8AllocateSignedRemainderWidened");
}
void Stm8EmitSignedDivideWidened(void* input, void* output) {
  EmitSignedDivide(input, output, kWordQuotient, "Stm8EmitSignedDivideWidened");
}
void Stm8EmitSignedRemainderWidened(void* input, void* output) {
  EmitSignedDivide(input, output, kWordRemainder, "Stm8EmitSignedRemainderWidened");
}

// 772: the same remainder narrowed to its byte: the routine's A, nothing widened.
void Stm8AllocateSignedRemainderNarrowed(void* input, void* output) {
  const char* routine = "Stm8AllocateSignedRemainderNarrowed";
  AllocateSignedDivide(TaPatternChild(input, false, routine), output, kNarrowedRemainder, routine);
}
void Stm8EmitSignedRemainderNarrowed(void* input, void* output) {
  const char* routine = "Stm8EmitSignedRemainderNarrowed";
  EmitSignedDivide(TaPatternChild(input, false, routine), output, kNarrowedRemainder, routine);
}
