// A comparison's truth as a value: 1 when the condition it leaves holds, 0 when not. The
// comparison has set the flags already, and loading a register changes Z and N, so the
// condition is branched on first and each arm loads its own constant.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The result starts here; the comparison below holds no register.
void AllocateTruth(void* output, int32_t cls, int32_t preferred, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* result = regal.NewRegvar(cls, true);
  regal.AddPref(result, preferred, weight);
  TaRecord(output)->value = result;
}

bool IsRegister(const TaOp& operand, uint32_t index) { return operand == TaOp::FromRegisterIndex(index); }

// The carry is the truth of an unsigned order itself: shifted into a cleared register (CLR
// leaves C) it is the value, and subtracted from 1 it is the value of the inverse.
bool EmitFromCarry(int32_t condition, const TaOp& result) {
  const bool word = result.SizeInBits() == 16;
  const bool inA = IsRegister(result, TaReg::kA);
  const bool inXY = IsRegister(result, TaReg::kX) || IsRegister(result, TaReg::kY);
  if (condition == TaCondition::kC && (inA || inXY)) {
    if (word) {
      TaInstrFactory::CLRW(result);
      TaInstrFactory::RLCW(result);
    } else {
      TaInstrFactory::CLR(result);
      TaInstrFactory::RLC(result);
    }
    return true;
  }
  if (condition == TaCondition::kNc && inA) {
    TaInstrFactory::CLR(result);
    TaInstrFactory::SBC(result, TaOp::MakeImm(8, 0xFF));  // 0 - 0xFF - C = 1 - C
    return true;
  }
  return false;
}

void EmitTruth(const CgSelectionRecord* compare, void* output) {
  TaOp* result = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!result) FatalGeneralError("Stm8EmitTruth: a result without a register");
  TaRecord(output)->value = result;
  const int32_t condition = Stm8ConditionOf(compare ? compare->value : nullptr);
  if (EmitFromCarry(condition, *result)) return;
  const uint32_t bits = result->SizeInBits();
  EbkLabel* holds = TaAction::NewLabel();
  EbkLabel* join = TaAction::NewLabel();
  TaAction::JumpIf(condition, TaAction::JumpTarget(holds));
  TaInstrFactory::P_LDC(*result, TaOp::MakeImm(bits, 0));
  TaAction::Jump(TaAction::JumpTarget(join));
  TaAction::EmitLabel(holds);
  TaInstrFactory::P_LDC(*result, TaOp::MakeImm(bits, 1));
  TaAction::EmitLabel(join);
}

}  // namespace

void Stm8AllocateTruth8(void*, void* output) { AllocateTruth(output, 0, TaClass::kA, 1); }
void Stm8AllocateTruth16(void*, void* output) { AllocateTruth(output, TaClass::kXY, TaClass::kX, 2); }
void Stm8EmitTruth(void* input, void* output) { EmitTruth(TaChild(input, false), output); }
void Stm8EmitMaskedTruth(void* input, void* output) {
  EmitTruth(TaRecord(TaPatternChild(input, false, "Stm8EmitMaskedTruth"))->first, output);
}
