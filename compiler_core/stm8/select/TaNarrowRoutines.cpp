// Narrowings of 16-, 24- and 32-bit values: the result is defined from the source's low part
// (twice down for a byte of a triple), so that the allocator can make it that very register;
// code is a transfer only when it could not. A triple from a long is made apart and copied; a
// word from a long in the frame is loaded from the slot's low half.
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

// Register classes: bytes, words, triples, A, X.
constexpr int32_t kNarrowBytes = 0, kNarrowWords = 1, kNarrowTriples = 2, kNarrowA = 4, kNarrowX = 7;

struct Narrowing {
  int32_t cls;
  int32_t depth;        // references down to the part the result is defined from (0: none)
  int64_t weight;       // of that definition
  int64_t sourceCost;   // added to the source's node; -1: none
  int32_t resultPref;   // class, weight
  int64_t resultWeight;
  bool sourcePrefersX;
};

void AllocateNarrowing(void* input, void* output, const Narrowing& n) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* source = TaChildNode(input);
  C01::reg_node* result = regal.NewRegvar(n.cls, false);
  if (n.sourceCost >= 0) regal.AddCost(source, n.sourceCost);
  C01::reg_node* part = nullptr;
  for (int32_t i = 0; i < n.depth; ++i) part = regal.Ref(part ? part : source);
  regal.Defines(result, part, n.weight);
  if (n.sourcePrefersX) regal.AddPref(source, kNarrowX, 1);
  if (n.resultPref >= 0) regal.AddPref(result, n.resultPref, n.resultWeight);
  regal.Release(source);
  TaRecord(output)->value = result;
}

const TaOp& NarrowResult(void* output, const char* routine) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError((std::string(routine) + ": a result without a register").c_str());
  TaRecord(output)->value = result;
  return *result;
}

}  // namespace

// 354, 355: a byte from a word (355: a register variable's, which the allocator is told costs
// one more to leave); 357 a byte from a triple; 358-360 a word from a triple or a long.
void Stm8AllocateNarrowWordToByte(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowBytes, 1, 3, 0, kNarrowA, 2, true});
}
void Stm8AllocateNarrowRegvarToByte(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowBytes, 1, 3, 1, kNarrowA, 2, true});
}
void Stm8AllocateNarrowTripleToByte(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowBytes, 2, 3, -1, kNarrowA, 1, false});
}
void Stm8AllocateNarrowTripleToWord(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowWords, 1, 4, -1, kNarrowX, 2, false});
}
void Stm8AllocateNarrowLongToWord(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowWords, 1, 4, 0, kNarrowX, 2, false});
}
void Stm8EmitNarrowToLow(void* input, void* output) {
  const TaOp& result = NarrowResult(output, "Stm8EmitNarrowToLow");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitNarrowToLow").Low());
}
void Stm8EmitNarrowToLowLow(void* input, void* output) {
  const TaOp& result = NarrowResult(output, "Stm8EmitNarrowToLowLow");
  TaAction::Transfer(result, TaChildOperand(input, false, "Stm8EmitNarrowToLowLow").Low().Low());
}

// 362: the triple made while the long lives; its high byte is the low byte of the long's high
// word, its low word the long's low word.
void Stm8AllocateNarrowLongToTriple(void* input, void* output) {
  AllocateNarrowing(input, output, {kNarrowTriples, 0, 0, -1, -1, 0, false});
}
void Stm8EmitNarrowLongToTriple(void* input, void* output) {
  const TaOp& result = NarrowResult(output, "Stm8EmitNarrowLongToTriple");
  const TaOp& source = TaChildOperand(input, false, "Stm8EmitNarrowLongToTriple");
  TaAction::Transfer(result.High(), source.High().Low());
  TaAction::Transfer(result.Low(), source.Low());
}

// 361: the low word of a long frame slot loaded directly, (offset + 2,SP) or through the result
// loaded from SP; a volatile long never comes here (its read is one whole access).
void Stm8AllocateNarrowFrameLong(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(TaClass::kXY, true);
  CgSelectionRecord* load = TaChild(input, false);
  regal.Release(load && load->first ? static_cast<C01::reg_node*>(load->first->value) : nullptr);
  TaRecord(output)->value = result;
}
void Stm8EmitNarrowFrameLong(void* input, void* output) {
  const TaOp& result = NarrowResult(output, "Stm8EmitNarrowFrameLong");
  CgSelectionRecord* load = TaChild(input, false);
  if (!load || !load->first || !load->first->value) FatalGeneralError("Stm8EmitNarrowFrameLong: no frame address");
  if (TaIsVolatileAccess(*static_cast<const BeCvm*>(load->value))) FatalGeneralError("action0483: unexpected volatile");
  const TaOp low = TaAction::AddOffsetToLeft(*static_cast<const TaOp*>(load->first->value), 2);
  const TaOp near = TaAction::StackOperand8(low, false, 1);
  if (!near.IsEmpty()) return void(TaInstrFactory::LDW(result, near));
  TaInstrFactory::LDW(result, TaOp::FromRegisterIndex(TaReg::kSP));
  TaInstrFactory::LDW(result, TaAction::StackOperand16(low, result, false));
}
