// 24-bit values in ?e registers: an immediate (a constant, a far address) moved in byte by
// byte, and sums in place: a far pointer plus a 16-bit offset within its 64 KiB page (the low
// word only), a huge pointer plus a 24-bit value (a carry into the high byte); X carries the
// words and A the high bytes, each saved when the allocator could not give it; and compares,
// the first value spilled to the stack for the library to read at X, or read by the library
// where it is in memory.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfunArith.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaLibcallClobbers.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

namespace {

// A register the rule asked for as a value node: the one given, or `reg` itself, saved.
class Scratch {
public:
  explicit Scratch(uint32_t reg) : given_(TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg())) {
    if (!given_) TaAction::SaveRegisterOnce(saved_, reg);
  }
  ~Scratch() {
    if (saved_) TaAction::Pop(*saved_, true);
    delete saved_;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const TaOp& operator*() const { return given_ ? *given_ : *saved_; }

private:
  TaOp* given_;
  TaOp* saved_ = nullptr;
};

}  // namespace

// 226: MOV of each byte of the immediate, the highest first.
void Stm8AllocateTripleImmediate(void*, void* output) {
  TaRecord(output)->value = TaRuleRegal::Current().NewRegvar(TaClass::kTriples, true);
}
void Stm8EmitTripleImmediate(void* input, void* output) {
  TaOp* result = TaNextRegister("Stm8EmitTripleImmediate");
  TaRecord(output)->value = result;
  const TaOp& immediate = TaDerivedOperand(input, "Stm8EmitTripleImmediate");
  TaInstrFactory::MOV(result->High(), immediate.SetOperator(TaOp::kByte3));
  TaInstrFactory::MOV(result->Low().High(), immediate.SetOperator(TaOp::kByte2));
  TaInstrFactory::MOV(result->Low().Low(), immediate.SetOperator(TaOp::kByte1));
}

// 225: zero cleared rather than moved in: CLR of the high byte, the low word through X when the
// allocator gives it (CLRW X; LDW ?w,X), else two CLR.
void Stm8AllocateTripleZero(void*, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, true, 1);
  TaRecord(output)->value = regal.NewRegvar(TaClass::kTriples, true);
  regal.Release(x);
}
void Stm8EmitTripleZero(void*, void* output) {
  const TaOp* x = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  TaOp* result = TaNextRegister("Stm8EmitTripleZero");
  TaRecord(output)->value = result;
  TaAction::Clear(result->High());
  if (x) {
    TaInstrFactory::CLRW(*x);
    TaInstrFactory::LDW(result->Low(), *x);
    return;
  }
  TaAction::Clear(result->Low().High());
  TaAction::Clear(result->Low().Low());
}

// 457: X takes the offset, adds the pointer's low word and puts the sum back.
void Stm8AllocateTripleAddWord(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node *first = TaChildNode(input), *second = TaChildNode(input, true);
  regal.Activate(first);
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, true, 2);
  regal.Defines(x, second, 2);
  regal.AddPref(second, TaClass::kY, 1);
  regal.Release(second);
  regal.Release(x);
  TaRecord(output)->value = first;
}
void Stm8EmitTripleAddWord(void* input, void* output) {
  const TaOp& first = TaChildOperand(input, false, "Stm8EmitTripleAddWord");
  const TaOp& second = TaChildOperand(input, true, "Stm8EmitTripleAddWord");
  TaRecord(output)->value = TaChild(input, false)->value;
  const Scratch x(TaReg::kX);
  TaAction::Transfer(*x, second);
  TaInstrFactory::ADDW(*x, first.Low());
  TaAction::Transfer(first.Low(), *x);
}

// 458: the low words through X, then the high bytes with the carry through A; a 32-bit second
// (a __huge pointer's index) adds its low three bytes.
void Stm8AllocateTripleAdd(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* first = TaChildNode(input);
  regal.Activate(first);
  C01::reg_node* a = regal.NewRegvarValue(TaClass::kA, true, 2);
  C01::reg_node* x = regal.NewRegvarValue(TaClass::kX, true, 2);
  regal.Release(TaChildNode(input, true));
  regal.Release(a);
  regal.Release(x);
  TaRecord(output)->value = first;
}
void Stm8EmitTripleAdd(void* input, void* output) {
  const TaOp& first = TaChildOperand(input, false, "Stm8EmitTripleAdd");
  const TaOp& second = TaChildOperand(input, true, "Stm8EmitTripleAdd");
  TaRecord(output)->value = TaChild(input, false)->value;
  const Scratch a(TaReg::kA);
  const Scratch x(TaReg::kX);
  TaAction::Transfer(*x, first.Low());
  TaInstrFactory::ADDW(*x, second.Low());
  TaAction::Transfer(first.Low(), *x);
  TaAction::Transfer(*a, first.High());
  TaInstrFactory::ADC(*a, second.SizeInBits() == 32 ? second.High().Low() : second.High());
  TaAction::Transfer(first.High(), *a);
}

