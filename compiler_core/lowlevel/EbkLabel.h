// A code label of the low-level graph: what branches name as their destination and what a
// location value of the context tracker carries. The label node, the switch table or the
// graph that holds it deletes it.
#pragma once

#include <cstdint>
#include <string>

class EbkGraph;
class EbkLabelNode;
class OgAsmLabelConcrete;
class OgOutput;

class EbkLabel {
public:
  static constexpr uint16_t kKept = 0x0004;
  static constexpr uint16_t kSeparate = 0x0020;
  static constexpr uint16_t kJumpTable = 0x0080;

  explicit EbkLabel(uint32_t value) : value_(value) {}
  EbkLabel(const EbkLabel&) = delete;
  EbkLabel& operator=(const EbkLabel&) = delete;

  uint32_t Value() const { return value_; }
  uint16_t Flags() const { return flags_; }
  void MarkJumpTable() { flags_ |= kJumpTable; }
  // The output generator's symbol of the label; null until it is first needed.
  OgAsmLabelConcrete* Symbol() const { return symbol_; }
  EbkLabelNode* Node() const { return node_; }
  // The graph whose entry the label is; null for every other label.
  EbkGraph* EntryOf() const { return graph_; }
  // Asks the output generator for the symbol of that name once, and keeps it.
  void EnsureSymbol(const std::string& name, OgOutput& output);
  // Done when an existing label is put into a new label node.
  void ClearPlacement() {
    flags_ = 0;
    node_ = nullptr;
    graph_ = nullptr;
  }

private:
  uint16_t flags_ = 0;
  OgAsmLabelConcrete* symbol_ = nullptr;
  EbkLabelNode* node_ = nullptr;
  EbkGraph* graph_ = nullptr;
  uint32_t value_;
};
