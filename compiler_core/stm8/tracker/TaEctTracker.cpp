// The STM8 tracker passes over one graph.
#include "compiler_core/stm8/tracker/TaEctTracker.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"
#include "compiler_core/stm8/data/TtSetup.h"
#include "compiler_core/stm8/passes/TaPassSchedule.h"
#include "compiler_core/stm8/tracker/TEctHandler.h"
#include "compiler_core/stm8/tracker/TaPeephole.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <memory>

namespace {

// Code entered other than through the graph's flows (a label others may name, a call into
// the graph itself, a landing the unwinder enters after a call) would look unreachable to
// the tracker: such a graph is left alone.
bool EnteredFromOutsideTheFlow(const EbkGraph& graph) {
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    if (const EbkLabelNode* label = node->AsLabelNode()) {
      if (label->Label() && (label->Label()->Flags() & EbkLabel::kKept)) return true;
      continue;
    }
    const EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->Instruction()->IsCall()) continue;
    if (code->Instruction()->HasExceptionDestination()) return true;
    const EbkLabel* callee = code->Instruction()->Destination();
    if (callee && callee->Node() && callee->Node()->Container() == &graph) return true;
  }
  return false;
}

// A graph whose code runs on into the next graph (or that holds none) has no end the
// tracker could join its returns to.
bool RunsIntoTheNextGraph(const EbkGraph& graph, const EctFlowRules& rules) {
  if (graph.FallsIntoNext()) return true;
  for (const EbkNode* node = graph.Last(); node; node = node->Previous()) {
    if (node->AsLabelNode()) return true;
    if (node->AsSwitchNode() || node->AsExceptionSwitchNode()) return false;
    if (node->AsCodeNode()) return rules.FallsThrough(*node) && !rules.MayExitFunction(*node);
  }
  return true;
}

class EctTrackerPasses final : public TaTrackerPasses {
public:
  void Begin(EbkGraph& graph) override {
    graph_ = &graph;
    if (EnteredFromOutsideTheFlow(graph)) {
      Skip("skipped EctTracker: code entered from outside the flow");
      return;
    }
    if (RunsIntoTheNextGraph(graph, *std::unique_ptr<EctFlowRules>(handler_.CreateFlowRules(graph)))) {
      Skip("skipped EctTracker: the code runs into the next graph");
      return;
    }
    EctTracker::SetNoMemoryTracking(TtSetup::MemoryTrackingSwitch().off);
    tracker_ = std::make_unique<EctTracker>(graph, handler_);
    optimize_ = std::make_unique<TEctFlowOptimize>(*tracker_);
  }

  void End() override {
    EbkGraph* graph = graph_;
    const bool changed = changed_;
    Abandon();
    if (changed) graph->BuildFlow(true);
  }

  void Abandon() override {
    optimize_.reset();
    tracker_.reset();
    changed_ = false;
    graph_ = nullptr;
  }

  void SetLevel(int32_t level) override {
    if (tracker_) tracker_->SetComplexity(level);
  }
  void RaiseLevel(int32_t level) override {
    if (tracker_) tracker_->RaiseComplexity(level);
  }
  // Each pass shows in the phase trace, which counts how often it ran.
  bool FlowSimplification() override {
    return Pass("STM8 Tracker Flow Simplification", [this] { return tracker_->RemoveUnreachableBlocks(); });
  }
  bool FlowOptimize() override {
    return Pass("STM8 Tracker Flow Optimization", [this] { return optimize_->Run(EctFlowOptimize::kAll); });
  }
  bool DeadCode() override {
    return Pass("STM8 Tracker Dead Code", [this] { return tracker_->RemoveDeadCode(); });
  }
  bool PeepholeLight() override {
    return Pass("STM8 Peephole Light", [this] { return TaPeephole::Light(*tracker_); });
  }
  bool RedundantCode() override {
    return Pass("STM8 Tracker Redundant Code", [this] { return tracker_->RemoveRedundantCode(); });
  }
  bool PeepholeHeavy() override {
    return Pass("STM8 Peephole Heavy", [this] { return TaPeephole::Heavy(*tracker_); });
  }

private:
  template <typename Run>
  bool Pass(const char* name, Run run) {
    if (!tracker_) return false;
    GePhaseTimer timer(name);
    const bool changed = run();
    changed_ = changed_ || changed;
    return changed;
  }
  static bool Skip(const char* line) {
    GePhaseTimer trace(line);
    return false;
  }

  TEctHandler handler_;
  EbkGraph* graph_ = nullptr;
  std::unique_ptr<EctTracker> tracker_;
  std::unique_ptr<TEctFlowOptimize> optimize_;
  bool changed_ = false;
};

}  // namespace

TaTrackerPasses& TaRunTracker() {
  static EctTrackerPasses passes;
  return passes;
}
