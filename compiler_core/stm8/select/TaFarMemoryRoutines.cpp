// Loads and stores at 24-bit addresses (`__far` and `__huge` data): constant, a pointer in ?e,
// or a pointer kept at a constant address. LDF moves A alone, so every width goes byte by byte
// through A, the most significant byte at the lowest address; through a pointer the later bytes
// are ([pointer.e],index) with the index counting up from 1. A scratch the allocator gave none
// of is saved around the sequence.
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

// The address of an access: the first operand (a constant or a pointer in ?e), or for the
// extended-pointer forms a far pointer kept at a constant address, which LDF reads through
// [address.e] itself: the first operand is then the pattern's read, its address below it.
C01::reg_node* AddressNode(void* input, bool extended) {
  if (!extended) return TaChildNode(input);
  CgSelectionRecord* read = TaChild(input, false);
  return read && read->first ? static_cast<C01::reg_node*>(read->first->value) : nullptr;
}
TaOp AddressOperand(void* input, bool extended, const char* routine) {
  if (!extended) return TaChildOperand(input, false, routine);
  CgSelectionRecord* read = TaChild(input, false);
  if (!read || !read->first || !read->first->value) FatalGeneralError((std::string(routine) + ": no pointer address").c_str());
  const TaOp& at = *static_cast<const TaOp*>(read->first->value);
  return TaOp::MakeInd(24, at.SetMinimumImmSize(16), TaIsVolatileAccess(*static_cast<const BeCvm*>(read->value)));
}

// 199, 205, 206: the byte into A, the rule's result.
void AllocateFarLoad8(void* input, void* output, bool extended) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvar(4, true);
  regal.Release(AddressNode(input, extended));
  TaRecord(output)->value = a;
}
void EmitFarLoad8(void* input, void* output, bool extended) {
  TaOp* a = NextRegister();
  if (!a) FatalGeneralError("Stm8EmitFarLoad8: a result without a register");
  TaInstrFactory::LDF(*a, FarByte(AddressOperand(input, extended, "Stm8EmitFarLoad8"), 0, {},
                                  TaIsVolatileAccess(TaTreeNode(input))));
  TaRecord(output)->value = a;
}

// 229, 246: A a scratch value node; 234, 235, 251, 252 also an X one. The result in ?e or ?l,
// made while the pointer is live.
void AllocateFarLoadWide(void* input, void* output, int32_t cls, bool indexed, bool extended) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* x = indexed ? regal.NewRegvarValue(7, true, 2) : nullptr;
  C01::reg_node* result = regal.NewRegvar(cls, true);
  regal.Release(AddressNode(input, extended));
  if (x) regal.Release(x);
  regal.Release(a);
  TaRecord(output)->value = result;
}

// 220, 221: A a scratch, the index an X or Y of its own, the result made while the pointer is live.
void AllocateFarPointerLoad16(void* input, void* output, bool extended) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* index = regal.NewRegvar(9, true);
  regal.AddPref(index, 7, 2);
  C01::reg_node* result = regal.NewRegvar(1, false);
  regal.Defines(result, nullptr, 0);
  regal.AddPref(result, 7, 2);
  regal.Release(AddressNode(input, extended));
  regal.Release(index);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void EmitFarPointerLoad(void* input, void* output, bool extended) {
  const TaOp* a = NextRegister();
  const TaOp* index = NextRegister();
  TaOp* result = NextRegister();
  if (!result) FatalGeneralError("Stm8EmitFarPointerLoad: a result without a register");
  Saves saves;
  saves.Use(a, TaReg::kA);
  saves.Use(index, TaReg::kX);
  MoveBytes(true, *result, AddressOperand(input, extended, "Stm8EmitFarPointerLoad"),
            index ? *index : TaOp::FromRegisterIndex(TaReg::kX), TaIsVolatileAccess(TaTreeNode(input)));
  TaRecord(output)->value = result;
}

