// A code label of the low-level graph: what branches name as their destination and what a
// location value of the context tracker carries. The label node, the switch table or the
// graph that holds it deletes it. Labels are numbered in creation order over the run, so
// that sets of labels never depend on addresses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EbkBtThread;
class EbkGraph;
class EbkLabelNode;
class OgAsmLabelConcrete;
class OgOutput;

class EbkLabel {
public:
  // An entry point or a label other graphs or tables may name: never deleted by the clean-up.
  static constexpr uint16_t kKept = 0x0004;
  // Never folded into the label before it (the interrupt-vector labels).
  static constexpr uint16_t kSeparate = 0x0020;
  static constexpr uint16_t kJumpTable = 0x0080;

  explicit EbkLabel(uint32_t value) : number_(++created_), value_(value) {}
  EbkLabel(const EbkLabel&) = delete;
  EbkLabel& operator=(const EbkLabel&) = delete;

  uint32_t Value() const { return value_; }
  uint64_t Number() const { return number_; }
  uint16_t Flags() const { return flags_; }
  void AddFlags(uint16_t flags) { flags_ |= flags; }
  void ClearFlags(uint16_t flags) { flags_ &= static_cast<uint16_t>(~flags); }
  void MarkJumpTable() { flags_ |= kJumpTable; }
  uint32_t Word() const { return word_; }
  void SetWord(uint32_t word) { word_ = word; }

  // The output generator's symbol of the label; null until it is first needed.
  OgAsmLabelConcrete* Symbol() const { return symbol_; }
  void SetSymbol(OgAsmLabelConcrete* symbol) { symbol_ = symbol; }
  // Asks the output generator for the symbol of that name once, and keeps it.
  void EnsureSymbol(const std::string& name, OgOutput& output);
  // The symbol's name; a label without one gets a new local symbol named after the graph (a
  // jump-table label "<Jumptable for " graph ">") from the connected output generator.
  const std::string& LabelName(const EbkGraph* graph);
  // LabelName with the graph that holds the label's node.
  const std::string& LabelNameInOwnGraph();

  EbkLabelNode* Node() const { return node_; }
  void SetNode(EbkLabelNode* node) { node_ = node; }
  // The graph whose entry the label is; null for every other label.
  EbkGraph* EntryOf() const { return graph_; }
  void SetEntryOf(EbkGraph* graph) { graph_ = graph; }
  // A label made by a holder that deletes it unless a label node takes it over first (a
  // code-generation label location): taking it over releases the holder's pointer.
  void SetKeeper(std::unique_ptr<EbkLabel>* keeper) { keeper_ = keeper; }
  void LeaveKeeper() {
    if (keeper_) static_cast<void>(keeper_->release());
    keeper_ = nullptr;
  }
  // The bt threads that run through the code at the label: code several functions share
  // starts at a label that names each function's thread there. In the order added.
  const std::vector<const EbkBtThread*>& BtThreads() const { return btThreads_; }
  bool HasBtThreads() const { return !btThreads_.empty(); }
  void AddBtThread(const EbkBtThread* thread) { btThreads_.push_back(thread); }
  // Done when an existing label is put into a new label node.
  void ClearPlacement() {
    flags_ = 0;
    node_ = nullptr;
    graph_ = nullptr;
  }

private:
  uint16_t flags_ = 0;
  OgAsmLabelConcrete* symbol_ = nullptr;
  uint32_t word_ = 0;
  EbkLabelNode* node_ = nullptr;
  EbkGraph* graph_ = nullptr;
  std::unique_ptr<EbkLabel>* keeper_ = nullptr;
  std::vector<const EbkBtThread*> btThreads_;
  uint64_t number_;
  uint32_t value_;
  static inline uint64_t created_ = 0;
};
