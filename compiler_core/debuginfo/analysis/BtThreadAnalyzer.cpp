// The positions, successors and arc transfers of a thread over a graph, and the propagation
// that stores the rows.
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

// The list of exactly the thread's entry; a default entry still unspread does not count.
BtTransferList TableEntry(const EbkCodeNode& code, uint32_t index, const EbkBtThread* thread) {
  const std::vector<EbkAttachedSet>* sets = code.AttachedSets();
  if (!sets || index >= sets->size()) return {};
  const BtTransferTable::Entries& entries = (*sets)[index].Transfers().GetEntries();
  auto entry = entries.find(thread);
  return entry == entries.end() ? BtTransferList() : entry->second;
}

// The label node that starts the shared code written right behind the node's graph, which
// falls into it from its last object node; null for any other node.
const EbkLabelNode* SharedCodeFallenInto(const EbkObjectNode& node) {
  const EbkGraph* graph = node.Graph();
  if (!graph || !graph->FallsIntoNext() || graph->LastObjectNode() != &node || !graph->Owner()) return nullptr;
  const EbkGraph* next = graph->Owner()->GraphOrder().NextGraphInGroup(graph);
  if (!next || next->Kind() != BtThreadAnalyzer::kSharedTailGraph) return nullptr;
  const EbkObjectNode* first = next->FirstObjectNode();
  const EbkLabelNode* label = first ? first->AsLabelNode() : nullptr;
  return label && label->Label()->HasBtThreads() ? label : nullptr;
}

// The label node that starts the shared code an unconditional jump continues in; null for
// any other node. A jump into another function, or into a subroutine that code calls (its
// label names no threads), leaves the function: the rows there are that routine's own
// thread's, which its own analyzer stores.
const EbkLabelNode* SharedCodeEntry(const EbkObjectNode& node) {
  if (const EbkLabelNode* fallen = SharedCodeFallenInto(node)) return fallen;
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code || !code->Instruction()->IsUnconditionalJump()) return nullptr;
  const EbkLabel* label = code->Instruction()->Destination();
  const EbkLabelNode* target = label ? label->Node() : nullptr;
  const EbkGraph* graph = target && target->Container() ? target->Container()->AsGraph() : nullptr;
  if (!graph || graph == node.Graph() || graph->FirstObjectNode() != target) return nullptr;
  const bool shared = graph->Kind() == BtThreadAnalyzer::kSharedTailGraph || graph->Kind() == EbkBtThread::kOutline;
  return shared && target->Label()->HasBtThreads() ? target : nullptr;
}

// The outline thread that describes code entered at the label of its own: the first thread of
// outline kind without a parent.
const EbkBtThread* OwnOutlineThread(const EbkLabel& label) {
  for (const EbkBtThread* candidate : label.BtThreads())
    if (candidate->GetKind() == EbkBtThread::kOutline && !candidate->Parent()) return candidate;
  return nullptr;
}

// The thread of the shared code's label that continues `thread`: one made for it, else the
// one whose ancestors meet the thread's nearest; none when nothing meets.
const EbkBtThread* ContinuingThread(const EbkLabel& label, const EbkBtThread* thread) {
  const std::vector<const EbkBtThread*>& set = label.BtThreads();
  for (const EbkBtThread* candidate : set)
    if (candidate->Parent() == thread) return candidate;
  for (uint32_t depth = 0;; ++depth) {
    bool deeper = false;
    for (const EbkBtThread* mine = thread ? thread->Parent() : nullptr; mine; mine = mine->Parent())
      for (auto candidate = set.rbegin(); candidate != set.rend(); ++candidate) {
        const EbkBtThread* ancestor = *candidate;
        for (uint32_t step = 0; step < depth && ancestor; ++step) ancestor = ancestor->Parent();
        if (!ancestor) continue;
        deeper = true;
        if (ancestor == mine) return *candidate;
      }
    if (!deeper) return nullptr;
  }
}

}  // namespace

BtThreadAnalyzer::BtThreadAnalyzer(const EbkNode* start, const EbkBtThread* thread, uint8_t flag,
                                   const BtCallingConvention& convention, BtCellPool& pool)
    : pool_(pool), start_(MakePosition(start, thread, flag)) {
  Propagate(BtAnalyzerRow::FromConvention(convention, pool));
}

BtPosition BtThreadAnalyzer::MakePosition(const EbkNode* node, const EbkBtThread* thread, uint8_t flag) {
  const EbkBacktraceReturnPointSyncNode* point = nullptr;
  for (const EbkNode* at = node; at; at = at->Next()) {
    if (const EbkObjectNode* object = at->AsObjectNode()) {
      const EbkLabelNode* label = object->AsLabelNode();
      return {object, thread, label && label->Label()->HasBtThreads() ? uint8_t(1) : flag};
    }
    if (!point) point = at->AsBacktraceReturnPointSyncNode();
  }
  return point ? AfterReturnPoint(*point, thread) : BtPosition();
}

