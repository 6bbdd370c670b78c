// How the target makes jumps and padding and writes the nodes of a graph into its output
// block: instructions, labels, jump tables, comments, the block itself and the function data
// at its start. The generic answers write through the output generator's segment parts.
#pragma once

#include "compiler_core/lowlevel/EbkHandlerInterface.h"

#include <cstdint>

class BeSegment;
class EbkCodeNode;
class EbkCommentNode;
class EbkExceptionSwitchNode;
class EbkGraph;
class EbkInstruction;
class EbkLabel;
class EbkLabelNode;
class EbkNode;
class EbkSwitchNode;
class OgSegmentPart;

class EbkInstructionHandler : public EbkHandlerInterface {
public:
  // `jump` is the closing jump a cross-jump match skipped, or null.
  virtual EbkInstruction* MakeJump(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label, EbkInstruction* jump);
  virtual EbkInstruction* MakeUncondJump(EbkGraph* graph, EbkGraph* labelGraph, EbkLabel* label);
  virtual void GenerateSwitch(OgSegmentPart& out, EbkSwitchNode& node) = 0;
  // Called for every exception-switch node once its position is checked.
  virtual void InstructionHook(OgSegmentPart&, EbkExceptionSwitchNode&) {}
  virtual void GenerateNode(OgSegmentPart& out, EbkCodeNode& node);
  // A comment goes to the list file, never into the code.
  virtual void GenerateComment(OgSegmentPart& out, EbkCommentNode& node);
  virtual void GenerateLabel(OgSegmentPart& out, EbkLabelNode& node);
  virtual void GenerateSwitchLabel(OgSegmentPart& out, EbkSwitchNode& node);
  virtual void GenerateInlineSwitchLabel(OgSegmentPart& out, EbkSwitchNode& node);
  // Called while the graph is patched in front of `node`, which the padding replaces.
  virtual void MakePadding(EbkGraph* graph, uint32_t bytes, EbkNode* node);
  virtual void CreatePadding(EbkGraph* graph, uint32_t bytes);
  // Called for a graph without code nodes, while it is patched at its start.
  virtual void FillEmptyGraph(EbkGraph& graph) = 0;
  // Opens the graph's output block; weakness as the output generator's segment parts take it.
  virtual OgSegmentPart* BeginSegment(EbkGraph* graph, const BeSegment& segment, uint16_t alignment, bool primary,
                                      int32_t partType, int32_t segmentFlag, int32_t weakness);
  // Hands the two values to the block's writable and executable marks.
  virtual void SetTwo(OgSegmentPart& out, EbkGraph* graph, uint32_t a, uint32_t b);
  // The function's data at the start of its block.
  virtual void BeginFunction(OgSegmentPart& out, EbkGraph& graph);
  // One instruction standing for both, or null when the target has none.
  virtual EbkInstruction* InstructionQuery(const EbkInstruction&, const EbkInstruction&) { return nullptr; }
};
