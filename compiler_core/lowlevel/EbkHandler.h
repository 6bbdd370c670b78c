// The module handler of the low-level graphs: one per compilation. It owns the target's
// plug-ins, the call-frame analysis's handler and the module's graph order, makes the graph
// of each function, and, once every function has its graph, runs the module steps in their
// fixed order and writes every graph and the jump tables placed outside the code.
#pragma once

#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkGraphsJumpOptimizeHandler.h"
#include "compiler_core/lowlevel/EbkInstructionHandler.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"

#include <cstdint>
#include <memory>
#include <vector>

class BtBacktraceHandler;
class EbkGraph;
class EbkLabelNode;
class OgOutput;
class OgSegmentPart;
struct EbkFunctionGraphSetup;

class EbkHandler {
public:
  // The generic cross-call and jump-optimisation plug-ins, the call-frame stand-in and an
  // empty graph order; the target installs the rest.
  EbkHandler();
  EbkHandler(const EbkHandler&) = delete;
  EbkHandler& operator=(const EbkHandler&) = delete;
  // The graph order must be empty by then.
  virtual ~EbkHandler() noexcept(false);
  virtual void Hook(uint32_t, uint32_t, void*) {}

  // Installing deletes the plug-in installed before and makes this handler its owner.
  void InstallOptimization(std::unique_ptr<EbkOptimizationHandler> handler);
  void InstallInstructions(std::unique_ptr<EbkInstructionHandler> handler);
  void InstallCrossCall(std::unique_ptr<EbkCrossCallHandler> handler);
  void InstallJumpOptimize(std::unique_ptr<EbkGraphsJumpOptimizeHandler> handler);
  void InstallBacktrace(std::unique_ptr<BtBacktraceHandler> handler);
  void SetOutputGenerator(OgOutput* output) { output_ = output; }

  EbkOptimizationHandler* Optimization() const { return optimization_.get(); }
  EbkInstructionHandler* Instructions() const { return instructions_.get(); }
  EbkCrossCallHandler* CrossCall() const { return crossCall_.get(); }
  EbkGraphsJumpOptimizeHandler* JumpOptimize() const { return jumpOptimize_.get(); }
  BtBacktraceHandler& Backtrace() const { return *backtrace_; }
  // The connected output generator when none was set.
  OgOutput& Output() const;
  EbkGraphOrder& GraphOrder() { return order_; }
  const EbkGraphOrder& GraphOrder() const { return order_; }
  uint8_t CallFrameFlag() const { return callFrameFlag_; }
  OgSegmentPart* CurrentOutputBlock() const { return currentBlock_; }
  void SetCurrentOutputBlock(OgSegmentPart* block) { currentBlock_ = block; }
  bool ChopUpEnabled() const { return chopUp_; }
  void SetChopUpEnabled(bool enabled) { chopUp_ = enabled; }

  // A function graph owned by this handler; it becomes the current graph. The function
  // generator inserts it into the graph order, fills it and marks it done.
  EbkGraph* MakeFunctionGraph(EbkFunctionGraphSetup setup);
  // The module steps; afterwards the graph order is empty.
  void ModuleRun();
  // Splits every cross-subroutine at its first entry that nothing in it reaches by a branch or
  // a call (nor any label behind it); nothing when EBK_NO_CHOP_UP is set.
  void ChopUpModule();
  bool ChopUp(EbkGraph& graph);
  static bool CanSplitAt(const EbkGraph& graph, const EbkLabelNode& entry);
  // Keeps a graph that left the order until the teardown: other graphs' nodes may still name it.
  void Retire(EbkGraph* graph) { retired_.emplace_back(graph); }
  // Deletes every graph of the order and the retired ones, with the module's outlines.
  void Teardown();

private:
  // Every branch and call reaches its destination at its final position.
  void CheckBranchSpans() const;
  void RunGroupSteps(bool optimize);
  void NameLabels();
  void RunDebugInformation();
  void WriteGraphs();

  std::unique_ptr<EbkInstructionHandler> instructions_;
  std::unique_ptr<EbkOptimizationHandler> optimization_;
  std::unique_ptr<EbkCrossCallHandler> crossCall_;
  std::unique_ptr<EbkGraphsJumpOptimizeHandler> jumpOptimize_;
  uint8_t callFrameFlag_ = 1;
  std::unique_ptr<BtBacktraceHandler> backtrace_;
  EbkGraphOrder order_;
  std::vector<std::unique_ptr<EbkGraph>> retired_;
  OgOutput* output_ = nullptr;
  OgSegmentPart* currentBlock_ = nullptr;
  bool chopUp_ = true;
};
