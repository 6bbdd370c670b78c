// The nodes of a function's low-level graph, as far as the instructions see them: a code
// node owns one instruction and keeps the span the branch sizing chose for it. The rest of
// the node family, its links and flows are the graph's to add.
#pragma once

#include "compiler_core/lowlevel/EbkInstruction.h"

#include <cstdint>

class EbkNode {
public:
  virtual ~EbkNode() = default;
};

class EbkObjectNode : public EbkNode {
public:
  // The bytes the node takes in the layout.
  virtual uint32_t Size() const = 0;
};

class EbkCodeNode : public EbkObjectNode {
public:
  // The exit-jump mark the factory sets on the node of a JP or JPF to a function.
  static constexpr uint32_t kExitJump = 8;

  // The span starts as the instruction's size; the branch sizing grows it.
  explicit EbkCodeNode(EbkInstruction* instruction) : instruction_(instruction), span_(instruction->ByteSize()) {}
  EbkCodeNode(const EbkCodeNode&) = delete;
  EbkCodeNode& operator=(const EbkCodeNode&) = delete;
  ~EbkCodeNode() override { delete instruction_; }

  uint32_t Size() const override { return span_; }
  void SetSpan(uint32_t span) { span_ = span; }
  EbkInstruction* Instruction() const { return instruction_; }
  uint32_t Flags() const { return flags_; }

private:
  EbkInstruction* instruction_;
  uint32_t flags_ = 0;
  uint32_t span_;
};
