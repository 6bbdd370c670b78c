// The evaluator: passes over the dominator tree until no chain's value changes.
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <algorithm>
#include <utility>
#include <vector>

// Marks the users of what changed.
class EctEvaluator::Listener final : public EctDUChainCallback {
public:
  Listener(EctDUChainAnalyzer& chains, EctEvaluator& evaluator) : EctDUChainCallback(chains), evaluator_(evaluator) {}
  void ValueChanged(EctDUChain& chain) override {
    for (EctBlockNode* user : std::vector<EctBlockNode*>(chain.References())) evaluator_.Mark(*user);
  }
  void PhiChanged(EctPhiNode& phi) override { evaluator_.Mark(*phi.Definer()); }
  void ReferenceMoved(EctBlockNode& node, EctDUChain& from, EctDUChain& to) override {
    const EctValueNumberRef before = from.PeekValue();
    const EctValueNumberRef after = to.PeekValue();
    if (!before.IsEmpty() && !after.IsEmpty() && before->Equals(*after)) return;
    evaluator_.Mark(node);
  }
  bool dirty = false;

private:
  EctEvaluator& evaluator_;
};

EctEvaluator::EctEvaluator(EctDataFlowAnalyzer& dataFlow)
    : dataFlow_(dataFlow), listener_(std::make_unique<Listener>(*dataFlow.Chains(), *this)) {
  dataFlow_.Graph().AddCallback(this);
}

EctEvaluator::~EctEvaluator() {
  listener_.reset();
  dataFlow_.Graph().RemoveCallback(this);
}

void EctEvaluator::Mark(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data || data->EvaluationMark()) return;
  data->SetEvaluationMark(1);
  listener_->dirty = true;
}

void EctEvaluator::SetUnknown(EctDUChain& chain, uint32_t r) {
  chain.SetValue(EctValueNumberRef::MakeUnknown(dataFlow_.ResourceRules().ResourceWidth(r)));
  dataFlow_.Chains()->NotifyValueChanged(chain);
}

void EctEvaluator::MarkForEvaluation(EctBlockNode& node, bool reset) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  if (data->Memory().Made()) force_ = true;
  Mark(node);
  if (!reset) return;
  for (uint32_t r : data->DefSet())
    if (EctDUChain* chain = data->DefChain(r))
      chain->SetValue(EctValueNumberFactory::MakeTop(dataFlow_.ResourceRules().ResourceWidth(r)));
}

void EctEvaluator::AssignUnknown(EctDataFlowNode& node, bool keep) {
  for (uint32_t r : SmallBitSet(node.DefSet())) {
    EctDUChain* chain = node.DefChain(r);
    if (!chain) continue;
    const EctValueNumberRef value = chain->PeekValue();
    const uint32_t width = dataFlow_.ResourceRules().ResourceWidth(r);
    if (value.IsEmpty() || value.IsTop() || (!keep && !(value.IsUnknown() && value->Size() == width)))
      SetUnknown(*chain, r);
  }
}

void EctEvaluator::ClearValues() {
  for (EctBasicBlock* block = dataFlow_.Graph().FirstInLayout(); block; block = block->NextInLayout())
    for (EctBlockNode* node = block->First(); node; node = node->Next())
      if (EctDataFlowNode* data = node->DataFlow())
        for (uint32_t r : data->DefSet())
          if (EctDUChain* chain = data->DefChain(r)) {
            chain->SetValue(EctValueNumberRef());
            dataFlow_.Chains()->NotifyValueChanged(*chain);
          }
}

void EctEvaluator::EvaluatePhi(EctPhiNode& phi, uint32_t r, EctOutputContext& output, uint32_t width) {
  // Masking to the resource's width makes no other value.
  auto unmasked = [width](const EctValueNumberRef& value) {
    if (value->IsOperator(EctValueNumber::kAnd) && value->SecondOperand().LowMaskWidth() == int(width))
      return value->FirstOperand();
    return value;
  };
  auto same = [](const EctValueNumberRef& a, const EctValueNumberRef& b) {
    if (a.Get() == b.Get()) return true;
    return a.IsConstant() && b.IsConstant() && a->Equals(*b) && ((a->Size() == 0) != (b->Size() == 0));
  };
  const EctChainSet chains(phi.Operands().begin(), phi.Operands().end());
  // A join never goes back down: a loop whose carried value depends on whether the phi is
  // joined would otherwise flip the phi between the join and one operand every pass.
  if (const EctValueNumberRef current = phi.PeekValue();
      !current.IsEmpty() && current->IsChain() && current->Size() == width && current->Chains() == chains)
    return output.SetValue(r, current);
  std::vector<EctValueNumberRef> values;
  for (EctDUChain* operand : phi.Operands()) {
    EctValueNumberRef value = operand->PeekValue();
    if (value.IsEmpty() || value.IsTop()) continue;
    value = unmasked(value);
    if (std::none_of(values.begin(), values.end(), [&](const EctValueNumberRef& v) { return v.Get() == value.Get(); }))
      values.push_back(value);
    if (values.size() > 2) break;
  }
  if (values.size() == 1) return output.SetValue(r, values[0]);
  if (values.size() == 2) {
    const EctValueNumberRef& a = values[0];
    const EctValueNumberRef& b = values[1];
    auto masks = [width, &same](const EctValueNumberRef& x, const EctValueNumberRef& y) {
      return x->IsOperator(EctValueNumber::kAnd) && x->SecondOperand().LowMaskWidth() == int(width) &&
             same(x->FirstOperand(), y);
    };
    if (masks(a, b)) return output.SetValue(r, b);
    if (masks(b, a)) return output.SetValue(r, a);
  }
  output.SetValue(r, EctValueNumberFactory::MakeChain(width, chains));
}

