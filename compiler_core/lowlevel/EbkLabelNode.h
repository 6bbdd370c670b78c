// The label node: it owns one label and keeps its alignment, the outlines that jump to it
// and the call-frame rows under which code can enter through it. A label is placed in one
// node at a time.
#pragma once

#include "compiler_core/lowlevel/EbkBacktraceRow.h"
#include "compiler_core/lowlevel/EbkNode.h"

#include <set>
#include <vector>

class EbkOutline;

class EbkLabelNode final : public EbkObjectNode {
public:
  // Takes the label over (a fresh one of value 0 for null); a label already in a node is an
  // internal error.
  explicit EbkLabelNode(EbkLabel* label);
  ~EbkLabelNode() override;
  EBK_KIND_ANSWER(LabelNode)

  // Never the label of the node it copies: a fresh one of value 0.
  EbkNode* Clone() const override;

  EbkLabel* Label() const { return label_; }
  uint32_t Alignment() const { return alignment_; }
  void SetAlignment(uint32_t alignment) { alignment_ = alignment; }
  // Ordered by outline number.
  const std::vector<EbkOutline*>& Outlines() const { return outlines_; }
  void AddOutline(EbkOutline* outline);
  void SetOutlines(const std::vector<EbkOutline*>& outlines);
  const std::set<EbkBacktraceRow*, EbkBacktraceRowOrder>& Rows() const { return rows_; }
  std::set<EbkBacktraceRow*, EbkBacktraceRowOrder>& Rows() { return rows_; }

  void MergeFrom(const EbkLabelNode& other);

private:
  EbkLabel* label_;
  uint32_t alignment_ = 1;
  std::vector<EbkOutline*> outlines_;
  std::set<EbkBacktraceRow*, EbkBacktraceRowOrder> rows_;
};