// The code goes on at the point's return label, under the thread made for returning there
// from `thread`; an outline thread goes on under the label's own outline thread.
BtPosition BtThreadAnalyzer::AfterReturnPoint(const EbkBacktraceReturnPointSyncNode& point, const EbkBtThread* thread) {
  const EbkLabel* label = point.ReturnLabel();
  if (!label || !label->Node()) return {};
  const EbkBtThread* found = nullptr;
  for (const EbkBtThread* candidate : label->BtThreads())
    if (candidate->ReturnPointNode() == &point && candidate->Parent() == thread) {
      found = candidate;
      break;
    }
  if (!found && thread && thread->GetKind() == EbkBtThread::kOutline && !thread->Parent())
    found = OwnOutlineThread(*label);
  if (!found) return {};
  return {label->Node(), found, 1};
}

bool BtThreadAnalyzer::IsStorePoint(const BtPosition& position) {
  const EbkObjectNode* node = position.node;
  if (!node) return false;
  const EbkLabelNode* label = node->AsLabelNode();
  if (label && label->Label()->HasBtThreads() && position.flag) return true;
  return node->PredecessorCount() != 1 || node->Predecessor(0) != node->PreviousObjectNode();
}

uint32_t BtThreadAnalyzer::SuccessorCount(const BtPosition& position) {
  const EbkObjectNode* node = position.node;
  if (!node) return 0;
  // The STM8 code generator writes exception dispatch as plain compares and jumps, and no STM8
  // instruction flows into another graph by an exception.
  if (node->HasExceptionFlow())
    FatalGeneralError("BtThreadAnalyzer: exception flow into another graph is not supported");
  return node->SuccessorCount() + (SharedCodeEntry(*node) ? 1 : 0);
}

BtPosition BtThreadAnalyzer::Successor(const BtPosition& position, uint32_t index) {
  if (index < position.node->SuccessorCount()) return MakePosition(position.node->Successor(index), position.thread, 0);
  const EbkLabelNode* entry = SharedCodeEntry(*position.node);
  // Outlined code is described by its own thread whoever enters it.
  const EbkBtThread* thread = entry->Graph()->Kind() == EbkBtThread::kOutline
                                  ? OwnOutlineThread(*entry->Label())
                                  : ContinuingThread(*entry->Label(), position.thread);
  return MakePosition(entry, thread, 1);
}

// Code that continues in shared code takes nothing along the jump: the jump's own record is
// its out-flow's.
BtTransferList BtThreadAnalyzer::ArcTransfer(const BtPosition& position, uint32_t index) {
  const EbkCodeNode* code = position.node->AsCodeNode();
  if (!code || (index >= code->SuccessorCount() && SharedCodeEntry(*code))) return {};
  // A conditional branch that ends its graph has its outcomes the other way round.
  if (code->IsConditionalBranch() && !code->NextObjectNode()) {
    if (index > 1) FatalGeneralError("Unexepcted flow");
    index = 1 - index;
  }
  return TableEntry(*code, index, position.thread);
}

const BtAnalyzerRow& BtThreadAnalyzer::StoredRow(const BtPosition& position) const {
  auto stored = stored_.find(position);
  if (stored == stored_.end()) FatalGeneralError("BtThreadAnalyzer - Stored row not found!\n");
  return stored->second;
}

// Depth first with an explicit stack: a graph of any size is walked without recursion, and
// each store point's row is kept once.
void BtThreadAnalyzer::Propagate(BtAnalyzerRow row) {
  struct Pending {
    BtPosition from;
    uint32_t next;
    uint32_t count;
    BtAnalyzerRow row;
  };
  std::vector<Pending> pending;
  BtPosition at = start_;
  for (;;) {
    bool stop = at.IsEnd();
    if (!stop) {
      reached_.insert(at.node->Number());
      if (IsStorePoint(at)) {
        auto [stored, fresh] = stored_.try_emplace(at, row);
        if (!fresh) {
          if (!(stored->second == row)) FatalGeneralError("Different paths give different backtrace info");
          stop = true;
        }
      }
    }
    const uint32_t count = stop ? 0 : SuccessorCount(at);
    if (count > 0) {
      if (count > 1) pending.push_back({at, 1, count, row});
      row.ApplyTransfer(ArcTransfer(at, 0));
      at = Successor(at, 0);
      continue;
    }
    if (pending.empty()) return;
    Pending& top = pending.back();
    const BtPosition from = top.from;
    const uint32_t index = top.next++;
    row = top.row;
    if (top.next == top.count) pending.pop_back();
    row.ApplyTransfer(ArcTransfer(from, index));
    at = Successor(from, index);
  }
}
