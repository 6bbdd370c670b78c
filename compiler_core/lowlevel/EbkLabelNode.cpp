// Label nodes: taking a label over, copies with labels of their own, and merging two labels
// that mark one place.
#include "compiler_core/lowlevel/EbkLabelNode.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkOutline.h"

#include <algorithm>

EbkLabelNode::EbkLabelNode(EbkLabel* label) : label_(label ? label : new EbkLabel(0)) {
  if (label) {
    if (label->Node()) MsConsole::Instance().InternalError("EbkLabelNode::EbkLabelNode", "inserting label twice");
    label->ClearPlacement();
    label->LeaveKeeper();
  }
  label_->SetNode(this);
}

EbkLabelNode::~EbkLabelNode() { delete label_; }

EbkNode* EbkLabelNode::Clone() const {
  auto* copy = new EbkLabelNode(nullptr);
  copy->alignment_ = alignment_;
  copy->outlines_ = outlines_;
  copy->rows_ = rows_;
  copy->CopyObjectMarks(*this);
  return copy;
}

void EbkLabelNode::AddOutline(EbkOutline* outline) {
  auto place = std::lower_bound(outlines_.begin(), outlines_.end(), outline, EbkOutlineOrder());
  if (place == outlines_.end() || *place != outline) outlines_.insert(place, outline);
}

void EbkLabelNode::SetOutlines(const std::vector<EbkOutline*>& outlines) {
  outlines_.clear();
  for (EbkOutline* outline : outlines) AddOutline(outline);
}

void EbkLabelNode::MergeFrom(const EbkLabelNode& other) {
  for (EbkOutline* outline : other.outlines_) AddOutline(outline);
  alignment_ = std::max(alignment_, other.alignment_);
  if (!other.Unreached()) SetUnreached(false);
}
