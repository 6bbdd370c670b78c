// The STM8 answers of the low-level graph's instruction and optimisation plug-ins: jumps,
// padding, the filler of an empty graph, the switch tables written after the code, the
// comments and the start of a function's block; the module's pass word and each graph's
// by its function's optimisation level and goal.
#pragma once

#include "compiler_core/lowlevel/EbkInstructionHandler.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"

#include <cstdint>

class TEbkInstructionHandler final : public EbkInstructionHandler {
public:
  // JP to the label, JPF in the far code model.
  EbkInstruction* MakeUncondJump(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label) override;
  // The table of the generator that made the switch, with the labels the node names now.
  void GenerateSwitch(OgSegmentPart& out, EbkSwitchNode& node) override;
  // The instruction; after a call an exception may pass, the return address's label and the
  // call's record for the unwinder in a part of its own, which the function's block takes in.
  void GenerateNode(OgSegmentPart& out, EbkCodeNode& node) override;
  // ";\t\t" and the text, as a listing line.
  void GenerateComment(OgSegmentPart& out, EbkCommentNode& node) override;
  // "DS8\t<n>\t; Padding".
  void CreatePadding(EbkGraph* graph, uint32_t bytes) override;
  // A NOP.
  void FillEmptyGraph(EbkGraph& graph) override;
  // The block in code mode.
  OgSegmentPart* BeginSegment(EbkGraph* graph, const BeSegment& segment, uint16_t alignment, bool primary,
                              int32_t partType, int32_t segmentFlag, int32_t weakness) override;
  // The generic function data, then the start-up names and labels the function refers to.
  void BeginFunction(OgSegmentPart& out, EbkGraph& graph) override;
};

class TEbkOptimizationHandler final : public EbkOptimizationHandler {
public:
  static constexpr uint32_t kModuleFlags = 0x139F;
  // The graph word of a function at level 0-3 with goal 0-2, with or without cross-call.
  static uint32_t GraphFlags(int32_t level, int32_t goal, bool crossCall);

  void SetModuleFlags() override { SetFlags(kModuleFlags); }
  void SetGraphFlags(EbkGraph& graph) override;
};
