// The case table of a switch node in the low-level code graph, which owns the label of its
// jump table once one is attached.
#pragma once

#include "compiler_core/lowlevel/EbkLabel.h"

#include <cstdint>
#include <memory>

class EbkSwitchTable {
public:
  explicit EbkSwitchTable(uint8_t flags) : flags_(flags) {}

  uint8_t Flags() const { return flags_; }
  EbkLabel* Label() const { return label_.get(); }
  // Frees the label held before and keeps the given one (null allowed).
  void SetLabel(EbkLabel* label) { label_.reset(label); }

private:
  uint8_t flags_;
  std::unique_ptr<EbkLabel> label_;
};

// A switch node of the graph with its case table.
class EbkSwitchNode {
public:
  explicit EbkSwitchNode(uint8_t tableFlags) : table_(tableFlags) {}

  EbkSwitchTable& Table() { return table_; }
  // Marks the label as a jump table's and hands it to the table.
  void AttachJumpTableLabel(EbkLabel* label) {
    label->MarkJumpTable();
    table_.SetLabel(label);
  }

private:
  EbkSwitchTable table_;
};
