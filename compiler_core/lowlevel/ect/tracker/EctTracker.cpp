// The tracker: construction over a code graph, the complexity and the passes and queries it
// offers to the optimisation loop.
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphBuilder.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <algorithm>
#include <vector>

namespace {

bool& NoMemoryTrackingFlag() {
  static bool on = false;
  return on;
}

}  // namespace

void EctTracker::SetNoMemoryTracking(bool on) { NoMemoryTrackingFlag() = on; }

bool EctTracker::NoMemoryTracking() { return NoMemoryTrackingFlag(); }

int32_t EctTracker::RequestedComplexity(int32_t current, int32_t level, bool raise) {
  if (level == 5 && NoMemoryTracking()) level = 4;
  return raise ? std::max(current, level) : level;
}

EctTracker::EctTracker(EbkGraph& graph, EctHandler& handler) : graph_(graph), handler_(handler) {
  flowRules_.reset(handler_.CreateFlowRules(graph_));
  resourceRules_.reset(handler_.CreateResourceRules(graph_));
  memoryRules_.reset(handler_.CreateMemoryRules(graph_));
  instrRules_.reset(handler_.CreateInstrRules(graph_));
  flowGraph_ = EctFlowGraphBuilder::Build(graph_, *flowRules_);
  SetComplexity(1);
}

EctTracker::~EctTracker() {
  dataFlow_.reset();
  flowGraph_.reset();
  memoryRules_.reset();
  instrRules_.reset();
  resourceRules_.reset();
  flowRules_.reset();
}

void EctTracker::SetComplexity(int32_t level) {
  level = RequestedComplexity(complexity_, level, false);
  if (!analyzer_) {
    analyzer_ = &flowGraph_->CreateAnalyzer();
    analyzer_->Initialize();
  }
  // Above what is built the tracker stays at what it has.
  level = std::min(level, kBuiltComplexity);
  if (level <= 1) {
    dataFlow_.reset();
  } else {
    if (!dataFlow_) MakeDataFlow();
    dataFlow_->SetLevel(level);
  }
  complexity_ = level;
  RenewStaleChains();
}

void EctTracker::RenewStaleChains() {
  if (!dataFlow_ || !dataFlow_->Chains() || !dataFlow_->Chains()->Stale()) return;
  const int32_t level = dataFlow_->Level();
  dataFlow_.reset();
  MakeDataFlow();
  dataFlow_->SetLevel(level);
}

void EctTracker::MakeDataFlow() {
  dataFlow_ =
      std::make_unique<EctDataFlowAnalyzer>(*flowGraph_, *analyzer_, *resourceRules_, *memoryRules_, *instrRules_);
}

void EctTracker::RaiseComplexity(int32_t level) {
  level = RequestedComplexity(complexity_, level, true);
  if (complexity_ < level) SetComplexity(level);
}

bool EctTracker::RemoveUnreachableBlocks() {
  if (analyzer_->UnreachableSet().Empty()) return false;
  BeginUpdate();
  const bool removed = analyzer_->RemoveUnreachableBlocks();
  EndUpdate();
  return removed;
}

bool EctTracker::RemoveRedundantCode() {
  if (complexity_ < 3) MsConsole::Instance().InternalError("EctTracker::RemoveRedundantCode", "Too low ect complexity");
  RenewStaleChains();
  bool removed = false;
  for (bool swept = true; swept;) {
    swept = false;
    // Every removal is evaluated before the next question: a later answer may rest on it.
    for (EctBasicBlock* block : std::vector<EctBasicBlock*>(flowGraph_->BackwardOrder())) {
      for (EctBlockNode* node = block->Last(); node;) {
        EctBlockNode* previous = node->Prev();
        if (EctDataFlowNode* data = node->DataFlow(); data && EctContextPair(*dataFlow_, *data).IsRedundant()) {
          block->Remove(node);
          swept = true;
        }
        node = previous;
      }
    }
    removed = removed || swept;
  }
  return removed;
}

void EctTracker::BeginUpdate() {
  if (EctEvaluator* evaluator = dataFlow_ ? dataFlow_->Evaluator() : nullptr) evaluator->BeginUpdate();
}

void EctTracker::EndUpdate() {
  if (EctEvaluator* evaluator = dataFlow_ ? dataFlow_->Evaluator() : nullptr) evaluator->EndUpdate();
}

bool EctTracker::RemoveDeadCode() {
  RenewStaleChains();
  return dataFlow_ && dataFlow_->RemoveDeadCode();
}

const EctLoopInfo& EctTracker::LoopRoot() { return analyzer_->LoopRoot(); }

const EctLoopInfo* EctTracker::InnermostLoop(const EctBasicBlock& block) { return analyzer_->InnermostLoop(block); }

bool EctTracker::SameLoop(const EctBasicBlock& a, const EctBasicBlock& b) {
  const EctLoopInfo* first = InnermostLoop(a);
  return first && first == InnermostLoop(b);
}

bool EctTracker::Dominates(const EctBasicBlock& a, const EctBasicBlock& b) { return analyzer_->Dominates(a, b); }

bool EctTracker::Precedes(const EctBlockNode& p, const EctBlockNode& q) {
  if (p.Block() == q.Block()) return p.Position() < q.Position();
  return Dominates(*p.Block(), *q.Block());
}

bool EctTracker::IsUnreachable(const EctBasicBlock& block) const { return analyzer_->IsUnreachable(block); }

void EctTracker::RemoveNode(EctBlockNode& node) { node.Block()->Remove(&node); }

bool EctTracker::FindConditionalShape(const EctBasicBlock& block, EctBasicBlock*& p, EctBasicBlock*& q) const {
  p = q = nullptr;
  const EctFlowGraph& graph = *flowGraph_;
  const SmallBitSet& successors = graph.Successors(block);
  if (successors.Count() != 2 || !graph.FallsThrough(block)) return false;
  EctBasicBlock* first = graph.Block(successors.NextAtOrAfter(0));
  EctBasicBlock* second = graph.Block(successors.NextAtOrAfter(first->Number() + 1));
  if (second == block.NextInLayout()) std::swap(first, second);
  auto single = [&graph](const EctBasicBlock& arm) {
    return graph.Predecessors(arm).Count() == 1 && graph.Successors(arm).Count() == 1;
  };
  const EctBasicBlock* separateExit = graph.HasSeparateExit() ? graph.Exit() : nullptr;
  if (single(*first)) {
    const uint32_t join = graph.Successors(*first).NextAtOrAfter(0);
    if (join == second->Number()) {
      if (second == separateExit) return false;
      p = first;
      return true;
    }
    if (single(*second) && graph.Successors(*second).NextAtOrAfter(0) == join && graph.Block(join) != separateExit) {
      p = first;
      q = second;
      return true;
    }
  }
  return false;
}