// 267, 272, 273: A defined from the byte; a pointer in ?e kept apart from the value.
void AllocateFarStore8(void* input, bool extended) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = AddressNode(input, extended);
  if (address) regal.Interferes(address, TaChildNode(input, true));
  C01::reg_node* a = regal.NewRegvarValue(4, false, 2);
  regal.Defines(a, TaChildNode(input, true), 2);
  regal.Release(address);
  regal.Release(TaChildNode(input, true));
  regal.Release(a);
}
// 285, 286, 298, 299, 321, 322: A and an index scratch; a word's index is X or Y, a wider
// value's X.
void AllocateFarPointerStoreWide(void* input, int32_t indexClass, bool extended) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* address = AddressNode(input, extended);
  C01::reg_node* a = regal.NewRegvarValue(4, true, 2);
  C01::reg_node* index = regal.NewRegvarValue(indexClass, true, 2);
  regal.AddPref(index, 7, 2);
  if (address) regal.Interferes(address, TaChildNode(input, true));
  regal.AddPref(TaChildNode(input, true), 7, 2);
  regal.Release(address);
  regal.Release(TaChildNode(input, true));
  regal.Release(index);
  regal.Release(a);
}
void EmitFarPointerStore(void* input, bool extended) {
  const TaOp& value = TaChildOperand(input, true, "Stm8EmitFarPointerStore");
  const TaOp* a = NextRegister();
  const TaOp* index = value.SizeInBits() > 8 ? NextRegister() : nullptr;
  Saves saves;
  saves.Use(a, TaReg::kA);
  const TaOp indexReg = value.SizeInBits() > 8 ? IndexBesides(index, value, saves) : TaOp();
  MoveBytes(false, value, AddressOperand(input, extended, "Stm8EmitFarPointerStore"), indexReg,
            TaIsVolatileAccess(TaTreeNode(input)));
}

}  // namespace

void Stm8AllocateFarLoad8(void* input, void* output) { AllocateFarLoad8(input, output, false); }
void Stm8EmitFarLoad8(void* input, void* output) { EmitFarLoad8(input, output, false); }
void Stm8AllocateFarLoad8Extended(void* input, void* output) { AllocateFarLoad8(input, output, true); }
void Stm8EmitFarLoad8Extended(void* input, void* output) { EmitFarLoad8(input, output, true); }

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

void Stm8AllocateFarLoad24(void* input, void* output) { AllocateFarLoadWide(input, output, 2, false, false); }
void Stm8AllocateFarLoad32(void* input, void* output) { AllocateFarLoadWide(input, output, 3, false, false); }
void Stm8EmitFarLoadWide(void* input, void* output) {
  const TaOp* given = NextRegister();
  TaOp* result = NextRegister();
  if (!result) FatalGeneralError("Stm8EmitFarLoadWide: a result without a register");
  Saves saves;
  saves.Use(given, TaReg::kA);
  MoveBytes(true, *result, TaChildOperand(input, false, "Stm8EmitFarLoadWide"), {}, TaIsVolatileAccess(TaTreeNode(input)));
  TaRecord(output)->value = result;
}

// 267 (a byte, A defined from it), 280, 293, 315 (A a scratch): the value's bytes through A.
void Stm8AllocateFarStore8(void* input, void*) { AllocateFarStore8(input, false); }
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
  Saves saves;
  saves.Use(given, TaReg::kA);
  MoveBytes(false, TaChildOperand(input, true, "Stm8EmitFarStore"), TaChildOperand(input, false, "Stm8EmitFarStore"), {},
            TaIsVolatileAccess(TaTreeNode(input)));
}

// Through a pointer in ?e, and (Extended) through one kept at a constant address.
void Stm8AllocateFarPointerLoad16(void* input, void* output) { AllocateFarPointerLoad16(input, output, false); }
void Stm8AllocateFarPointerLoad24(void* input, void* output) { AllocateFarLoadWide(input, output, 2, true, false); }
void Stm8AllocateFarPointerLoad32(void* input, void* output) { AllocateFarLoadWide(input, output, 3, true, false); }
void Stm8EmitFarPointerLoad(void* input, void* output) { EmitFarPointerLoad(input, output, false); }
void Stm8AllocateFarPointerStore8(void* input, void*) { AllocateFarStore8(input, false); }
void Stm8AllocateFarPointerStore16(void* input, void*) { AllocateFarPointerStoreWide(input, 9, false); }
void Stm8AllocateFarPointerStoreLong(void* input, void*) { AllocateFarPointerStoreWide(input, 7, false); }
void Stm8EmitFarPointerStore(void* input, void*) { EmitFarPointerStore(input, false); }
void Stm8AllocateFarPointerLoad16Extended(void* input, void* output) { AllocateFarPointerLoad16(input, output, true); }
void Stm8AllocateFarPointerLoad24Extended(void* input, void* output) { AllocateFarLoadWide(input, output, 2, true, true); }
void Stm8AllocateFarPointerLoad32Extended(void* input, void* output) { AllocateFarLoadWide(input, output, 3, true, true); }
void Stm8EmitFarPointerLoadExtended(void* input, void* output) { EmitFarPointerLoad(input, output, true); }
void Stm8AllocateFarPointerStore8Extended(void* input, void*) { AllocateFarStore8(input, true); }
void Stm8AllocateFarPointerStore16Extended(void* input, void*) { AllocateFarPointerStoreWide(input, 9, true); }
void Stm8AllocateFarPointerStoreLongExtended(void* input, void*) { AllocateFarPointerStoreWide(input, 7, true); }
void Stm8EmitFarPointerStoreExtended(void* input, void*) { EmitFarPointerStore(input, true); }
