// The exception flow of a function body. An exception switch picks the handler of the
// exception that reached the try block: the runtime library's matcher is asked about each
// handler's type in turn and answers the control block, or null; the first handler it
// answers for, or the else target, gets the control block where a call leaves a data pointer
// (X, or ?e0 with 24-bit data pointers), where a handler reads it.
// An exception that leaves the function goes back to the library's unwinder, which goes on
// from the frame of that call; one that breaks the function's exception specification ends
// in std::terminate. None of these calls returns.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

constexpr const char* kMatchRoutine = "__kvrt_exception_match";
constexpr const char* kResumeRoutine = "__kvrt_exception_resume";
constexpr const char* kTerminateRoutine = "_ZSt9terminatev";

TaOp X() { return TaOp::FromRegisterIndex(TaReg::kX); }

// The library's routines are C functions or follow their convention: near in the small code
// model, far in the others.
TaInstr* CallRoutine(const std::string& name, const SmallBitSet& used) {
  const bool far = TaIsFarCodeModel();
  const uint32_t bits = far ? 24 : 16;
  const std::string label = TaOutput::Current().ModuleLabelName(name);
  const TaOp target = TaOp::MakeInd(0, TaOp::Imm(bits, EctValueNumberRef::MakeString(bits, label, true)), false);
  const SmallBitSet destroyed = TBeCallingConvention::ScratchSet(false, false);
  return far ? TaInstrFactory::CALLF(target, used, destroyed) : TaInstrFactory::CALL(target, used, destroyed);
}

TaOp VirtualRegister(uint32_t index) { return TaOp::FromRegisterIndex(index); }

// The registers of a data pointer argument and result: X, or ?e0 (?b1-?b3) with 24-bit data
// pointers.
SmallBitSet PointerRegisters() {
  SmallBitSet set;
  set.Insert(TaIsLargeDataModel() ? uint32_t(TaReg::kE0) : uint32_t(TaReg::kX));
  TaReg::ReduceToLeaves(set);
  return set;
}

// Z clear when the control block the matcher answered is there.
void TestAnswer() {
  if (!TaIsLargeDataModel()) return void(TaInstrFactory::TNZW(X()));
  const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  TaInstrFactory::LD(a, VirtualRegister(TaReg::kB0 + 1));
  TaInstrFactory::OR(a, VirtualRegister(TaReg::kB0 + 2));
  TaInstrFactory::OR(a, VirtualRegister(TaReg::kB0 + 3));
}

// The control block when the current exception is of the type (any type for none), else
// null. The type information lies in the default memory for variables, below 64 KiB in every
// data model: a 24-bit pointer to it has a zero bank byte.
void Match(PaSymbol* type) {
  if (type)
    TaInstrFactory::LDW(X(), TaOp::Imm(16, EctValueNumberRef::MakeString(16, TaOutput::Current().SymbolLabelName(*type), true)));
  else
    TaInstrFactory::CLRW(X());
  if (TaIsLargeDataModel()) {
    TaAction::Clear(VirtualRegister(TaReg::kB0 + 1));
    TaAction::Transfer(VirtualRegister(TaReg::kW0 + 1), X());
  }
  CallRoutine(kMatchRoutine, PointerRegisters());
}

void Resume() {
  TaInstr* call = CallRoutine(kResumeRoutine, SmallBitSet());
  if (!call) return;
  call->SetNoReturn(true);
  call->SetExceptionSite(TaAction::ExceptionSiteHere(), nullptr);
}

}  // namespace

void Stm8EmitExceptionSwitch(void* input, void*) {
  const BeCvm& node = TaTreeNode(input);
  const BeExceptionSwitchTable* table = node.ExceptionSwitchTable();
  if (!table) FatalGeneralError("Stm8EmitExceptionSwitch: an exception switch without its table");
  for (uint64_t index = 0; index < table->EntryCount(); ++index) {
    uint8_t kind = 0;
    uint32_t word = 0;
    table->EntryKind(index, kind, word);
    EbkLabel* target = table->EntryLabel(index);
    if (kind == 2 || kind == 3) {
      // The else position: a catch of any type, or the way on to the enclosing landing.
      if (!target) return Resume();
      Match(nullptr);
      TaAction::Jump(TaAction::JumpTarget(target));
      return;
    }
    Match(table->EntryCatchType(index));
    TestAnswer();
    TaAction::CondJump(TaCondition::kNe, TaAction::JumpTarget(target));
  }
  Resume();
}

void Stm8EmitExceptionLeave(void* input, void*) {
  const BeCvm& node = TaTreeNode(input);
  switch (node.ExceptionLeaveKind()) {
    case 0:
    case 1: return Resume();
    case 2: {
      TaInstr* call = CallRoutine(kTerminateRoutine, SmallBitSet());
      if (call) call->SetNoReturn(true);
      return;
    }
    default: FatalGeneralError("Stm8EmitExceptionLeave: an unknown leave kind");
  }
}
