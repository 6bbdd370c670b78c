// Which low-level passes run and the target's hooks around the module steps. The module
// optimisation word is one for the process; every graph copies it when it is set up and the
// target completes the copy by the function's optimisation level. The hooks answer whether
// they changed anything; the generic ones change nothing.
#pragma once

#include "compiler_core/lowlevel/EbkHandlerInterface.h"

#include <cstdint>

class EbkGraph;
class EbkNode;
struct EbkGraphGroup;

class EbkOptimizationHandler : public EbkHandlerInterface {
public:
  // Bits of the module word and of the graph option flags.
  static constexpr uint32_t kModulePasses = 0x1;
  static constexpr uint32_t kCrossCall = 0x2;
  static constexpr uint32_t kCrossJump = 0x4;
  static constexpr uint32_t kIntraCrossJump = 0x8;
  static constexpr uint32_t kHoisting = 0x10;
  static constexpr uint32_t kBranchCleanUp = 0x80;
  static constexpr uint32_t kUnreachableCode = 0x100;
  static constexpr uint32_t kLabelMerge = 0x200;
  // The inter-jump step removes jumps to the next node, and the branch sizing is its own: the
  // module driver's CalcRealJumps does not run. 0x2000 sizes once before that and keeps the
  // jumps to the next function.
  static constexpr uint32_t kInterJump = 0x1000;
  static constexpr uint32_t kInterJumpSizeFirst = 0x2000;
  static constexpr uint32_t kNoJoinFallThrough = 0x4000;
  static constexpr uint32_t kRelays = 0x8000;

  static uint32_t Flags() { return flags_; }
  static void SetFlags(uint32_t flags) { flags_ = flags; }
  static uint32_t AddFlags(uint32_t flags) { return flags_ |= flags; }
  static void ClearFlags(uint32_t flags) { flags_ &= ~flags; }
  static void MaskFlags(uint32_t flags) { flags_ &= flags; }
  static bool TestFlags(uint32_t flags) { return (flags_ & flags) != 0; }
  // The flags with the bits they imply: 0x8 or 0x80 imply 0x200 (label merge), 0x80 implies
  // 0x100 (unreachable-code removal).
  static uint32_t ImpliedFlags(uint32_t flags);

  virtual void SetModuleFlags() = 0;
  // The option flags of one graph, by its function.
  virtual void SetGraphFlags(EbkGraph& graph) = 0;
  // Whether calls are candidates of the inter-jump step's sizing.
  virtual bool TargetFlag() { return false; }
  // Whether the graph needs another sizing pass of the inter-jump step.
  virtual bool OptionalQuery(EbkGraph*) { return false; }
  // True makes the debug-information step rebuild the graph's flow and call-frame data.
  virtual bool RedoGraphForDebugInfo(EbkGraph&) { return false; }
  virtual void NodeHook(EbkNode*) {}
  // Called by the node container as it removes a node.
  virtual void NodeRemoved(EbkNode*) {}
  virtual bool BeforeLayout(EbkGraph&) { return false; }
  virtual bool AfterLayout(EbkGraph&) { return false; }
  virtual bool BeforeJumpSizing(EbkGraph&) { return false; }
  virtual bool AfterJumpSizing(EbkGraph&) { return false; }
  virtual bool BeforeUnreachable(EbkGraph&) { return false; }
  virtual bool AfterUnreachable(EbkGraph&) { return false; }
  virtual bool BeforeGroupStep(EbkGraphGroup&) { return false; }
  virtual bool AfterGroupStep(EbkGraphGroup&) { return false; }
  virtual bool BeforeModuleSteps() { return false; }
  virtual bool AfterModuleSteps() { return false; }
  virtual bool BeforeOutput() { return false; }
  virtual bool AfterOutput() { return false; }
  virtual uint32_t FilterFirst(uint32_t a, uint32_t) { return a; }
  virtual uint32_t FilterSecond(uint32_t a, uint32_t) { return a; }
  virtual uint32_t FilterThird(uint32_t a, uint32_t) { return a; }

private:
  static inline uint32_t flags_ = 0;
};
