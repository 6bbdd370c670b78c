// Switch and exception-switch nodes: their tables, sizes, copies and the replacement of one
// destination label by another.
#include "compiler_core/lowlevel/EbkSwitchTable.h"

EbkSwitchTable::EbkSwitchTable(const EbkSwitchDescription& description, const EbkSwitchPlacement& placement,
                               EbkLabel* label)
    : cases_(description.cases), kind_(placement.kind), label_(label), outside_(placement.outside),
      inlineSize_(placement.outside ? 0 : placement.size), outsideSize_(placement.outside ? placement.size : 0),
      segment_(placement.segment), keepWithGroup_(placement.keepWithGroup) {
  entries_.reserve(cases_.size() + 1);
  for (const EbkSwitchCase& entry : cases_) entries_.push_back(entry.label);
  entries_.push_back(description.defaultLabel);
}

void EbkSwitchTable::ReplaceTarget(EbkLabel* old, EbkLabel* replacement) {
  for (EbkLabel*& entry : entries_)
    if (entry == old) entry = replacement;
  for (EbkSwitchCase& entry : cases_)
    if (entry.label == old) entry.label = replacement;
}

// The table stays with the node it belongs to: a copy never frees or writes one it does
// not own.
EbkNode* EbkSwitchNode::Clone() const {
  auto* copy = new EbkSwitchNode(nullptr);
  copy->alignment_ = alignment_;
  copy->CopyObjectMarks(*this);
  return copy;
}

void EbkSwitchNode::ReplaceDestination(EbkLabel* old, EbkLabel* replacement) {
  if (table_) table_->ReplaceTarget(old, replacement);
}

void EbkSwitchNode::SetTableLabel(EbkLabel* label) {
  label->MarkJumpTable();
  table_->SetLabel(label);
}

EbkNode* EbkExceptionSwitchNode::Clone() const {
  auto* copy = new EbkExceptionSwitchNode(destinations_, byte_, word_);
  copy->alignment_ = alignment_;
  copy->CopyObjectMarks(*this);
  return copy;
}

void EbkExceptionSwitchNode::ReplaceDestination(EbkLabel* old, EbkLabel* replacement) {
  for (EbkExceptionDestination& destination : destinations_)
    if (destination.label == old) destination.label = replacement;
}
