// Widenings into and out of 24-bit values (a near pointer or a byte made a far pointer, a far
// pointer made a long): the source goes into the result's low part, which the allocator may make
// the source's own register, and the new high bytes are cleared; a signed word is the library's
// sign extension into ?l0, whose low three bytes are ?e0.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

// The result, its part `depth` references down defined from the source.
void AllocateWidening(void* input, void* output, int32_t cls, int32_t depth, int64_t weight, int32_t sourcePref) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* source = TaChildNode(input);
  C01::reg_node* result = regal.NewRegvar(cls, false);
  C01::reg_node* part = nullptr;
  for (int32_t i = 0; i < depth; ++i) part = regal.Ref(part ? part : result);
  regal.Defines(part ? part : result, part ? source : nullptr, weight);
  if (sourcePref >= 0) regal.AddPref(source, sourcePref, 1);
  regal.Release(source);
  TaRecord(output)->value = result;
}

}  // namespace

// 364: a byte into the triple's lowest byte; from A, A is cleared and fills the two bytes above,
// else they are cleared directly.
void Stm8AllocateZeroExtendByteToTriple(void* input, void* output) {
  AllocateWidening(input, output, TaClass::kTriples, 2, 3, TaClass::kA);
}
void Stm8EmitZeroExtendByteToTriple(void* input, void* output) {
  TaOp* result = TaNextRegister("Stm8EmitZeroExtendByteToTriple");
  TaRecord(output)->value = result;
  const TaOp& byte = TaChildOperand(input, false, "Stm8EmitZeroExtendByteToTriple");
  TaAction::Transfer(result->Low().Low(), byte);
  if (!byte.IsRegister(TaReg::kA)) {
    TaAction::Clear(result->Low().High());
    return TaAction::Clear(result->High());
  }
  TaInstrFactory::CLR(byte);
  TaAction::Transfer(result->Low().High(), byte);
  TaAction::Transfer(result->High(), byte);
}

// 365: a word into the triple's low word, the high byte cleared.
void Stm8AllocateZeroExtendWordToTriple(void* input, void* output) {
  AllocateWidening(input, output, TaClass::kTriples, 1, 1, TaClass::kX);
}
void Stm8EmitZeroExtendWordToTriple(void* input, void* output) {
  TaOp* result = TaNextRegister("Stm8EmitZeroExtendWordToTriple");
  TaRecord(output)->value = result;
  TaAction::Clear(result->High());
  TaAction::Transfer(result->Low(), TaChildOperand(input, false, "Stm8EmitZeroExtendWordToTriple"));
}

// 367: a triple into a long made apart: the highest byte cleared, the triple's bytes below it.
void Stm8AllocateZeroExtendTripleToLong(void* input, void* output) {
  AllocateWidening(input, output, TaClass::kLongs, 0, 0, -1);
}
void Stm8EmitZeroExtendTripleToLong(void* input, void* output) {
  TaOp* result = TaNextRegister("Stm8EmitZeroExtendTripleToLong");
  TaRecord(output)->value = result;
  const TaOp& triple = TaChildOperand(input, false, "Stm8EmitZeroExtendTripleToLong");
  TaAction::Clear(result->High().High());
  TaAction::Transfer(result->High().Low(), triple.High());
  TaAction::Transfer(result->Low(), triple.Low());
}

// 369: X sign-extended into ?l0 by the library; ?b0, its highest byte, is clobbered and ?e0 the
// result.
void Stm8AllocateSignExtendWordToTriple(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvar(TaClass::kX, false);
  regal.Defines(x, TaChildNode(input), 2);
  regal.Activate(x);
  regal.Release(TaChildNode(input));
  C01::reg_node* highest = regal.NewRegvar(TaClass::kB0, false);
  regal.Defines(highest, nullptr, 0);
  C01::reg_node* result = regal.NewRegvar(TaClass::kE0, false);
  regal.Defines(result, nullptr, 0);
  regal.Release(x);
  regal.Release(highest);
  TaRecord(output)->value = result;
}
void Stm8EmitSignExtendWordToTriple(void* input, void* output) {
  const TaOp* x = TaNextRegister("Stm8EmitSignExtendWordToTriple");
  TaSkipRegisters(1, "Stm8EmitSignExtendWordToTriple");
  TaRecord(output)->value = TaNextRegister("Stm8EmitSignExtendWordToTriple");
  TaAction::Transfer(*x, TaChildOperand(input, false, "Stm8EmitSignExtendWordToTriple"));
  TaAction::EmitLibcall(TaLibfun::Sext32FromX(), false, true);
}
