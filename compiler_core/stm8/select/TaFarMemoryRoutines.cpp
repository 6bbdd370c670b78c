// Loads and stores at 24-bit constant addresses (`__far` and `__huge` data): LDF moves A alone,
// so every width goes byte by byte through A, the most significant byte at the lowest address.
// A is the allocator's scratch; when it gave none, A is saved around the sequence.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// Byte k of a register, 0 the most significant.
TaOp ByteOf(const TaOp& reg, uint32_t k) {
  const uint32_t bytes = reg.SizeInBits() / 8;
  if (bytes == 1) return reg;
  if (bytes == 2) return k == 0 ? reg.High() : reg.Low();
  if (bytes == 3) return k == 0 ? reg.High() : ByteOf(reg.Low(), k - 1);
  return ByteOf(k < 2 ? reg.High() : reg.Low(), k % 2);
}

// The byte at the constant address + k.
TaOp FarByte(const TaOp& address, uint32_t k, bool isVolatile) {
  return TaOp::MakeInd(8, address.SetMinimumImmSize(24).AddOffsetToValue(k), isVolatile);
}

TaOp* NextRegister() { return TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg()); }

const TaOp kA = TaOp::FromRegisterIndex(TaReg::kA);

// Each byte of `reg` from or to the address, through A.
void MoveBytes(bool load, const TaOp& reg, const TaOp& address, bool isVolatile) {
  for (uint32_t k = 0; k < reg.SizeInBits() / 8; ++k) {
    if (load) {
      TaInstrFactory::LDF(kA, FarByte(address, k, isVolatile));
      TaAction::Transfer(ByteOf(reg, k), kA);
    } else {
      TaAction::Transfer(kA, ByteOf(reg, k));
      TaInstrFactory::LDF(FarByte(address, k, isVolatile), kA);
    }
  }
}

}  // namespace

// 199: the byte into A, the rule's result.
void Stm8AllocateFarLoad8(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvar(4, true);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = a;
}
void Stm8EmitFarLoad8(void* input, void* output) {
  TaOp* a = NextRegister();
  if (!a) FatalGeneralError("Stm8EmitFarLoad8: a result without a register");
  TaInstrFactory::LDF(
      *a, FarByte(TaChildOperand(input, false, "Stm8EmitFarLoad8"), 0, TaIsVolatileAccess(TaTreeNode(input))));
  TaRecord(output)->value = a;
}

// 215: A destroyed (made and released at once), the word into X, Y or ?w.
void Stm8AllocateFarLoad16(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvar(4, true);
  regal.Release(a);
  C01::reg_node* result = regal.NewRegvar(1, true);
  regal.AddPref(result, 7, 2);
  regal.Release(TaChildNode(input));
  TaRecord(output)->value = result;
}
void Stm8EmitFarLoad16(void* input, void* output) {
  NextRegister();
  TaOp* result = NextRegister();
  if (!result) FatalGeneralError("Stm8EmitFarLoad16: a result without a register");
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarLoad16"), TaIsVolatileAccess(TaTreeNode(input)));
  TaRecord(output)->value = result;
}

// 229, 246: A a scratch value node, saved when not given; the result in ?e or ?l.
void Stm8AllocateFarLoadWide(void* input, void* output, int32_t cls) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* result = regal.NewRegvar(cls, true);
  regal.Release(TaChildNode(input));
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8AllocateFarLoad24(void* input, void* output) { Stm8AllocateFarLoadWide(input, output, 2); }
void Stm8AllocateFarLoad32(void* input, void* output) { Stm8AllocateFarLoadWide(input, output, 3); }
void Stm8EmitFarLoadWide(void* input, void* output) {
  const TaOp* given = NextRegister();
  TaOp* result = NextRegister();
  if (!result) FatalGeneralError("Stm8EmitFarLoadWide: a result without a register");
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kA);
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarLoadWide"), TaIsVolatileAccess(TaTreeNode(input)));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
  TaRecord(output)->value = result;
}

// 267 (a byte, A defined from it), 280, 293, 315 (A a scratch): the value's bytes through A.
void Stm8AllocateFarStore8(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, false, 2);
  regal.Defines(a, TaChildNode(input, true), 2);
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
  regal.Release(a);
}
void Stm8AllocateFarStoreWide(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  regal.AddPref(TaChildNode(input, true), 7, 2);
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
  regal.Release(a);
}
void Stm8EmitFarStore(void* input, void*) {
  const TaOp* given = NextRegister();
  TaOp* saved = nullptr;
  if (!given) TaAction::SaveRegisterOnce(saved, TaReg::kA);
  MoveBytes(false, TaChildOperand(input, true, "Stm8EmitFarStore"), TaChildOperand(input, false, "Stm8EmitFarStore"),
            TaIsVolatileAccess(TaTreeNode(input)));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
}