void EctEvaluator::EvaluateNode(EctBlockNode& node) {
  EctDataFlowNode& data = *node.DataFlow();
  data.SetEvaluationMark(0);
  EctMemoryTracker* memory = dataFlow_.MemoryTracker();
  if (memory) memory->BeginNode(data);
  EctInputContext input(&dataFlow_, &data);
  EctOutputContext output(&dataFlow_, &data);
  EctResourceRules& rules = dataFlow_.ResourceRules();
  const uint8_t kind = node.NodeKind();
  if (kind == EctBlockNode::kPhiHolder) {
    for (uint32_t r : data.DefSet())
      if (EctPhiNode* phi = data.DefChain(r)->AsPhi())
        for (EctDUChain* operand : phi->Operands())
          if (operand->PeekValue().IsEmpty()) {
            operand->SetValue(EctValueNumberFactory::MakeTop(rules.ResourceWidth(r)));
            dataFlow_.Chains()->NotifyValueChanged(*operand);
          }
  } else if (kind != EctBlockNode::kLabel) {
    for (uint32_t r : SmallBitSet(data.UseSet()))
      if (EctDUChain* chain = data.UseChain(r); chain && (chain->PeekValue().IsEmpty() || chain->PeekValue().IsTop()))
        SetUnknown(*chain, r);
  }
  bool computed = dataFlow_.InstrRules().Apply(node, input, output);
  if (!computed) {
    if (kind == EctBlockNode::kInstruction) {
      if (memory && data.ReadsMemory()) memory->NodeReadsMemory(data);
      if (memory && data.WritesMemory()) memory->NodeWritesMemory(data);
    } else if (kind == EctBlockNode::kLabel) {
      computed = true;
    } else if (kind == EctBlockNode::kPhiHolder) {
      for (uint32_t r : SmallBitSet(data.DefSet()))
        if (EctPhiNode* phi = data.DefChain(r)->AsPhi()) EvaluatePhi(*phi, r, output, rules.ResourceWidth(r));
      computed = true;
    } else if (kind == EctBlockNode::kExit) {
      if (memory) memory->NodeReadsMemory(data);
      computed = true;
    } else {
      // The entry and unreachable nodes: what they define is unknown.
      AssignUnknown(data, true);
      if (memory) memory->NodeWritesMemory(data);
      computed = true;
    }
  }
  if (kind == EctBlockNode::kInstruction) AssignUnknown(data, computed);
  if (memory) memory->EndNode(data);
}

void EctEvaluator::Run() {
  ClearValues();
  for (EctBasicBlock* block = dataFlow_.Graph().FirstInLayout(); block; block = block->NextInLayout())
    if (EctBlockNode* holder = block->First(); holder && holder->NodeKind() == EctBlockNode::kPhiHolder)
      for (uint32_t r : holder->DefSet())
        for (EctDUChain* operand : holder->DataFlow()->DefChain(r)->AsPhi()->Operands())
          if (operand->PeekValue().IsEmpty()) {
            operand->SetValue(EctValueNumberFactory::MakeTop(dataFlow_.ResourceRules().ResourceWidth(r)));
            dataFlow_.Chains()->NotifyValueChanged(*operand);
          }
  EctFlowGraph& graph = dataFlow_.Graph();
  EctMemoryTracker* memory = dataFlow_.MemoryTracker();
  SmallBitSet left;
  for (uint32_t number = 0; number < graph.BlockSlots(); ++number)
    if (graph.Block(number)) left.Insert(number);
  if (memory) memory->BeginPass();
  for (uint32_t number : std::vector<uint32_t>(dataFlow_.FlowAnalyzer().DominatorPreorder())) {
    EctBasicBlock& block = *graph.Block(number);
    block.DataFlow()->ClearPending();
    if (memory) memory->BeginBlock(block);
    for (EctBlockNode* node = block.First(); node; node = node->Next())
      if (node->DataFlow()) EvaluateNode(*node);
    if (memory) memory->EndBlock(block);
    left.Erase(number);
  }
  for (uint32_t number : left) {
    EctBasicBlock& block = *graph.Block(number);
    block.DataFlow()->ClearPending();
    for (EctBlockNode* node = block.First(); node; node = node->Next())
      if (EctDataFlowNode* data = node->DataFlow()) AssignUnknown(*data, false);
  }
  if (memory) memory->EndPass(*this);
  Reevaluate();
}

