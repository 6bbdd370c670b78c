// The tracker's operations on the code graph.
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

namespace EctEbkInterface {

EbkNode* InsertComment(EbkGraph& graph, EbkNode* node, const std::string& text, bool before) {
  if (!before && !node->Next()) return graph.EmitComment(text);
  graph.StartPatchingAt(node, before);
  EbkNode* comment = graph.EmitComment(text);
  graph.StopPatching();
  return comment;
}

EbkNode* InsertInstruction(EbkGraph& graph, EbkNode* node, EbkInstruction* instruction, bool after) {
  graph.StartPatchingAt(node, !after);
  EbkNode* code = graph.EmitInstruction(instruction);
  graph.StopPatching();
  graph.ClearCaches();
  return code;
}

EbkNode* InsertLabel(EbkGraph& graph, EbkNode* node, EbkLabel* label) {
  graph.StartPatchingAt(node, true);
  EbkNode* labelNode = graph.EmitLabel(label);
  graph.StopPatching();
  graph.ClearCaches();
  return labelNode;
}

bool IsSyncMarkingCall(const EbkNode& node) {
  const EbkSyncNode* sync = node.AsSyncNode();
  return sync && sync->MarksCall();
}

bool IsSyncMarkingReturn(const EbkNode& node) {
  const EbkSyncNode* sync = node.AsSyncNode();
  return sync && sync->MarksReturn();
}

void RemoveNode(EbkGraph& graph, EbkNode* node, bool withSyncs, bool withSwitch) {
  EbkNode* first = node;
  EbkNode* last = node;
  if (withSwitch) {
    EbkObjectNode* next = node->NextObjectNode();
    if (next && next->AsPadNode()) {
      EbkObjectNode* after = next->NextObjectNode();
      if (after && after->AsSwitchNode()) last = after;
    } else if (next && next->AsSwitchNode()) {
      last = next;
    }
  }
  if (withSyncs) {
    while (first->Previous() && IsSyncMarkingCall(*first->Previous())) first = first->Previous();
    while (last->Next() && IsSyncMarkingReturn(*last->Next())) last = last->Next();
  }
  // The nodes between the removed node and its table (comments, pads) go with it.
  for (EbkNode* current = first;;) {
    EbkNode* following = current->Next();
    const bool end = current == last;
    graph.RemoveNodeAndFlows(current);
    if (end) break;
    current = following;
  }
}

EbkObjectNode* NextObjectNode(const EbkNode& node) {
  EbkObjectNode* next = node.NextObjectNode();
  while (next && next->AsPadNode()) next = next->NextObjectNode();
  return next;
}

bool FollowingSwitch(const EbkNode& node) {
  const EbkObjectNode* next = NextObjectNode(node);
  return next && (next->AsSwitchNode() || next->AsExceptionSwitchNode());
}

uint32_t SwitchCaseCount(const EbkNode& node) {
  const EbkObjectNode* next = NextObjectNode(node);
  if (!next) return 0;
  if (const EbkSwitchNode* table = next->AsSwitchNode()) return table->Table() ? table->Table()->EntryCount() : 0;
  if (const EbkExceptionSwitchNode* table = next->AsExceptionSwitchNode()) return table->DestinationCount();
  return 0;
}

EbkLabel* SwitchCase(const EbkNode& node, uint32_t index) {
  const EbkObjectNode* next = NextObjectNode(node);
  if (!next) return nullptr;
  if (const EbkSwitchNode* table = next->AsSwitchNode()) return table->Table()->Entry(index);
  if (const EbkExceptionSwitchNode* table = next->AsExceptionSwitchNode()) return table->Destination(index);
  return nullptr;
}

bool IsKeptLabel(const EbkNode& node) {
  const EbkLabelNode* label = node.AsLabelNode();
  return label && label->Label() && (label->Label()->Flags() & 0x20) != 0;
}

}  // namespace EctEbkInterface
