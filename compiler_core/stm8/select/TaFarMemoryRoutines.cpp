// Loads and stores at 24-bit addresses (`__far` and `__huge` data), constant or a pointer in ?e:
// LDF moves A alone, so every width goes byte by byte through A, the most significant byte at
// the lowest address; through a pointer the later bytes are ([?e.e],index) with the index
// counting up from 1. A scratch the allocator gave none of is saved around the sequence.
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

// The byte at the address + k: a constant address advanced, a pointer in ?e indexed by `index`.
TaOp FarByte(const TaOp& address, uint32_t k, const TaOp& index, bool isVolatile) {
  if (address.IsImm()) return TaOp::MakeInd(8, address.SetMinimumImmSize(24).AddOffsetToValue(k), isVolatile);
  if (k == 0) return TaOp::MakeInd(8, address, isVolatile);
  return TaOp::MakeInd(8, TaOp::MakePlus(24, 24, address, index), isVolatile);
}

TaOp* NextRegister() { return TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg()); }

const TaOp kA = TaOp::FromRegisterIndex(TaReg::kA);

// Each byte of `reg` from or to the address, through A; a pointer's index is set to 1 before
// the second byte and stepped before each further one.
void MoveBytes(bool load, const TaOp& reg, const TaOp& address, const TaOp& index, bool isVolatile) {
  for (uint32_t k = 0; k < reg.SizeInBits() / 8; ++k) {
    if (!address.IsImm() && k == 1) TaInstrFactory::P_LDC(index, TaOp::MakeImm(16, 1));
    if (!address.IsImm() && k > 1) TaInstrFactory::INCW(index);
    const TaOp memory = FarByte(address, k, index, isVolatile);
    if (load) {
      TaInstrFactory::LDF(kA, memory);
      TaAction::Transfer(ByteOf(reg, k), kA);
    } else {
      TaAction::Transfer(kA, ByteOf(reg, k));
      TaInstrFactory::LDF(memory, kA);
    }
  }
}

// Registers pushed around a sequence when the allocator gave none, popped in reverse.
class Saves {
public:
  void Use(const TaOp* given, uint32_t reg) {
    if (given) return;
    slots_[count_] = nullptr;
    TaAction::SaveRegisterOnce(slots_[count_++], reg);
  }
  ~Saves() {
    while (count_ > 0) {
      TaOp* slot = slots_[--count_];
      if (slot) TaAction::Pop(*slot, true);
      delete slot;
    }
  }

private:
  TaOp* slots_[2] = {};
  int count_ = 0;
};

// The register that indexes a pointer: the allocator's, else X, or Y when `value` is in X.
TaOp IndexBesides(const TaOp* given, const TaOp& value, Saves& saves) {
  if (given) return *given;
  const uint32_t reg = value.IsRegister(TaReg::kX) ? TaReg::kY : TaReg::kX;
  saves.Use(nullptr, reg);
  return TaOp::FromRegisterIndex(reg);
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
      *a, FarByte(TaChildOperand(input, false, "Stm8EmitFarLoad8"), 0, {}, TaIsVolatileAccess(TaTreeNode(input))));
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
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarLoad16"), {}, TaIsVolatileAccess(TaTreeNode(input)));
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
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarLoadWide"), {}, TaIsVolatileAccess(TaTreeNode(input)));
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
  MoveBytes(false, TaChildOperand(input, true, "Stm8EmitFarStore"), TaChildOperand(input, false, "Stm8EmitFarStore"), {},
            TaIsVolatileAccess(TaTreeNode(input)));
  if (saved) TaAction::Pop(*saved, true);
  delete saved;
}

// 220: A a scratch, the index an X or Y of its own, the result made while the pointer is live.
void Stm8AllocateFarPointerLoad16(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* index = regal.NewRegvar(9, true);
  regal.AddPref(index, 7, 2);
  C01::reg_node* result = regal.NewRegvar(1, false);
  regal.Defines(result, nullptr, 0);
  regal.AddPref(result, 7, 2);
  regal.Release(TaChildNode(input));
  regal.Release(index);
  regal.Release(a);
  TaRecord(output)->value = result;
}
// 234, 251: A and X scratches; the result in ?e or ?l apart from the pointer.
void Stm8AllocateFarPointerLoadWide(void* input, void* output, int32_t cls) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  C01::reg_node* result = regal.NewRegvar(cls, true);
  regal.Release(TaChildNode(input));
  regal.Release(x);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8AllocateFarPointerLoad24(void* input, void* output) { Stm8AllocateFarPointerLoadWide(input, output, 2); }
void Stm8AllocateFarPointerLoad32(void* input, void* output) { Stm8AllocateFarPointerLoadWide(input, output, 3); }
void Stm8EmitFarPointerLoad(void* input, void* output) {
  const TaOp* a = NextRegister();
  const TaOp* index = NextRegister();
  TaOp* result = NextRegister();
  if (!result) FatalGeneralError("Stm8EmitFarPointerLoad: a result without a register");
  Saves saves;
  saves.Use(a, TaReg::kA);
  saves.Use(index, TaReg::kX);
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarPointerLoad"), index ? *index : TaOp::FromRegisterIndex(TaReg::kX),
            TaIsVolatileAccess(TaTreeNode(input)));
  TaRecord(output)->value = result;
}

// 272: as 267, the pointer kept apart from the value.
void Stm8AllocateFarPointerStore8(void* input, void* output) {
  TaRuleRegal::Current().Interferes(TaChildNode(input), TaChildNode(input, true));
  Stm8AllocateFarStore8(input, output);
}
// 285, 298, 321: A and an index scratch; a word's index is X or Y, a wider value's X.
void Stm8AllocateFarPointerStoreWide(void* input, void*, int32_t indexClass) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* index = regal.NewRegvarValue(indexClass, true, 2);
  regal.AddPref(index, 7, 2);
  regal.Interferes(TaChildNode(input), TaChildNode(input, true));
  regal.AddPref(TaChildNode(input, true), 7, 2);
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
  regal.Release(index);
  regal.Release(a);
}
void Stm8AllocateFarPointerStore16(void* input, void* output) { Stm8AllocateFarPointerStoreWide(input, output, 9); }
void Stm8AllocateFarPointerStoreLong(void* input, void* output) { Stm8AllocateFarPointerStoreWide(input, output, 7); }
void Stm8EmitFarPointerStore(void* input, void*) {
  const TaOp& value = TaChildOperand(input, true, "Stm8EmitFarPointerStore");
  const TaOp* a = NextRegister();
  const TaOp* index = value.SizeInBits() > 8 ? NextRegister() : nullptr;
  Saves saves;
  saves.Use(a, TaReg::kA);
  const TaOp indexReg = value.SizeInBits() > 8 ? IndexBesides(index, value, saves) : TaOp();
  MoveBytes(false, value, TaChildOperand(input, false, "Stm8EmitFarPointerStore"), indexReg,
            TaIsVolatileAccess(TaTreeNode(input)));
}
