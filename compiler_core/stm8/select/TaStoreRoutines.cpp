// Stores of bytes and words: to static addresses, to the frame and through pointer registers
// (an 8-bit pointer in A goes into XL first). A byte goes through A unless memory-to-memory MOV
// serves; a word through X or Y. A scratch register the allocator left out is saved around the
// store.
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

// The allocator's register of an optional node, empty when it gave none.
TaOp Optional() {
  TaOp* op = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  return op ? *op : TaOp();
}
TaOp StoreReg(uint32_t reg) { return TaOp::FromRegisterIndex(reg); }

// A fixed register to work in: the allocator's, or `fallback` saved around the use.
class Scratch {
public:
  Scratch(const TaOp& given, uint32_t fallback) : reg_(given) {
    if (reg_.IsEmpty()) {
      TaAction::SaveRegisterOnce(saved_, fallback);
      reg_ = *saved_;
    }
  }
  ~Scratch() {
    if (saved_) TaAction::Pop(*saved_, true);
    delete saved_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const TaOp& Reg() const { return reg_; }

private:
  TaOp reg_;
  TaOp* saved_ = nullptr;
};

void ReleaseBoth(void* input) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Release(TaChildNode(input, false));
  regal.Release(TaChildNode(input, true));
}

// An optional scratch of the class defined from the value.
void AllocateScratchFromValue(void* input, int32_t cls, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* scratch = regal.NewRegvarValue(cls, false, 2);
  regal.Defines(scratch, TaChildNode(input, true), weight);
  ReleaseBoth(input);
  regal.Release(scratch);
}

// The byte at the frame address from A: (off,SP), or through X loaded from SP.
void StoreByteToFrame(const TaOp& frame, bool isVolatile) {
  const TaOp near = TaAction::StackOperand8(frame, isVolatile, 0);
  if (!near.IsEmpty()) return void(TaInstrFactory::LD(near, StoreReg(TaReg::kA)));
  const TaOp x = StoreReg(TaReg::kX);
  TaAction::Push(x, true);
  TaInstrFactory::LDW(x, StoreReg(TaReg::kSP));
  TaInstrFactory::LD(TaAction::StackOperand16(frame, x, isVolatile), StoreReg(TaReg::kA));
  TaAction::Pop(x, true);
}

}  // namespace

// Bytes: a constant or a virtual byte moves memory to memory; anything else goes through A.
void Stm8AllocateStoreRelease(void* input, void*) { ReleaseBoth(input); }
void Stm8AllocateStoreByteDirect(void* input, void*) {
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), 4, 1);
  ReleaseBoth(input);
}
void Stm8EmitStoreByteDirect(void* input, void*) {
  const TaOp memory = TaOp::MakeInd(0, TaChildOperand(input, false, "Stm8 store"), TaIsVolatileAccess(TaTreeNode(input)));
  const TaOp& value = TaChildOperand(input, true, "Stm8 store");
  // A byte register is A or a virtual byte.
  value.IsImm() || value.IsVReg() ? TaInstrFactory::MOV(memory, value) : TaInstrFactory::LD(memory, value);
}
void Stm8AllocateStoreByteThroughA(void* input, void*) { AllocateScratchFromValue(input, 4, 2); }
void Stm8AllocateStoreBytePointer(void* input, void* output) {
  TaRuleRegal::Current().AddPref(TaChildNode(input, false), 9, 2);
  TaRuleRegal::Current().AddPref(TaChildNode(input, false), 7, 1);
  Stm8AllocateStoreByteThroughA(input, output);
}
void Stm8EmitStoreByteThroughA(void* input, void*) {
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  const TaOp& address = TaChildOperand(input, false, "Stm8 store");
  Scratch a(Optional(), TaReg::kA);
  TaAction::Transfer(a.Reg(), TaChildOperand(input, true, "Stm8 store"));
  if (address.IsPlus() && address.Right().IsFp()) return StoreByteToFrame(address, isVolatile);
  TaInstrFactory::LD(TaOp::MakeInd(0, address, isVolatile), a.Reg());
}

// Words: from X or Y; a value elsewhere moves into the allocator's scratch, or into the index
// register the pointer does not occupy, saved around the store.
void Stm8AllocateStoreWordFromX(void* input, void*) {
  TaRuleRegal::Current().AddPref(TaChildNode(input, true), 9, 2);
  AllocateScratchFromValue(input, 7, 2);
}
void Stm8AllocateStoreWordFromXY(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.AddPref(TaChildNode(input, false), 9, 2);
  regal.AddPref(TaChildNode(input, false), 7, 1);
  regal.AddPref(TaChildNode(input, true), 9, 2);
  regal.AddPref(TaChildNode(input, true), 8, 1);
  AllocateScratchFromValue(input, 9, 1);
}
void Stm8AllocateStoreWordToFrame(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* scratch = regal.NewRegvarValue(9, false, 2);
  regal.Defines(scratch, TaChildNode(input, true), 1);
  regal.AddPref(scratch, 7, 2);
  ReleaseBoth(input);
  regal.Release(scratch);
}
void Stm8EmitStoreWord(void* input, void*) {
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  const TaOp& address = TaChildOperand(input, false, "Stm8 store");
  const TaOp& value = TaChildOperand(input, true, "Stm8 store");
  const TaOp given = Optional();
  const bool frame = address.IsPlus() && address.Right().IsFp();
  // The index the address occupies, alone or with an offset, cannot carry the value.
  const TaOp base = address.IsPlus() && !frame ? address.Right() : address;
  const uint32_t busy = base.IsReg() ? base.RegisterIndex() : TaReg::kNone;
  const auto store = [&](const TaOp& from) {
    if (!frame) return void(TaInstrFactory::LDW(TaOp::MakeInd(0, address, isVolatile), from));
    const TaOp near = TaAction::StackOperand8(address, isVolatile, 1);
    if (!near.IsEmpty()) return void(TaInstrFactory::LDW(near, from));
    Scratch index(TaOp(), from.RegisterIndex() == TaReg::kX ? TaReg::kY : TaReg::kX);
    TaInstrFactory::LDW(index.Reg(), TaOp::FromRegisterIndex(TaReg::kSP));
    TaInstrFactory::LDW(TaAction::StackOperand16(address, index.Reg(), isVolatile), from);
  };
  if ((value.IsRegister(TaReg::kX) || value.IsRegister(TaReg::kY)) && value.RegisterIndex() != busy) return store(value);
  const bool usable = !given.IsEmpty() && given.RegisterIndex() != busy;
  Scratch carrier(usable ? given : TaOp(), busy == TaReg::kX ? TaReg::kY : TaReg::kX);
  TaAction::Transfer(carrier.Reg(), value);
  store(carrier.Reg());
}

