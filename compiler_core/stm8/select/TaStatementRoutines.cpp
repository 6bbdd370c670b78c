// The statement rules of a function body: entry and exit, labels and jumps, switch dispatch,
// the returned value moved into the result register, and the intrinsics that are one
// instruction or a short fixed sequence.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <memory>

namespace {

// The next register of the queue; the handle is the function's, released at its end.
TaOp Next() {
  TaOp* op = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  return op ? *op : TaOp();
}

// One bit of the byte at a bit intrinsic's constant address, by `make`: a volatile access.
void EmitBitIntrinsic(void* input, TaInstr* (*make)(const TaOp&, const TaOp&), const char* routine) {
  CgSelectionRecord* chain = TaChild(input, false);
  const TaOp& address = TaChildOperand(chain, true, routine);
  const TaOp& bit = TaChildOperand(TaChild(chain, false), true, routine);
  make(TaOp::MakeInd(0, address.SetMinimumImmSize(16), true), bit);
}

// A fixed register defined from the first operand, which ends here.
void AllocateFixedFromFirst(void* input, int32_t cls, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* fixed = regal.NewRegvar(cls, false);
  regal.Defines(fixed, TaChildNode(input), weight);
  regal.Release(TaChildNode(input));
  regal.Release(fixed);
}

void EmitIntoFixed(void* input, const char* routine) {
  const TaOp fixed = Next();
  TaAction::Transfer(fixed, TaChildOperand(input, false, routine));
}

}  // namespace

void Stm8EmitPrologue(void* input, void*) { TaAction::Prologue(TaTreeNode(input)); }
void Stm8EmitEpilogue(void* input, void*) { TaAction::Epilogue(TaTreeNode(input), TaOp()); }
void Stm8EmitLabel(void* input, void*) { TaAction::EmitLabel(TaTreeNode(input)); }
void Stm8EmitInlineAsm(void* input, void*) { TaAction::InlineAsm(TaTreeNode(input)); }
void Stm8EmitJump(void* input, void*) { TaAction::Jump(TaAction::JumpTarget(TaTreeNode(input))); }
void Stm8EmitJumpIfTrue(void* input, void*) {
  const int32_t condition = Stm8ConditionOf(TaRecord(input)->first ? TaRecord(input)->first->value : nullptr);
  TaAction::CondJump(condition, TaAction::JumpTarget(TaTreeNode(input)));
}
void Stm8EmitJumpIfFalse(void* input, void*) {
  const int32_t condition = Stm8ConditionOf(TaRecord(input)->first ? TaRecord(input)->first->value : nullptr);
  TaAction::CondJump(TaCondition::Invert(condition), TaAction::JumpTarget(TaTreeNode(input)));
}

// Returned values: 712 A, 713 X (the value steered toward Y so that X is free to take it),
// 714 ?e0, 715 ?l0.
void Stm8AllocateReturn8(void* input, void*) { AllocateFixedFromFirst(input, 4, 2); }
void Stm8AllocateReturn16(void* input, void*) {
  TaRuleRegal::Current().AddPref(TaChildNode(input), 8, 1);
  AllocateFixedFromFirst(input, 7, 2);
}
void Stm8AllocateReturn24(void* input, void*) { AllocateFixedFromFirst(input, 11, 4); }
void Stm8AllocateReturn32(void* input, void*) { AllocateFixedFromFirst(input, 12, 4); }
void Stm8EmitReturnValue(void* input, void*) { EmitIntoFixed(input, "Stm8EmitReturnValue"); }

// Switches: every dispatch reads its selector in a fixed register (A for a byte, X for a
// word, ?l0 for a long). The compare chain only reads it, so the register may be shared with
// a holder of the selector's value that lives on; the subtracting and indexed dispatches
// change it, so theirs is a changed copy, or a counter living there would be stepped from
// what the dispatch left.
void Stm8AllocateSwitchInA(void* input, void*) { AllocateFixedFromFirst(input, 4, 1); }
void Stm8AllocateSwitchInX(void* input, void*) { AllocateFixedFromFirst(input, 7, 1); }
void Stm8AllocateSwitchChangingA(void* input, void*) {
  TaRuleRegal::Current().Release(TaChangedCopy(4, TaChildNode(input), 1));
}
void Stm8AllocateSwitchChangingX(void* input, void*) {
  TaRuleRegal::Current().Release(TaChangedCopy(7, TaChildNode(input), 1));
}
void Stm8EmitSwitchInFixed(void* input, void*) {
  const TaOp fixed = Next();
  TaAction::Transfer(fixed, TaChildOperand(input, false, "Stm8EmitSwitchInFixed"));
  TaAction::Switch(TaTreeNode(input), fixed);
}
void Stm8AllocateSwitchInL0(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* l0 = regal.NewRegvar(12, false);
  regal.Defines(l0, TaChildNode(input), 0);
  C01::reg_node* x = regal.NewRegvar(7, true);
  regal.Defines(x, nullptr, 0);
  regal.Release(TaChildNode(input));
  regal.Release(l0);
  regal.Release(x);
}
void Stm8EmitSwitchInL0(void* input, void*) {
  const TaOp l0 = Next();
  Next();  // X, which the dispatch destroys
  TaAction::Transfer(l0, TaChildOperand(input, false, "Stm8EmitSwitchInL0"));
  TaAction::Switch(TaTreeNode(input), l0);
}
// A lookup by a byte destroys X; one by a word destroys Y and ?w0 while the selector is live.
void Stm8AllocateSwitchLookup8(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* x = regal.NewRegvar(7, true);
  regal.Release(TaChildNode(input));
  regal.Release(x);
}
void Stm8EmitSwitchLookup8(void* input, void*) {
  Next();
  TaAction::Switch(TaTreeNode(input), TaChildOperand(input, false, "Stm8EmitSwitchLookup8"));
}
void Stm8AllocateSwitchLookup16(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* y = regal.NewRegvar(8, true);
  C01::reg_node* w0 = regal.NewRegvar(17, true);
  regal.Activate(TaChildNode(input));
  regal.Release(TaChildNode(input));
  regal.Release(y);
  regal.Release(w0);
}
void Stm8EmitSwitchLookup16(void* input, void*) {
  Next();
  Next();
  TaAction::Switch(TaTreeNode(input), TaChildOperand(input, false, "Stm8EmitSwitchLookup16"));
}

