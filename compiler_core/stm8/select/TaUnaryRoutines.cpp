// Widening of a byte to a word and of a word to a long, the conversions that change only the
// signedness, and the negation and complement of bytes, words and longs: a zero extension clears the high part and moves the source into the
// low part, a sign extension is the library's; bytes negate in place, words in X or Y, longs
// in ?l0 by the library.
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

const TaOp& UnaryResult(void* output, const char* routine) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError((std::string(routine) + ": a result without a register").c_str());
  TaRecord(output)->value = result;
  return *result;
}

void InPlace(void* input, void* output, bool negate) {
  const TaOp& operand = TaChildOperand(input, false, negate ? "Stm8EmitNegateByte" : "Stm8EmitComplementByte");
  TaRecord(output)->value = TaChild(input, false)->value;
  negate ? TaInstrFactory::NEG(operand) : TaInstrFactory::CPL(operand);
}
void InWordResult(void* input, void* output, bool negate) {
  const char* routine = negate ? "Stm8EmitNegateWord" : "Stm8EmitComplementWord";
  const TaOp& result = UnaryResult(output, routine);
  TaAction::Transfer(result, TaChildOperand(input, false, routine));
  negate ? TaInstrFactory::NEGW(result) : TaInstrFactory::CPLW(result);
}

}  // namespace

// 790-792: a conversion that keeps the value's bits and register; the result is the operand.
void Stm8AllocateSameSize(void* input, void* output) { TaRecord(output)->value = TaChildNode(input); }
void Stm8EmitSameSize(void* input, void* output) { TaRecord(output)->value = TaChild(input, false)->value; }

// 363: the word cleared, then the byte into its low half. The byte lives while the word is
// made, so it is never in it.
void Stm8AllocateZeroExtendWord(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(TaClass::kXY, true);
  regal.AddPref(result, TaClass::kX, 2);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}
void Stm8EmitZeroExtendWord(void* input, void* output) {
  const TaOp& result = UnaryResult(output, "Stm8EmitZeroExtendWord");
  const TaOp& byte = TaChildOperand(input, false, "Stm8EmitZeroExtendWord");
  TaInstrFactory::CLRW(result);
  TaAction::Transfer(TaOp::FromRegisterIndex(result.IsRegister(TaReg::kX) ? TaReg::kXL : TaReg::kYL), byte);
}

// 368: A sign-extended into X by the library.
void Stm8AllocateSignExtendWord(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(TaClass::kX, true);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}
void Stm8EmitSignExtendWord(void*, void* output) {
  UnaryResult(output, "Stm8EmitSignExtendWord");
  TaAction::EmitLibcall(TaLibfun::Sext16(), false, true);
}

// 372, 373: NEG or CPL of the byte's own register, which lives on as the result.
void Stm8AllocateByteInPlace(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input));
  regal.AddPref(TaChildNode(input), TaClass::kA, 1);
  TaRecord(output)->value = TaChildNode(input);
}
void Stm8EmitNegateByte(void* input, void* output) { InPlace(input, output, true); }
void Stm8EmitComplementByte(void* input, void* output) { InPlace(input, output, false); }

// 374, 375: the word into X or Y, then NEGW or CPLW.
void Stm8AllocateWordUnary(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.AddPref(TaChildNode(input), TaClass::kXY, 2);
  C01::reg_node* result = TaChangedCopy(TaClass::kXY, TaChildNode(input), 1);
  regal.AddPref(result, TaClass::kX, 1);
  TaRecord(output)->value = result;
}
void Stm8EmitNegateWord(void* input, void* output) { InWordResult(input, output, true); }
void Stm8EmitComplementWord(void* input, void* output) { InWordResult(input, output, false); }