// Through an 8-bit pointer in A: X becomes the pointer (CLRW X; LD XL,A), A is destroyed. A
// byte then goes through A, a word through Y.
void Stm8AllocateStoreThroughBytePointer(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  regal.Defines(x, nullptr, 0);
  ReleaseBoth(input);
  C01::reg_node* a = regal.NewRegvar(4, true);
  regal.Defines(a, nullptr, 0);
  regal.Release(a);
  regal.Release(x);
}
void Stm8AllocateStoreWordThroughBytePointer(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(7, true, 2);
  regal.Defines(x, nullptr, 0);
  C01::reg_node* y = regal.NewRegvarValue(8, false, 4);
  regal.Defines(y, TaChildNode(input, true), 2);
  regal.Interferes(TaChildNode(input), TaChildNode(input, true));
  ReleaseBoth(input);
  C01::reg_node* a = regal.NewRegvar(4, true);
  regal.Defines(a, nullptr, 0);
  regal.Release(a);
  regal.Release(y);
  regal.Release(x);
}
void Stm8EmitStoreThroughBytePointer(void* input, void*) {
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  const TaOp& value = TaChildOperand(input, true, "Stm8EmitStoreThroughBytePointer");
  const TaOp a = StoreReg(TaReg::kA), x = StoreReg(TaReg::kX);
  Scratch index(Optional(), TaReg::kX);
  Optional();  // A, destroyed
  TaAction::Clear(x);
  TaInstrFactory::LD(x.Low(), a);
  if (value.IsImm())
    TaInstrFactory::LD(a, value);
  else
    TaAction::Transfer(a, value);
  TaInstrFactory::LD(TaOp::MakeInd(0, x, isVolatile), a);
}
void Stm8EmitStoreWordThroughBytePointer(void* input, void*) {
  const bool isVolatile = TaIsVolatileAccess(TaTreeNode(input));
  const TaOp& value = TaChildOperand(input, true, "Stm8EmitStoreWordThroughBytePointer");
  const TaOp a = StoreReg(TaReg::kA), x = StoreReg(TaReg::kX);
  const TaOp givenX = Optional(), givenY = Optional();
  Optional();  // A, destroyed
  // The value moves into Y before X is cleared: it may be in X.
  const bool inY = value.IsRegister(TaReg::kY);
  Scratch y(inY ? value : givenY, TaReg::kY);
  TaAction::Transfer(y.Reg(), value);
  Scratch index(givenX, TaReg::kX);
  TaAction::Clear(x);
  TaInstrFactory::LD(x.Low(), a);
  TaInstrFactory::LDW(TaOp::MakeInd(0, x, isVolatile), y.Reg());
}

// 287, 288: through a 16-bit pointer kept at a constant address, LDW [pointer.w] from X, or
// from Y at a short address (LDW [longptr.w],Y does not exist): a value elsewhere goes into the
// scratch, or into X saved around the store. The pattern's read holds the pointer's address.
namespace {

void AllocateStoreWordIndirect(void* input, int32_t cls) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* value = TaChildNode(input, true);
  regal.AddPref(value, 9, 2);
  C01::reg_node* scratch = regal.NewRegvarValue(cls, false, 2);
  regal.Defines(scratch, value, 1);
  if (cls != 7) regal.AddPref(scratch, 7, 1);
  regal.Release(value);
  regal.Release(scratch);
}

void EmitStoreWordIndirect(void* input, bool isShort) {
  const char* routine = "Stm8EmitStoreWordIndirect";
  const TaOp pointer = TaPointerKeptAt(TaChild(input, false), isShort ? 8 : 16, routine);
  const TaOp memory = TaOp::MakeInd(0, pointer, TaIsVolatileAccess(TaTreeNode(input)));
  const TaOp& value = TaChildOperand(input, true, routine);
  const TaOp given = Optional();
  if (value.IsRegister(TaReg::kX) || (isShort && value.IsRegister(TaReg::kY))) return void(TaInstrFactory::LDW(memory, value));
  Scratch carrier(given, TaReg::kX);
  TaAction::Transfer(carrier.Reg(), value);
  TaInstrFactory::LDW(memory, carrier.Reg());
}

}  // namespace

void Stm8AllocateStoreWordShortIndirect(void* input, void*) { AllocateStoreWordIndirect(input, 9); }
void Stm8AllocateStoreWordLongIndirect(void* input, void*) { AllocateStoreWordIndirect(input, 7); }
void Stm8EmitStoreWordShortIndirect(void* input, void*) { EmitStoreWordIndirect(input, true); }
void Stm8EmitStoreWordLongIndirect(void* input, void*) { EmitStoreWordIndirect(input, false); }