// Intrinsics of one instruction; the no-operation stays where it is written.
void Stm8EmitNop(void*, void*) {
  if (TaInstr* nop = TaInstrFactory::NOP()) nop->SetVolatile(true);
}
void Stm8EmitHalt(void*, void*) { TaInstrFactory::HALT(); }
void Stm8EmitTrap(void*, void*) { TaInstrFactory::TRAP(); }
void Stm8EmitWfe(void*, void*) { TaInstrFactory::WFE(); }
void Stm8EmitWfi(void*, void*) { TaInstrFactory::WFI(); }
void Stm8EmitRim(void*, void*) { TaInstrFactory::RIM(); }
void Stm8EmitSim(void*, void*) { TaInstrFactory::SIM(); }

// The interrupt state: the two mask bits of CC, through A into any byte register.
void Stm8AllocateGetInterruptState(void*, void* output) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* a = regal.NewRegvar(4, true);
  C01::reg_node* result = regal.NewRegvar(0, false);
  regal.Defines(result, a, 2);
  regal.Release(a);
  TaRecord(output)->value = result;
}
void Stm8EmitGetInterruptState(void*, void* output) {
  const TaOp a = Next();
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError("Stm8EmitGetInterruptState: a result without a register");
  TaAction::Push(TaOp::FromRegisterIndex(TaReg::kCC), true);
  TaAction::Pop(a, true);
  TaInstrFactory::AND(a, TaOp::MakeImm(8, 0x28));
  TaAction::Transfer(*result, a);
  TaRecord(output)->value = result;
}

// The interrupt state written: only the two mask bits of the value reach CC, and every other
// bit of CC is the one before the sequence (CC is pushed before anything sets a flag). AND and
// OR exist for A alone, so the value comes in A, parked in a ?b byte while A carries CC.
void Stm8AllocateSetInterruptState(void* input, void*) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* parked = regal.NewRegvar(6, true);
  regal.Defines(parked, nullptr, 0);
  regal.Release(TaChildNode(TaChild(input, false), true));
  regal.Release(parked);
}
void Stm8EmitSetInterruptState(void* input, void*) {
  const TaOp parked = Next();
  if (parked.IsEmpty()) FatalGeneralError("Stm8EmitSetInterruptState: no byte to park the state in");
  const TaOp& a = TaChildOperand(TaChild(input, false), true, "Stm8EmitSetInterruptState");
  const TaOp cc = TaOp::FromRegisterIndex(TaReg::kCC);
  TaAction::Push(cc, true);
  TaInstrFactory::AND(a, TaOp::MakeImm(8, 0x28));
  TaAction::Transfer(parked, a);
  TaAction::Pop(a, true);
  TaInstrFactory::AND(a, TaOp::MakeImm(8, 0xD7));
  TaInstrFactory::OR(a, parked);
  TaAction::Push(a, true);
  TaAction::Pop(cc, true);
}

// One bit of a byte at a constant address set, cleared or complemented.
void Stm8AllocateBitIntrinsic(void* input, void*) {
  CgSelectionRecord* chain = TaChild(input, false);
  TaRuleRegal::Current().Release(TaChildNode(TaChild(chain, false), true));
  TaRuleRegal::Current().Release(TaChildNode(chain, true));
}
void Stm8EmitBitComplement(void* input, void*) { EmitBitIntrinsic(input, &TaInstrFactory::BCPL, "Stm8EmitBitComplement"); }
void Stm8EmitBitReset(void* input, void*) { EmitBitIntrinsic(input, &TaInstrFactory::BRES, "Stm8EmitBitReset"); }
void Stm8EmitBitSet(void* input, void*) { EmitBitIntrinsic(input, &TaInstrFactory::BSET, "Stm8EmitBitSet"); }