uint32_t EctEvaluator::LoopDepth() const {
  EctFlowGraph& graph = dataFlow_.Graph();
  uint32_t deepest = 1;
  for (uint32_t number = 0; number < graph.BlockSlots(); ++number)
    if (const EctBasicBlock* block = graph.Block(number))
      if (const EctLoopInfo* loop = dataFlow_.FlowAnalyzer().InnermostLoop(*block))
        deepest = std::max(deepest, loop->Depth());
  return deepest - 1;
}

void EctEvaluator::Reevaluate() {
  passes_ = 0;
  if (!listener_->dirty && !force_) return;
  EctFlowGraph& graph = dataFlow_.Graph();
  // A bound tied to the function's size; beyond it nothing is known rather than wrong.
  const uint32_t limit = 64 + 4 * graph.BlockSlots() * std::max<uint32_t>(1, LoopDepth());
  EctMemoryTracker* memory = dataFlow_.MemoryTracker();
  while (true) {
    mostPasses_ = std::max(mostPasses_, ++passes_);
    listener_->dirty = false;
    if (memory) memory->BeginPass();
    SmallBitSet left;
    for (uint32_t number = 0; number < graph.BlockSlots(); ++number)
      if (graph.Block(number)) left.Insert(number);
    for (uint32_t number : std::vector<uint32_t>(dataFlow_.FlowAnalyzer().DominatorPreorder())) {
      left.Erase(number);
      EctBasicBlock* block = graph.Block(number);
      if (!block || (!force_ && block->DataFlow()->PendingCount() == 0)) continue;
      block->DataFlow()->ClearPending();
      bool begun = false;
      for (EctBlockNode* node = block->First(); node; node = node->Next())
        if (node->DataFlow() && node->DataFlow()->EvaluationMark()) {
          if (!begun && memory) memory->BeginBlock(*block);
          begun = true;
          EvaluateNode(*node);
        }
      if (begun && memory) memory->EndBlock(*block);
    }
    for (uint32_t number : left) {
      EctBasicBlock& block = *graph.Block(number);
      if (!force_ && block.DataFlow()->PendingCount() == 0) continue;
      block.DataFlow()->ClearPending();
      for (EctBlockNode* node = block.First(); node; node = node->Next())
        if (node->DataFlow() && node->DataFlow()->EvaluationMark()) AssignUnknown(*node->DataFlow(), false);
    }
    if (memory) memory->EndPass(*this);
    force_ = false;
    if (!listener_->dirty) break;
    if (passes_ == limit) {
      // Every value unknown: nothing can be proved redundant, so nothing wrong is removed.
      for (EctBasicBlock* block = graph.FirstInLayout(); block; block = block->NextInLayout())
        for (EctBlockNode* node = block->First(); node; node = node->Next())
          if (EctDataFlowNode* data = node->DataFlow()) {
            data->SetEvaluationMark(0);
            AssignUnknown(*data, false);
          }
      listener_->dirty = false;
      ++terminations_;
      break;
    }
  }
}

void EctEvaluator::EndUpdate() {
  if (depth_ > 1) {
    --depth_;
    return;
  }
  depth_ = 0;
  Reevaluate();
}

void EctEvaluator::NodeInserted(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  MarkForEvaluation(node, false);
  for (uint32_t r : data->DefSet())
    if (EctDUChain* chain = data->DefChain(r); chain && chain->PeekValue().IsEmpty()) {
      const uint32_t width = dataFlow_.ResourceRules().ResourceWidth(r);
      chain->SetValue(node.IsLabel() ? EctValueNumberFactory::MakeTop(width) : EctValueNumberRef::MakeUnknown(width));
      dataFlow_.Chains()->NotifyValueChanged(*chain);
    }
}

void EctEvaluator::NodeRemoved(EctBlockNode& node) {
  if (node.DataFlow() && node.DataFlow()->Memory().Made()) force_ = true;
}

void EctEvaluator::ChangesDone() {
  if (depth_ == 0) Reevaluate();
}
