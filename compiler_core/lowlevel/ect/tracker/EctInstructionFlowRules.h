// Flow rules over the code graph's generic instruction interface: a jump through a case
// table goes where the table's entries go, a jump out of the graph or a call that does not
// come back leaves the function, a direct branch has one flow. A target refines the
// questions about its own instructions.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

class EbkCodeNode;

class EctInstructionFlowRules : public EctFlowRules {
public:
  bool FallsThrough(const EbkNode& node) const override;
  uint32_t FlowCount(const EbkNode& node) const override;
  EbkLabel* GetFlow(const EbkNode& node, uint32_t index) const override;
  EbkInstruction* ReplaceBranch(EbkNode& node, EbkLabel* old, EbkLabel* replacement, bool invert) override;
  bool MayReturn(const EbkNode& node) const override;

protected:
  // The instruction's own answers; the node leaves the graph by none of its flags and has no
  // case table after it.
  virtual bool InstructionFallsThrough(const EbkCodeNode& node) const;
  virtual bool InstructionMayReturn(const EbkCodeNode& node) const;
  virtual uint32_t InstructionFlowCount(const EbkCodeNode& node) const;
  virtual EbkLabel* InstructionFlow(const EbkCodeNode& node, uint32_t index) const;
  // A copy on the opposite condition, or null.
  virtual EbkInstruction* Inverted(const EbkCodeNode& node) const;

private:
  static bool LeavesGraph(const EbkCodeNode& node);
};
