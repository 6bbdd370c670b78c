// T8's tracker rules.
#include "tools/llscript/t8/T8Ect.h"

#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"

namespace {

class T8InstrRules final : public EctInstrRules {
public:
  // Branches and calls stay wherever their results are not read.
  bool HasSideEffect(const EctBlockNode& node) const override {
    const EbkInstruction* instruction = node.Instruction();
    if (!instruction) return DefaultHasSideEffect(&node);
    return instruction->IsBranch() || instruction->IsCall() || instruction->HasSideEffect();
  }
};

class T8MemoryRules final : public EctMemoryRules {
public:
  void RegisterSpaces() override { AddSpace(0, 0, 16); }
};

}  // namespace

EctFlowRules* T8EctHandler::CreateFlowRules(EbkGraph&) { return new EctInstructionFlowRules(); }

EctResourceRules* T8EctHandler::CreateResourceRules(EbkGraph&) {
  auto* rules = new EctResourceRules(kConcrete, 8);
  rules->SetWidth(kSP, 16);
  for (uint32_t flag = kC; flag <= kV; ++flag) rules->SetWidth(flag, 1);
  rules->AddAlias(kX, kXH, kXL);
  rules->AddAlias(kY, kYH, kYL);
  rules->AddAlias(kCC, {int32_t(kC), int32_t(kZ), int32_t(kN), int32_t(kI0), int32_t(kH), int32_t(kI1), -1, int32_t(kV)});
  for (uint32_t word = 0; word < 4; ++word) rules->AddAlias(kW0 + word, kB0 + 2 * word, kB0 + 2 * word + 1);
  return rules;
}

EctMemoryRules* T8EctHandler::CreateMemoryRules(EbkGraph&) { return new T8MemoryRules(); }

EctInstrRules* T8EctHandler::CreateInstrRules(EbkGraph&) { return new T8InstrRules(); }

bool T8EctFlowOptimize::CanInvertBranch(const EctBlockNode& node) const {
  const EbkInstruction* instruction = node.Instruction();
  return instruction && instruction->IsConditionalBranch();
}
