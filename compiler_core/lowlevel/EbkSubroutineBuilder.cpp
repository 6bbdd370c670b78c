// Building a shared subroutine graph from equal sequences, and the return labels inserted
// after them.
#include "compiler_core/lowlevel/EbkSubroutineBuilder.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>

namespace {

bool IsSharedGraph(const EbkGraph* graph) { return graph && (graph->Kind() == 1 || graph->Kind() == 2); }

EbkNode* ClusterStart(EbkNode* node) {
  while (node->Previous() && node->Previous()->AsSyncNode()) node = node->Previous();
  return node;
}

}  // namespace

EbkSubroutineBuilder::EbkSubroutineBuilder(EbkHandler& handler, EbkSequenceMover& mover, EbkGraph& origin,
                                           EbkGraph* second)
    : handler_(handler), mover_(mover), origin_(&origin) {
  subroutine_ = mover.CreateGraph(origin, IsSharedGraph(&origin) || IsSharedGraph(second) ? 2 : 3);
  label_ = new EbkLabel(0);
  label_->EnsureSymbol(subroutine_->Name(), handler.Output());
  subroutine_->EmitLabel(label_);
  label_->AddFlags(EbkLabel::kKept);
}

EbkNode* EbkSubroutineBuilder::AddSequence(EbkNode* first, EbkNode* last, EbkNode* existing) {
  EbkNode* start = ClusterStart(first);
  EbkNode* end = last->AsSyncNode() ? EbkSequenceMover::ClusterEndForReturn(last) : last;
  // Each sequence has outlines of its own graph: its call points name those, and its copy in
  // the subroutine runs under outlines of its own, so that each caller's gates lead to its lines.
  old_.clear();
  for (EbkNode* node = start; node; node = node == end ? nullptr : node->Next())
    if (const EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode())
      if (std::find(old_.begin(), old_.end(), sync->Outline()) == old_.end()) old_.push_back(sync->Outline());
  fresh_.clear();
  for (size_t index = 0; index < old_.size(); ++index) fresh_.push_back(subroutine_->NewOutline());
  objects_.clear();
  EbkObjectNode* after = end->NextObjectNode();
  for (EbkNode* node = first->AsObjectNode() ? first : first->NextObjectNode(); node && node != after; node = node->Next())
    if (node->AsObjectNode()) objects_.push_back(node);
  EbkGraph* graph = first->Graph();
  auto* point = new EbkBacktraceReturnPointSyncNode(label_);
  mover_.SetBacktraceReturnPoint(point);
  EbkNode* before = existing ? mover_.JoinSequence(existing, first, last, old_, fresh_)
                             : mover_.MoveSequence(first, last, old_, fresh_);
  subroutine_->ClearCaches();
  subroutine_->BuildFlow(true);
  graph->StopPatching();
  graph->StartPatchingAt(before, false);
  for (size_t index = 0; index < old_.size(); ++index) graph->EmitOutlineCallPointSync({fresh_[index]}, old_[index]);
  graph->InsertNode(point);
  return before;
}

EbkCodeNode* EbkSubroutineBuilder::EmitCrossCall(EbkGraph& caller, EbkLabel* entry) {
  EbkCodeNode* call = handler_.CrossCall()->EmitLocalCall(caller, subroutine_, entry);
  call->AddFlags(EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall);
  call->RefreshSpan();
  caller.StopPatching();
  // The call enters the copy's outlines there: they are reached from its entry label.
  if (EbkLabelNode* node = entry->Node())
    for (EbkOutline* outline : fresh_) node->AddOutline(outline);
  return call;
}

EbkCodeNode* EbkSubroutineBuilder::EmitReturn() {
  subroutine_->StopPatching();
  if (return_) subroutine_->StartPatchingAt(return_, true);
  for (size_t index = 0; index < old_.size(); ++index)
    subroutine_->EmitOutlineReturnPointSync({old_[index]}, fresh_[index]);
  if (!return_) {
    return_ = handler_.CrossCall()->EmitLocalReturn(*subroutine_);
    return_->SetLocalReturn(true);
    subroutine_->ClearCaches();
    subroutine_->BuildFlow(true);
  }
  subroutine_->StopPatching();
  return return_;
}

void EbkSubroutineBuilder::InsertAfter(EbkGraph* graph) { mover_.InsertDestinationAfter(graph, false); }

void EbkSubroutineBuilder::ResetJumps() {
  subroutine_->StopPatching();
  subroutine_->ClearCaches();
  subroutine_->BuildFlow(true);
}

void EbkPendingReturnLabels::InsertAll() {
  for (Entry& entry : entries_) {
    graph_.StartPatchingAt(ClusterStart(entry.at), true);
    EbkLabelNode* node = graph_.EmitLabel(entry.label);
    entry.label->AddFlags(EbkLabel::kKept);
    for (EbkOutline* outline : entry.outlines) node->AddOutline(outline);
    node->Rows().insert(entry.rows.begin(), entry.rows.end());
    graph_.StopPatching();
  }
  graph_.ClearCaches();
  entries_.clear();
}
