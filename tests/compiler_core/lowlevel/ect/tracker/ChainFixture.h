// T8 functions at complexity 3 for the tests of the chains and dead code: nodes found by their
// instruction's text, the chains they read and define, and the resources by name.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDeadCode.h"
#include "tests/compiler_core/lowlevel/ect/tracker/TrackerFixture.h"
#include "tools/llscript/t8/T8Instr.h"

#include <gmock/gmock.h>

// A T8 instruction from its text (no labels), for the tests' edits.
inline EbkInstruction* T8Parse(const std::string& text) {
  std::string error;
  T8Instr* made = T8Instr::Parse(
      text, [](const std::string&) { return nullptr; }, error);
  EXPECT_NE(made, nullptr) << error;
  return made;
}

class ChainFixture : public TrackerFixture {
protected:
  static constexpr uint32_t kA = T8EctHandler::kA, kZ = T8EctHandler::kZ, kSP = T8EctHandler::kSP,
                            kB0 = T8EctHandler::kB0, kCount = T8EctHandler::kConcrete;

  EctTracker& Chains(const std::vector<std::string>& lines, int32_t level = 3) {
    EctTracker& tracker = Track(Function(lines));
    tracker.SetComplexity(level);
    return tracker;
  }
  EctDUChainAnalyzer& Analyzer() { return *tracker_->DataFlow()->Chains(); }

  // The nth node (from 0) whose instruction reads as the text.
  EctBlockNode& Node(const std::string& text, int nth = 0) {
    for (EctBasicBlock* block = tracker_->FlowGraph().FirstInLayout(); block; block = block->NextInLayout())
      for (EctBlockNode* node = block->First(); node; node = node->Next())
        if (node->Instruction() && Line(*node->Instruction()) == text && nth-- == 0) return *node;
    ADD_FAILURE() << "no node " << text;
    return *tracker_->FlowGraph().Entry()->First();
  }
  EctBasicBlock& Block(const std::string& label) { return *tracker_->FlowGraph().LabelBlock(Named(label)); }
  static EctDUChain* Use(const EctBlockNode& node, uint32_t r) { return node.DataFlow()->UseChain(r); }
  static EctDUChain* Def(const EctBlockNode& node, uint32_t r) { return node.DataFlow()->DefChain(r); }

  // The instructions of the function in order, the way Picture writes them.
  std::string Instructions() const {
    std::string text;
    for (const EctBasicBlock* block = tracker_->FlowGraph().FirstInLayout(); block; block = block->NextInLayout())
      for (const EctBlockNode* node = block->First(); node; node = node->Next())
        if (node->IsInstruction()) text += (text.empty() ? "" : "; ") + Line(*node->Instruction());
    return text;
  }
};
