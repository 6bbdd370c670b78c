// The module steps of the low-level graphs, in their fixed order: the chop-up of
// cross-subroutines, call-frame annotation, the module-level joining and filling, per group the
// inter-jump step, fall-through joining, unreachable code, branch sizing and the final layout
// with real padding; symbols for kept labels and jump tables; the debug-information step; then
// every graph and the jump tables placed outside the code are written, and the graphs go.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkBacktraceReturnPoints.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkModuleDebugInfo.h"
#include "compiler_core/lowlevel/EbkSkippedPasses.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>
#include <climits>

namespace {

using Flags = EbkOptimizationHandler;

std::string LabelText(const EbkLabel& label) {
  return label.Symbol() ? label.Symbol()->Name() : "?L" + std::to_string(label.Number());
}

[[noreturn]] void OutOfRange(const EbkGraph& graph, const EbkLabel& label) {
  MsConsole::Instance().InternalError("EbkHandler::ModuleRun",
                                      "branch out of range in " + graph.Name() + " to " + LabelText(label));
  __builtin_unreachable();
}

}  // namespace

void EbkHandler::ModuleRun() {
  if (!instructions_) MsConsole::Instance().InternalError("EbkHandler::ModuleRun", "no instruction handler");
  const bool optimize = Flags::TestFlags(Flags::kModulePasses);
  // The pieces the chop-up splits off are annotated with the rest; its verification does
  // nothing, with or without EBK_VERIFY_CHOP_UP.
  if (optimize && chopUp_) ChopUpModule();
  for (EbkGraph* graph : order_.DistinctGraphs()) backtrace_->AnnotateGraph(*graph);
  if (optimize) {
    Flags::ClearFlags(Flags::kModulePasses);
    if (!Flags::TestFlags(Flags::kNoJoinFallThrough)) crossCall_->JoinAllFallThrough();
    crossCall_->FillAllEmptyGraphs();
  }
  if (optimization_) optimization_->BeforeModuleSteps();
  RunGroupSteps(optimize);
  NameLabels();
  if (optimization_) optimization_->AfterModuleSteps();
  RunDebugInformation();
  WriteGraphs();
  Teardown();
}

void EbkHandler::RunGroupSteps(bool optimize) {
  EbkOptimizationHandler* hooks = optimization_.get();
  for (const auto& owned : order_.GroupList()) {
    EbkGraphGroup& group = *owned;
    if (optimize) {
      if (hooks) hooks->BeforeGroupStep(group);
      EbkSkip(EbkSkippedPass::kCrossCallGroupAnalysis);
      jumpOptimize_->InterJump(group);
      if (hooks) hooks->AfterGroupStep(group);
      crossCall_->DropDeadGraphPieces(group);
      crossCall_->JoinFallThrough(group);
    }
    for (EbkGraph* graph : group.layout) {
      if (hooks) hooks->BeforeUnreachable(*graph);
      crossCall_->RemoveUnreachableCode(*graph, true);
      if (hooks) hooks->AfterUnreachable(*graph);
    }
    if (optimize && !Flags::TestFlags(Flags::kInterJump))
      for (EbkGraph* graph : group.layout) {
        if (hooks) hooks->BeforeJumpSizing(*graph);
        crossCall_->CalcRealJumps(*graph);
        if (hooks) hooks->AfterJumpSizing(*graph);
      }
    int32_t end = 0;
    for (EbkGraph* graph : group.layout) {
      graph->BuildFlow(true);
      if (hooks) hooks->BeforeLayout(*graph);
      end = graph->EndPosition(end);
      graph->RemovePaddings(*instructions_);
      if (hooks) hooks->AfterLayout(*graph);
    }
  }
}

void EbkHandler::NameLabels() {
  for (EbkGraph* graph : order_.AllGraphs()) {
    EbkGraph::SetCurrentGraph(graph);
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      if (EbkLabelNode* label = node->AsLabelNode()) {
        if (graph->Kind() != EbkGraph::kFunction && (label->Label()->Flags() & EbkLabel::kKept))
          label->Label()->EnsureSymbol(graph->Name(), Output());
      } else if (EbkSwitchNode* table = node->AsSwitchNode()) {
        if (EbkLabel* tableLabel = table->Table() ? table->Table()->Label() : nullptr) {
          tableLabel->MarkJumpTable();
          tableLabel->LabelName(graph);
        }
      }
    }
    EbkGraph::SetCurrentGraph(nullptr);
  }
}