// 581 (and the equality, 578 a copy step to it): the first is pushed (low word, then high
// byte: big-endian at X = SP + 1) before ?e0 takes the second, so that a first in ?e0 (a call's
// result) is read before it is overwritten; the library compares, the three bytes are popped
// into the clobbered A and X. Neither operand lives once ?e0 does: ?e0 is one register.
void Stm8AllocateTripleCompare(void* input, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  regal.Release(TaChildNode(input));
  C01::reg_node* e0 = regal.NewRegvar(TaClass::kE0, false);
  regal.Defines(e0, TaChildNode(input, true), 6);
  regal.Release(TaChildNode(input, true));
  regal.Activate(e0);
  C01::reg_node* a = regal.NewRegvar(TaClass::kA, false);
  regal.Defines(a, nullptr, 0);
  C01::reg_node* x = regal.NewRegvar(TaClass::kX, false);
  regal.Defines(x, nullptr, 0);
  regal.Release(e0);
  regal.Release(a);
  regal.Release(x);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitTripleCompare(void* input, void* output) {
  const TaOp* e0 = TaNextRegister("Stm8EmitTripleCompare");
  TaSkipRegisters(2, "Stm8EmitTripleCompare");
  const TaOp& first = TaChildOperand(input, false, "Stm8EmitTripleCompare");
  const TaOp a = TaOp::FromRegisterIndex(TaReg::kA), x = TaOp::FromRegisterIndex(TaReg::kX);
  TaAction::Transfer(x, first.Low());
  TaAction::PushWord(x, true);
  TaAction::PushByte(first.High(), true);
  TaAction::Transfer(*e0, TaChildOperand(input, true, "Stm8EmitTripleCompare"));
  TaInstrFactory::LDW(x, TaOp::FromRegisterIndex(TaReg::kSP));
  TaInstrFactory::INCW(x);
  TaAction::EmitLibcall(TaLibfun::Ucmp24(), false, true);
  TaAction::Pop(a, true);
  TaAction::Pop(x, true);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}

// 580, 579 (and the equalities): the first value read through a pointer (a constant address
// loaded as one), or through an 8-bit pointer widened in X by way of A: the library compares
// it where it is with ?e0, the second. The pointer lives while ?e0 is made, so that the copy
// cannot overwrite it; X takes it after.
namespace {

void AllocateTripleCompareMemory(void* input, bool bytePointer) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* e0 = regal.NewRegvar(TaClass::kE0, false);
  regal.Defines(e0, TaChildNode(input, true), 4);
  regal.Release(TaChildNode(input, true));
  C01::reg_node* address = TaMemoryAddressNode(input, false);
  if (address) regal.AddPref(address, bytePointer ? TaClass::kA : TaClass::kY, 1);
  C01::reg_node* x = regal.NewRegvar(TaClass::kX, false);
  regal.Defines(x, bytePointer ? nullptr : address, 2);
  regal.Release(address);
  regal.Release(x);
  TaClobberLibcall(TaLibfun::Ucmp24(), {TaReg::kX});
  regal.Release(e0);
}
void EmitTripleCompareMemory(void* input, void* output, bool bytePointer, const char* routine) {
  const TaOp& e0 = *TaNextRegister(routine);
  const TaOp& x = *TaNextRegister(routine);
  TaSkipLibcallClobbers(TaLibfun::Ucmp24(), {TaReg::kX}, routine);
  TaAction::Transfer(e0, TaChildOperand(input, true, routine));
  const TaOp& address = TaMemoryAddress(input, false, routine);
  if (bytePointer) {
    const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
    TaInstrFactory::CLRW(x);
    TaAction::Transfer(a, address);
    TaInstrFactory::LD(x.Low(), a);
  } else {
    TaAction::Transfer(x, address);
  }
  TaAction::EmitLibcall(TaLibfun::Ucmp24(), TaMemoryIsVolatile(input, false), true);
  TaRecord(output)->value = Stm8ConditionValue(TaAction::ConditionForCompare(TaTreeNode(input)));
}

}  // namespace

void Stm8AllocateTripleCompareMemory(void* input, void* output) {
  AllocateTripleCompareMemory(input, false);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitTripleCompareMemory(void* input, void* output) {
  EmitTripleCompareMemory(input, output, false, "Stm8EmitTripleCompareMemory");
}
void Stm8AllocateTripleCompareBytePointer(void* input, void* output) {
  AllocateTripleCompareMemory(input, true);
  TaRecord(output)->value = nullptr;
}
void Stm8EmitTripleCompareBytePointer(void* input, void* output) {
  EmitTripleCompareMemory(input, output, true, "Stm8EmitTripleCompareBytePointer");
}
