// The generic answers of the cross-call handler: what a target that says nothing gets.
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

[[noreturn]] void MustDefine(const char* where) {
  MsConsole::Instance().InternalError(where, "Must define this");
  __builtin_unreachable();
}

template <class Element>
Element* Median(const std::vector<Element*>& list) {
  return list.empty() ? nullptr : list[list.size() / 2];
}

}  // namespace

uint32_t EbkCrossCallHandler::MaxJumpSize() { MustDefine("EbkCrossCallHandler::MaxJumpSize"); }

void EbkCrossCallHandler::NoteIntraMerge(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2) {
  RangeHook(a1, a2);
  RangeHook(b1, b2);
}

EbkNode* EbkCrossCallHandler::PickMedian(const std::vector<EbkNode*>& nodes) { return Median(nodes); }

void EbkCrossCallHandler::NoteTailGraphCreated(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2) {
  RangeHook(a1, a2);
  RangeHook(b1, b2);
}

void EbkCrossCallHandler::NoteTailRedirected(EbkNode*, EbkNode*, EbkNode* tailStart, EbkNode* tailEnd) {
  RangeHook(tailStart, tailEnd);
}

bool EbkCrossCallHandler::VetoHoisting(EbkCodeNode*, EbkCodeNode*) { return true; }

void EbkCrossCallHandler::NotifyHoisted(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2) {
  RangeHook(a1, a2);
  RangeHook(b1, b2);
}

bool EbkCrossCallHandler::MayOutline(EbkCodeNode& node) { return MayOutlineInstruction(*node.Instruction()); }

EbkCodeNode* EbkCrossCallHandler::EmitLocalReturn(EbkTransceiver& transceiver) {
  return transceiver.EmitInstruction(MakeLocalReturn(transceiver));
}

EbkInstruction* EbkCrossCallHandler::MakeLocalReturn(EbkTransceiver&) {
  MustDefine("EbkCrossCallHandler::MakeLocalReturn");
}

uint32_t EbkCrossCallHandler::LocalCallSize(EbkGraph& graph) {
  EbkLabel* label = graph.EntryLabel();
  if (graph.Kind() != EbkGraph::kFunction) {
    const EbkLabelNode* first = nullptr;
    for (EbkNode* node = graph.First(); node && !first; node = node->Next()) first = node->AsLabelNode();
    label = first ? first->Label() : nullptr;
    if (!label) FatalGeneralError("Couldn't find a label in the subroutine");
  }
  EbkInstruction* call = MakeLocalCall(graph, &graph, label);
  const uint32_t size = call->ByteSize();
  delete call;
  return size;
}

EbkCodeNode* EbkCrossCallHandler::EmitLocalCall(EbkTransceiver& transceiver, EbkGraph* graph, EbkLabel* label) {
  EbkCodeNode* node = transceiver.EmitInstruction(MakeLocalCall(transceiver, graph, label));
  node->AddFlags(EbkCodeNode::kLeavesGraph);
  AfterLocalCall(node, graph);
  return node;
}

EbkInstruction* EbkCrossCallHandler::MakeLocalCall(EbkTransceiver&, EbkGraph*, EbkLabel*) {
  MustDefine("EbkCrossCallHandler::MakeLocalCall");
}

bool EbkCrossCallHandler::IsOutlinable(EbkCodeNode& node, bool flag, std::vector<EbkCodeNode*>&) {
  return IsOutlinableInstruction(node, flag);
}

BtCallingConvention* EbkCrossCallHandler::Picker(EbkGraph*) { FatalGeneralError("Picker shouldn't be called"); }

EbkGraph* EbkCrossCallHandler::ChooseSubroutineGraph(const std::vector<EbkGraph*>& graphs) { return Median(graphs); }

EbkInstruction* EbkCrossCallHandler::FcnJumpToSwitchTable(EbkGraph*, EbkSwitchNode*) {
  MustDefine("EbkCrossCallHandler::FcnJumpToSwitchTable");
}

bool EbkCrossCallHandler::MakeTailJump(EbkGraph*, EbkCodeNode* call, EbkCodeNode* ret) {
  return MakeTailJumpInstruction(call, ret);
}

bool EbkCrossCallHandler::SizeNotSmaller(const EbkNode& a, const EbkNode& b) {
  const EbkObjectNode* objectA = a.AsObjectNode();
  const EbkObjectNode* objectB = b.AsObjectNode();
  return (objectA ? objectA->Size() : 0) >= (objectB ? objectB->Size() : 0);
}

// Whether any round changed the graph: the last round never does.
bool EbkCrossCallHandler::RemoveBranchesFully(EbkGraph& graph) {
  bool changed = false;
  while (RemoveUnneededBranches(graph)) changed = true;
  return changed;
}

bool EbkCrossCallHandler::InstrEquals(EbkGraph*, EbkGraph*, EbkCodeNode*, EbkCodeNode*, const EbkInstruction& a,
                                      const EbkInstruction& b) {
  return a.Equals(b);
}

bool EbkCrossCallHandler::InstrLessThan(const EbkCodeNode& a, const EbkCodeNode& b) {
  return a.Instruction()->LessThan(*b.Instruction());
}

uint64_t EbkCrossCallHandler::InstrEqualityKey(const EbkCodeNode& node) { return node.Instruction()->EqualityKey(); }

bool EbkCrossCallHandler::AttachedSetsEqual(const EbkCodeNode& a, const EbkCodeNode& b) {
  const std::vector<EbkAttachedSet>* setsA = a.AttachedSets();
  const std::vector<EbkAttachedSet>* setsB = b.AttachedSets();
  const size_t countA = setsA ? setsA->size() : 0;
  const size_t countB = setsB ? setsB->size() : 0;
  if (countA != countB) return false;
  for (size_t index = 0; index < countA; ++index)
    if (!((*setsA)[index] == (*setsB)[index])) return false;
  return true;
}
