// The exception flow of a function body. An exception switch picks the handler of the
// exception that reached the try block: the runtime library's matcher is asked about each
// handler's type in turn and answers the control block, or null; the first handler it
// answers for, or the else target, gets the control block in X, where a handler reads it.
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

// X: the control block when the current exception is of the type (any type for none), else
// null.
void Match(PaSymbol* type) {
  if (type) {
    if (TaIsLargeDataModel())
      FatalGeneralError("Stm8EmitExceptionSwitch: a catch with the large data model: not built yet");
    const std::string name = TaOutput::Current().SymbolLabelName(*type);
    TaInstrFactory::LDW(X(), TaOp::Imm(16, EctValueNumberRef::MakeString(16, name, true)));
  } else {
    TaInstrFactory::CLRW(X());
  }
  SmallBitSet used;
  used.Insert(TaReg::kXL);
  used.Insert(TaReg::kXH);
  CallRoutine(kMatchRoutine, used);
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
    TaInstrFactory::TNZW(X());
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
