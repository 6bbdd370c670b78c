// Reads of signed bit-fields: the field, already shifted into the low bits of its container,
// sign-extended over a byte in A, a word in place in X or Y, or a long in ?l0. Stores of
// one-bit fields at constant addresses: the bit itself set, cleared or copied from the carry.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

#include <utility>

namespace {

// The container copied into the result, A or ?l0, with scratch registers made while it lives.
void AllocateFieldCopy(void* input, void* output, int32_t cls, int64_t weight, bool xScratch) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = cls == TaClass::kA ? nullptr : regal.NewRegvar(TaClass::kA, true);
  C01::reg_node* x = xScratch ? regal.NewRegvar(TaClass::kX, true) : nullptr;
  C01::reg_node* result = regal.NewRegvar(cls, false);
  regal.Defines(result, TaChildNode(input), weight);
  regal.Activate(result);
  regal.Release(TaChildNode(input));
  regal.Release(a);
  regal.Release(x);
  TaRecord(output)->value = result;
}
void EmitFieldCopy(void* input, void* output, int scratch, const char* routine) {
  TaSkipRegisters(scratch, routine);
  TaOp* result = TaNextRegister(routine);
  TaAction::Transfer(*result, TaChildOperand(input, false, routine));
  TaAction::ExtractBitField(TaTreeNode(input), *result);
  TaRecord(output)->value = result;
}

// The word field's own register, which lives on as the result; A is made and ends at once.
void AllocateWordField(void* input, void* output, int64_t preferXY, int64_t preferX) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* word = TaChildNode(input);
  regal.Release(regal.NewRegvar(TaClass::kA, true));
  regal.Activate(word);
  if (preferXY) regal.AddPref(word, TaClass::kXY, preferXY);
  regal.AddPref(word, TaClass::kX, preferX);
  TaRecord(output)->value = word;
}

}  // namespace

// 539: a byte field in A.
void Stm8AllocateByteField(void* input, void* output) { AllocateFieldCopy(input, output, TaClass::kA, 2, false); }
void Stm8EmitByteField(void* input, void* output) { EmitFieldCopy(input, output, 0, "Stm8EmitByteField"); }

// 540, 541: a word field in its own X or Y, A the scratch.
void Stm8AllocateWideWordField(void* input, void* output) { AllocateWordField(input, output, 2, 2); }
void Stm8AllocateNarrowWordField(void* input, void* output) { AllocateWordField(input, output, 0, 4); }
void Stm8EmitWordField(void* input, void* output) {
  TaSkipRegisters(1, "Stm8EmitWordField");
  TaAction::ExtractBitField(TaTreeNode(input), TaChildOperand(input, false, "Stm8EmitWordField"));
  TaRecord(output)->value = TaChild(input, false)->value;
}

// 542: a long field in ?l0, A and X the scratch.
void Stm8AllocateLongField(void* input, void* output) { AllocateFieldCopy(input, output, TaClass::kL0, 6, true); }
void Stm8EmitLongField(void* input, void* output) { EmitFieldCopy(input, output, 2, "Stm8EmitLongField"); }

namespace {

// The field's byte (a long address, which the bit instructions take) and its bit number.
std::pair<TaOp, TaOp> FieldBit(void* input, const char* routine) {
  const BeCvm& store = TaTreeNode(input);
  const TaOp& address = TaChildOperand(input, false, routine);
  return {TaOp::MakeInd(0, address.SetMinimumImmSize(16), TaIsVolatileAccess(store)),
          TaOp::MakeImm(8, store.BitOffset())};
}

}  // namespace

void Stm8EmitBitFieldClear(void* input, void*) {
  const auto [byte, bit] = FieldBit(input, "Stm8EmitBitFieldClear");
  TaInstrFactory::BRES(byte, bit);
}
void Stm8EmitBitFieldSet(void* input, void*) {
  const auto [byte, bit] = FieldBit(input, "Stm8EmitBitFieldSet");
  TaInstrFactory::BSET(byte, bit);
}

// The value is shifted where it is, so its register ends here changed.
void Stm8AllocateBitFieldStore(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Activate(TaChildNode(input, true));
  regal.Release(TaChildNode(input));
  regal.Release(TaChildNode(input, true));
}
void Stm8EmitBitFieldStore(void* input, void*) {
  const auto [byte, bit] = FieldBit(input, "Stm8EmitBitFieldStore");
  TaInstrFactory::SRL(TaChildOperand(input, true, "Stm8EmitBitFieldStore"));
  TaInstrFactory::BCCM(byte, bit);
}
