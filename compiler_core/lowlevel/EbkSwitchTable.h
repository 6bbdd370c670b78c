// Jump tables in the low-level graph: the switch node with its case table (entry labels,
// default last; the case records of the code generator's description; the table label it
// owns; where and how large the table is written) and the exception switch node with its
// destination entries.
#pragma once

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkNode.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>
#include <vector>

class BeSegment;

// One case of a switch as selection describes it: the target and the case value.
struct EbkSwitchCase {
  EbkLabel* label;
  SsValue value;
};

// What a switch is made of: its cases in order and the default target.
struct EbkSwitchDescription {
  std::vector<EbkSwitchCase> cases;
  EbkLabel* defaultLabel = nullptr;
};

// Where and how a table is written, as selection decides it.
struct EbkSwitchPlacement {
  // Passed through from selection; the target knows what it means.
  uint32_t kind = 0;
  // The table is written after the function, in `segment`.
  bool outside = false;
  uint32_t size = 0;
  const BeSegment* segment = nullptr;
  // An outside table stays with its group of graphs.
  bool keepWithGroup = false;
};

class EbkSwitchTable {
public:
  // Owns `label` (null allowed until emission gives the table one).
  EbkSwitchTable(const EbkSwitchDescription& description, const EbkSwitchPlacement& placement, EbkLabel* label);

  // Cases plus default.
  uint32_t EntryCount() const { return static_cast<uint32_t>(entries_.size()); }
  EbkLabel* Entry(uint32_t index) const { return entries_[index]; }
  const std::vector<EbkSwitchCase>& Cases() const { return cases_; }
  uint32_t Kind() const { return kind_; }
  EbkLabel* Label() const { return label_.get(); }
  // Frees the label held before and keeps the given one (null allowed).
  void SetLabel(EbkLabel* label) { label_.reset(label); }
  bool IsOutside() const { return outside_; }
  uint32_t InlineSize() const { return inlineSize_; }
  uint32_t OutsideSize() const { return outsideSize_; }
  bool SizeCheckOff() const { return sizeCheckOff_; }
  void SwitchSizeCheckOff() { sizeCheckOff_ = true; }
  const BeSegment* Segment() const { return segment_; }
  bool KeepsWithGroup() const { return keepWithGroup_; }
  // Every entry and case naming `old` names `replacement`.
  void ReplaceTarget(EbkLabel* old, EbkLabel* replacement);

private:
  std::vector<EbkLabel*> entries_;
  std::vector<EbkSwitchCase> cases_;
  uint32_t kind_;
  std::unique_ptr<EbkLabel> label_;
  bool outside_;
  uint32_t inlineSize_;
  uint32_t outsideSize_;
  bool sizeCheckOff_ = false;
  const BeSegment* segment_;
  bool keepWithGroup_;
};

class EbkSwitchNode final : public EbkObjectNode {
public:
  // Owns the table; a clone has none.
  explicit EbkSwitchNode(std::unique_ptr<EbkSwitchTable> table) : table_(std::move(table)) {}
  EBK_KIND_ANSWER(SwitchNode)

  uint32_t Size() const override { return table_ && !table_->IsOutside() ? table_->InlineSize() : 0; }
  EbkNode* Clone() const override;
  void ReplaceDestination(EbkLabel* old, EbkLabel* replacement) override;

  EbkSwitchTable* Table() const { return table_.get(); }
  uint32_t Alignment() const { return alignment_; }
  void SetAlignment(uint32_t alignment) { alignment_ = alignment; }
  // Marks the label as a jump table's and hands it to the table.
  void SetTableLabel(EbkLabel* label);

private:
  std::unique_ptr<EbkSwitchTable> table_;
  uint32_t alignment_ = 1;
};

// One destination of an exception dispatch table.
struct EbkExceptionDestination {
  uint32_t first = 0;
  uint32_t second = 0;
  EbkLabel* label = nullptr;
};

class EbkExceptionSwitchNode final : public EbkObjectNode {
public:
  EbkExceptionSwitchNode(std::vector<EbkExceptionDestination> destinations, uint8_t byte, uint32_t word)
      : destinations_(std::move(destinations)), byte_(byte), word_(word) {}
  EBK_KIND_ANSWER(ExceptionSwitchNode)

  EbkNode* Clone() const override;
  void ReplaceDestination(EbkLabel* old, EbkLabel* replacement) override;
  bool HasExceptionFlow() const override { return true; }

  uint32_t DestinationCount() const { return static_cast<uint32_t>(destinations_.size()); }
  EbkLabel* Destination(uint32_t index) const { return destinations_[index].label; }
  const std::vector<EbkExceptionDestination>& Destinations() const { return destinations_; }
  uint8_t Byte() const { return byte_; }
  uint32_t Word() const { return word_; }
  uint32_t Alignment() const { return alignment_; }
  void SetAlignment(uint32_t alignment) { alignment_ = alignment; }

private:
  std::vector<EbkExceptionDestination> destinations_;
  uint8_t byte_;
  uint32_t word_;
  uint32_t alignment_ = 1;
};
