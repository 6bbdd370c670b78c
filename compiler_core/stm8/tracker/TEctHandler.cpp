// The STM8 tracker rules.
#include "compiler_core/stm8/tracker/TEctHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

const TaInstr* StmOf(const EbkCodeNode& node) { return static_cast<const TaInstr*>(node.Instruction()); }

class TEctFlowRules final : public EctInstructionFlowRules {
protected:
  bool InstructionFallsThrough(const EbkCodeNode& node) const override { return StmOf(node)->DoFallsThrough(); }
  bool InstructionMayReturn(const EbkCodeNode& node) const override { return StmOf(node)->MayExitFunction(); }
  uint32_t InstructionFlowCount(const EbkCodeNode& node) const override {
    return uint32_t(StmOf(node)->BranchFlowCount());
  }
  EbkLabel* InstructionFlow(const EbkCodeNode& node, uint32_t index) const override {
    return StmOf(node)->GetFlow(int32_t(index));
  }
  // JP and JPF have no opposite condition.
  EbkInstruction* Inverted(const EbkCodeNode& node) const override {
    const TaInstr& instruction = *StmOf(node);
    return instruction.IsConditionalBranch() ? instruction.DoInvertCondition() : nullptr;
  }
};

class TEctResourceRules final : public EctResourceRules {
public:
  TEctResourceRules() : EctResourceRules(TEctResources::kConcrete, 8) {
    using namespace TEctResources;
    SetWidth(kSP, 16);
    for (uint32_t flag = kC; flag <= kV; ++flag) SetWidth(flag, 1);
    // C, Z, N, I0, H, I1, one unused bit, V from bit 0 up.
    AddAlias(kCC, std::vector<int32_t>{6, 7, 8, 9, 10, 11, -1, 12});
    // The pairs and the wider work registers as the register table composes them.
#define TA_REGISTER(number, name, libfun, width, kind, high, low, regal, cg) \
  if ((kind & 2) && high != 48) AddAlias(number, high, low);
#include "compiler_core/stm8/model/TaRegisterTable.def"
  }
};

class TEctMemoryRules final : public EctMemoryRules {
public:
  // The most significant byte at the lowest address; 24-bit addresses.
  void RegisterSpaces() override { AddSpace(0, 0, 24); }
  // A 16-bit pointer made from a known place is that place: the mask only says the
  // address fits in 16 bits, which a location or base address already does.
  void NormalizeAddress(uint32_t, EctValueNumberRef& address) const override {
    if (!address.IsOperator(EctValueNumber::kAnd) || !address.SecondOperand().IsConstant()) return;
    if (address.SecondOperand().GetValue64(64, false) != 0xFFFF) return;
    const EctValueNumberRef place = address.FirstOperand();
    if (place.IsLocation() || place.IsBaseAddress()) address = place;
  }
};

class TEctInstrRules final : public EctInstrRules {
public:
  explicit TEctInstrRules(const TEbkFunctionInfo* info) : info_(info) {}

  bool HasSideEffect(const EctBlockNode& node) const override {
    const EbkCodeNode* code = node.CodeNode();
    if (!code) return DefaultHasSideEffect(&node);
    const TaInstr& instruction = *StmOf(*code);
    const std::vector<EbkAttachedSet>* sets = code->AttachedSets();
    bool attached = false;
    if (sets)
      for (const EbkAttachedSet& set : *sets) attached = attached || !set.IsEmpty();
    return instruction.HasTargetSideEffect() || instruction.IsBranch() || attached;
  }
  bool UseDef(const EctBlockNode& node, SmallBitSet& uses, SmallBitSet& defs) const override {
    // The caller reads the result and every register a call must leave as it was.
    if (node.NodeKind() == EctBlockNode::kExit && info_) {
      uses.UnionWith(info_->ExitRegisters());
      return true;
    }
    const EbkCodeNode* code = node.CodeNode();
    return code && StmOf(*code)->UseDef(uses, defs);
  }
  bool ReadsMemory(const EctBlockNode& node) const override {
    const EbkCodeNode* code = node.CodeNode();
    return code ? StmOf(*code)->ReadsMemory() : DefaultReadsMemory(node);
  }
  bool WritesMemory(const EctBlockNode& node) const override {
    const EbkCodeNode* code = node.CodeNode();
    return code ? StmOf(*code)->WritesMemory() : DefaultWritesMemory(node);
  }
  bool Apply(EctBlockNode& node, EctInputContext& input, EctOutputContext& output) const override {
    if (node.NodeKind() == EctBlockNode::kEntry) {
      // SP is where the stack stands at the call; the tracker makes everything else unknown.
      if (info_ && !info_->StackEntry().IsEmpty()) output.SetValue(TaReg::kSP, info_->StackEntry());
      return false;
    }
    const EbkCodeNode* code = node.CodeNode();
    return code && StmOf(*code)->Apply(input, output);
  }

private:
  const TEbkFunctionInfo* info_;
};

}  // namespace

EctFlowRules* TEctHandler::CreateFlowRules(EbkGraph&) { return new TEctFlowRules(); }

EctResourceRules* TEctHandler::CreateResourceRules(EbkGraph&) { return new TEctResourceRules(); }

EctMemoryRules* TEctHandler::CreateMemoryRules(EbkGraph&) { return new TEctMemoryRules(); }

EctInstrRules* TEctHandler::CreateInstrRules(EbkGraph& graph) {
  return new TEctInstrRules(dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData()));
}

bool TEctFlowOptimize::CanInvertBranch(const EctBlockNode& node) const {
  const auto* instruction = static_cast<const TaInstr*>(node.Instruction());
  return node.IsInstruction() && instruction &&
         (instruction->HasOpcode(kJp) || instruction->HasOpcode(kJpf) || instruction->HasOpcode(kJrcc));
}
