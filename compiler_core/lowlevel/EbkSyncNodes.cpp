// Copies of the sync nodes, the list of outline points and the comparison of two of them.
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include "compiler_core/lowlevel/EbkOutline.h"

#include <algorithm>

namespace {

std::vector<EbkOutlinePointSyncNode*>& OutlinePoints() {
  static std::vector<EbkOutlinePointSyncNode*> points;
  return points;
}

// The outline lists as sets: the same outlines, each as often.
bool SameOutlines(std::vector<EbkOutline*> a, std::vector<EbkOutline*> b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end(), EbkOutlineOrder());
  std::sort(b.begin(), b.end(), EbkOutlineOrder());
  return a == b;
}

}  // namespace

EbkNode* EbkStatementSyncNode::Clone() const {
  auto* copy = new EbkStatementSyncNode(CopyInfo(), Outline());
  copy->flag_ = flag_;
  return copy;
}

EbkNode* EbkCallPointSyncNode::Clone() const { return new EbkCallPointSyncNode(CopyInfo(), Outline()); }
EbkNode* EbkReturnPointSyncNode::Clone() const { return new EbkReturnPointSyncNode(CopyInfo(), Outline()); }

EbkNode* EbkBacktraceReturnPointSyncNode::Clone() const {
  auto* copy = new EbkBacktraceReturnPointSyncNode(label_);
  copy->SetInfo(CopyInfo());
  copy->frame_[0] = frame_[0];
  copy->frame_[1] = frame_[1];
  return copy;
}

EbkOutlinePointSyncNode::EbkOutlinePointSyncNode(std::vector<EbkOutline*> outlines, EbkOutline* outline)
    : EbkSyncWithOutlineNode(nullptr, outline), outlines_(std::move(outlines)) {
  OutlinePoints().push_back(this);
}

EbkOutlinePointSyncNode::~EbkOutlinePointSyncNode() {
  std::vector<EbkOutlinePointSyncNode*>& points = OutlinePoints();
  auto found = std::find(points.begin(), points.end(), this);
  if (found != points.end()) points.erase(found);
}

const std::vector<EbkOutlinePointSyncNode*>& EbkOutlinePointSyncNode::All() { return OutlinePoints(); }

bool EbkOutlinePointSyncNode::SameOutlinePoint(const EbkOutlinePointSyncNode& other) const {
  if ((AsOutlineCallPointSyncNode() != nullptr) != (other.AsOutlineCallPointSyncNode() != nullptr)) return false;
  if ((AsOutlineReturnPointSyncNode() != nullptr) != (other.AsOutlineReturnPointSyncNode() != nullptr)) return false;
  return Outline() == other.Outline() && SameOutlines(outlines_, other.outlines_);
}

EbkNode* EbkOutlineCallPointSyncNode::Clone() const {
  return new EbkOutlineCallPointSyncNode(OutlineList(), Outline());
}

EbkNode* EbkOutlineReturnPointSyncNode::Clone() const {
  return new EbkOutlineReturnPointSyncNode(OutlineList(), Outline());
}