// 366: the word into the long's low half, which the allocator may make the word's own; the
// high half cleared through X when X is free, else directly.
void Stm8AllocateZeroExtendLong(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, false, 1);
  regal.Defines(x, nullptr, 0);
  C01::reg_node* result = regal.NewRegvar(TaClass::kLongs, true);
  regal.Defines(regal.Ref(result), TaChildNode(input), 6);
  regal.AddPref(TaChildNode(input), TaClass::kX, 4);
  regal.Release(TaChildNode(input));
  regal.Release(x);
  TaRecord(output)->value = result;
}
void Stm8EmitZeroExtendLong(void* input, void* output) {
  const TaOp* x = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  const TaOp& result = UnaryResult(output, "Stm8EmitZeroExtendLong");
  TaAction::Transfer(result.Low(), TaChildOperand(input, false, "Stm8EmitZeroExtendLong"));
  if (!x) return TaAction::Clear(result.High());
  TaAction::Clear(*x);
  TaAction::Transfer(result.High(), *x);
}

// 371: the word into X, sign-extended into ?l0 by the library.
void Stm8AllocateSignExtendLong(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvar(TaClass::kX, false);
  regal.Defines(x, TaChildNode(input), 2);
  regal.Activate(x);
  regal.Release(TaChildNode(input));
  C01::reg_node* result = regal.NewRegvar(TaClass::kL0, true);
  regal.Release(x);
  TaRecord(output)->value = result;
}
void Stm8EmitSignExtendLong(void* input, void* output) {
  const TaOp* x = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!x) FatalGeneralError("Stm8EmitSignExtendLong: X was not given");
  UnaryResult(output, "Stm8EmitSignExtendLong");
  TaAction::Transfer(*x, TaChildOperand(input, false, "Stm8EmitSignExtendLong"));
  TaAction::EmitLibcall(TaLibfun::Sext32FromX(), false, true);
}

// 370: a byte widened twice: A takes the byte below the 16-bit extension, the library
// sign-extends it into ?l0.
void Stm8AllocateSignExtendLongFromByte(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* byte = TaChildNode(TaPatternChild(input, false, "Stm8AllocateSignExtendLongFromByte"));
  C01::reg_node* a = regal.NewRegvar(TaClass::kA, false);
  regal.Defines(a, byte, 1);
  regal.Activate(a);
  regal.Release(byte);
  C01::reg_node* result = regal.NewRegvar(TaClass::kL0, true);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8EmitSignExtendLongFromByte(void* input, void* output) {
  const TaOp* a = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!a) FatalGeneralError("Stm8EmitSignExtendLongFromByte: A was not given");
  UnaryResult(output, "Stm8EmitSignExtendLongFromByte");
  TaAction::Transfer(*a, TaChildOperand(TaPatternChild(input, false, "Stm8EmitSignExtendLongFromByte"), false,
                                        "Stm8EmitSignExtendLongFromByte"));
  TaAction::EmitLibcall(TaLibfun::Sext32FromA(), false, true);
}

// 376, 377: the long into ?l0, negated or complemented there by the library; the negation
// changes X as well.
namespace {
void AllocateLongUnary(void* input, void* output, bool negate) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  if (negate) regal.Release(regal.NewRegvar(TaClass::kX, true));
  C01::reg_node* result = regal.NewRegvar(TaClass::kL0, true);
  regal.Defines(result, TaChildNode(input), 4);
  regal.Activate(result);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}
void EmitLongUnary(void* input, void* output, bool negate) {
  const char* routine = negate ? "Stm8EmitNegateLong" : "Stm8EmitComplementLong";
  if (negate) TaSkipRegisters(1, routine);
  const TaOp& result = UnaryResult(output, routine);
  TaAction::Transfer(result, TaChildOperand(input, false, routine));
  TaAction::EmitLibcall(negate ? TaLibfun::Neg32() : TaLibfun::Not32(), false, true);
}
}  // namespace
void Stm8AllocateNegateLong(void* input, void* output) { AllocateLongUnary(input, output, true); }
void Stm8EmitNegateLong(void* input, void* output) { EmitLongUnary(input, output, true); }
void Stm8AllocateComplementLong(void* input, void* output) { AllocateLongUnary(input, output, false); }
void Stm8EmitComplementLong(void* input, void* output) { EmitLongUnary(input, output, false); }