// Without debug information there are no sync points for the debug step to keep right.
void EbkHandler::RunDebugInformation() {
  GePhaseTimer timer("Module Lowlevel Debuginfo");
  if (Output().Settings().debugInfo) ModuleDebugInfo(order_);
  for (EbkGraph* graph : order_.AllGraphs()) {
    if (!optimization_ || !optimization_->RedoGraphForDebugInfo(*graph)) continue;
    graph->ClearCaches();
    graph->BuildFlow(true);
    backtrace_->AnnotateGraph(*graph);
  }
  backtrace_->FinishModule();
  for (const auto& group : order_.GroupList()) ResolveBacktraceReturnPoints(group->layout);
}

void EbkHandler::CheckBranchSpans() const {
  for (EbkGraph* graph : order_.AllGraphs())
    for (EbkGraph* linked : graph->GraphLinks())
      if (!order_.Contains(linked))
        MsConsole::Instance().InternalError("EbkHandler::ModuleRun",
                                            graph->Name() + " links a graph no longer in the module order");
  for (const auto& group : order_.GroupList()) {
    int32_t end = 0;
    for (EbkGraph* graph : group->layout) {
      graph->BuildFlow(true);
      end = graph->EndPosition(end);
    }
    auto inGroup = [&](const EbkGraph* graph) {
      return std::find(group->layout.begin(), group->layout.end(), graph) != group->layout.end();
    };
    for (EbkGraph* graph : group->layout)
      for (EbkNode* node = graph->First(); node; node = node->Next()) {
        const EbkCodeNode* code = node->AsCodeNode();
        if (!code || (!code->Instruction()->IsBranch() && !code->Instruction()->IsCall())) continue;
        const EbkInstruction& instruction = *code->Instruction();
        const EbkLabel* label = instruction.Destination();
        if (!label) continue;
        const EbkGraph* target = label->EntryOf();
        if (label->Node()) target = label->Node()->Container() ? label->Node()->Container()->AsGraph() : nullptr;
        if (target && inGroup(target)) {
          const int32_t distance = label->Node() ? code->DistanceTo(*label->Node()).distance
                                                 : code->DistanceToPosition(target->StartPosition()).distance;
          if (instruction.IsOutOfRange(distance, code->Size())) OutOfRange(*graph, *label);
        } else if (instruction.IsOutOfRange(INT32_MAX / 2, code->Size()) ||
                   instruction.IsOutOfRange(INT32_MIN / 2, code->Size())) {
          // Outside the group nothing fixes the distance: the span must reach everywhere.
          OutOfRange(*graph, *label);
        }
      }
  }
}

void EbkHandler::WriteGraphs() {
  GePhaseTimer timer("Module Lowlevel Output");
  CheckBranchSpans();
  if (optimization_) optimization_->BeforeOutput();
  std::vector<EbkSwitchNode*> afterGraph, groupEnd;
  for (const auto& group : order_.GroupList()) {
    for (EbkGraph* graph : group->layout) {
      const bool wasFalling = graph->FallsIntoNext();
      EbkGraph::SetCurrentGraph(graph);
      for (EbkNode* node = graph->First(); node; node = node->Next()) {
        EbkSwitchNode* table = node->AsSwitchNode();
        if (!table || !table->Table() || !table->Table()->IsOutside()) continue;
        if (table->Table()->KeepsWithGroup()) {
          afterGraph.push_back(table);
          graph->SetFallsIntoNext(true);
        } else {
          groupEnd.push_back(table);
        }
      }
      graph->GenerateCode(*this);
      EbkGraph::SetCurrentGraph(nullptr);
      if (!wasFalling && !afterGraph.empty()) {
        EmitOutsideTables(*this, true, afterGraph);
        afterGraph.clear();
      }
    }
    EmitOutsideTables(*this, false, groupEnd);
    groupEnd.clear();
  }
  if (optimization_) optimization_->AfterOutput();
}
