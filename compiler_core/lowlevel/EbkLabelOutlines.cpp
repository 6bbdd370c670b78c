// The outline part of folding a forwarding kept label into the jump after it: outline regions
// opened between the two move to the entries that jump to the label, outline points between
// them are folded into the call points of those entries, and outlines the entries still share
// with the label become new outlines of the destination's graph.
#include "compiler_core/lowlevel/EbkLabelInformation.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>
#include <typeinfo>

namespace {

bool HasOutline(const std::vector<EbkOutline*>& list, const EbkOutline* outline) {
  return std::find(list.begin(), list.end(), outline) != list.end();
}

void EraseFirst(std::vector<EbkOutline*>& list, const EbkOutline* outline) {
  auto at = std::find(list.begin(), list.end(), outline);
  if (at != list.end()) list.erase(at);
}

// The outline call points met walking back from the jump over sync and comment nodes.
std::vector<EbkOutlineCallPointSyncNode*> CallPointsBefore(const EbkCodeNode& jump) {
  std::vector<EbkOutlineCallPointSyncNode*> points;
  for (EbkNode* at = jump.Previous(); at && (at->AsSyncNode() || at->AsCommentNode()); at = at->Previous())
    if (EbkOutlineCallPointSyncNode* point = at->AsOutlineCallPointSyncNode()) points.push_back(point);
  return points;
}

struct Entries {
  explicit Entries(const std::vector<EbkCodeNode*>& jumps) {
    for (const EbkCodeNode* jump : jumps)
      for (EbkOutlineCallPointSyncNode* point : CallPointsBefore(*jump)) points.push_back(point);
  }
  // The first call point of the entries that lists the outline.
  EbkOutlineCallPointSyncNode* Listing(const EbkOutline* outline) const {
    for (EbkOutlineCallPointSyncNode* point : points)
      if (HasOutline(point->OutlineList(), outline)) return point;
    return nullptr;
  }
  std::vector<EbkOutlineCallPointSyncNode*> points;
};

// A region of the label's outline opened between the label and the jump goes to the entry that
// opens that outline: its nodes move in front of the entry's call point, in its outline.
void MoveOpenedRegions(EbkLabelNode& label, EbkCodeNode& jump, const Entries& entries) {
  for (EbkNode* node = label.Next(); node && node != &jump;) {
    EbkNode* next = node->Next();
    EbkSyncWithOutlineNode* opened = node->AsSyncWithOutlineNode();
    EbkOutlineCallPointSyncNode* entry = opened && !node->AsOutlinePointSyncNode()
                                             ? entries.Listing(opened->Outline())
                                             : nullptr;
    if (entry) {
      std::vector<EbkSyncWithOutlineNode*> region;
      for (EbkNode* at = node; at; at = at->Next())
        if (EbkSyncWithOutlineNode* same = at->AsSyncWithOutlineNode();
            same && same->Outline() == opened->Outline() && typeid(*same) == typeid(*opened))
          region.push_back(same);
      // The walk goes on after the region's first node, with what stays here.
      while (next && std::find(region.begin(), region.end(), next) != region.end()) next = next->Next();
      for (EbkSyncWithOutlineNode* moved : region) {
        moved->SetOutline(entry->Outline());
        entry->Container()->MoveNode(moved, entry);
      }
    }
    node = next;
  }
}

// Outline points between the label and the jump stand for the entries' outlines: the entries'
// call points take them over, and they go.
void FoldOutlinePoints(EbkLabelNode& label, EbkCodeNode& jump, const Entries& entries) {
  std::vector<EbkOutline*> listed = label.Outlines();
  std::vector<EbkOutlinePointSyncNode*> marked;
  auto mark = [&](EbkOutlinePointSyncNode* node) {
    if (std::find(marked.begin(), marked.end(), node) == marked.end()) marked.push_back(node);
  };
  for (EbkNode* node = label.Next(); node && node != &jump; node = node->Next()) {
    EbkOutlinePointSyncNode* point = node->AsOutlinePointSyncNode();
    if (!point || !HasOutline(listed, point->Outline())) continue;
    mark(point);
    if (point->AsOutlineCallPointSyncNode()) {
      for (EbkOutlineCallPointSyncNode* entry : entries.points) {
        std::vector<EbkOutline*> list = entry->OutlineList();
        if (!HasOutline(list, point->Outline())) continue;
        EraseFirst(list, point->Outline());
        for (EbkOutline* outline : point->OutlineList())
          if (!HasOutline(list, outline)) list.push_back(outline);
        entry->SetOutlineList(list);
      }
      for (EbkNode* at = node->Next(); at && at != &jump; at = at->Next())
        if (EbkOutlineReturnPointSyncNode* back = at->AsOutlineReturnPointSyncNode();
            back && back->Outline() == point->Outline())
          mark(back);
    } else {
      for (EbkOutlineCallPointSyncNode* entry : entries.points) {
        std::vector<EbkOutline*> list = entry->OutlineList();
        EraseFirst(list, point->Outline());
        entry->SetOutlineList(list);
        if (list.empty()) mark(entry);
      }
    }
  }
  for (EbkOutlinePointSyncNode* node : marked) {
    EraseFirst(listed, node->Outline());
    node->Graph()->RemoveNode(node);
  }
  label.SetOutlines(listed);
}

// An outline both an entry and the label still list is one the destination's code goes on in:
// it becomes a new outline of the destination's graph on both sides.
void RenewSharedOutlines(EbkLabelNode& label, EbkLabelNode* destination, const std::vector<EbkCodeNode*>& jumps) {
  std::vector<EbkOutline*> listed = label.Outlines();
  for (const EbkCodeNode* jump : jumps)
    for (EbkOutlineCallPointSyncNode* entry : CallPointsBefore(*jump)) {
      std::vector<EbkOutline*> list = entry->OutlineList();
      for (EbkOutline* outline : entry->OutlineList()) {
        if (!HasOutline(listed, outline) || !destination) continue;
        EraseFirst(list, outline);
        EraseFirst(listed, outline);
        EbkOutline* renewed = destination->Graph()->NewOutline();
        list.push_back(renewed);
        destination->AddOutline(renewed);
      }
      entry->SetOutlineList(list);
    }
  label.SetOutlines(listed);
}

}  // namespace

void EbkMoveLabelOutlines(EbkLabelNode& label, EbkCodeNode& jump, const EbkGraphOrder& order) {
  const std::vector<EbkCodeNode*> jumps = EbkCollectModuleJumpsTo(label, order);
  MoveOpenedRegions(label, jump, Entries(jumps));
  FoldOutlinePoints(label, jump, Entries(jumps));
  RenewSharedOutlines(label, EbkDestinationNode(jump), jumps);
}
