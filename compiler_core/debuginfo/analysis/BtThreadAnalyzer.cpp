// The positions, successors and arc transfers of a thread over a graph, and the propagation
// that stores the rows.
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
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

}  // namespace

BtThreadAnalyzer::BtThreadAnalyzer(const EbkNode* start, const EbkBtThread* thread, uint8_t flag,
                                   const BtCallingConvention& convention, BtCellPool& pool)
    : pool_(pool), start_(MakePosition(start, thread, flag)) {
  if (thread && thread->GetKind() != EbkBtThread::kFunction)
    FatalGeneralError("BtThreadAnalyzer: outline and return-point threads: not built yet");
  Propagate(BtAnalyzerRow::FromConvention(convention, pool));
}

BtPosition BtThreadAnalyzer::MakePosition(const EbkNode* node, const EbkBtThread* thread, uint8_t flag) {
  for (const EbkNode* at = node; at; at = at->Next()) {
    if (const EbkObjectNode* object = at->AsObjectNode()) return {object, thread, flag};
    if (at->AsBacktraceReturnPointSyncNode())
      FatalGeneralError("BtThreadAnalyzer: positions after a return point: not built yet");
  }
  return {};
}

bool BtThreadAnalyzer::IsStorePoint(const BtPosition& position) {
  const EbkObjectNode* node = position.node;
  if (!node) return false;
  return node->PredecessorCount() != 1 || node->Predecessor(0) != node->PreviousObjectNode();
}

uint32_t BtThreadAnalyzer::SuccessorCount(const BtPosition& position) {
  const EbkObjectNode* node = position.node;
  if (!node) return 0;
  if (node->HasExceptionFlow()) FatalGeneralError("BtThreadAnalyzer: calls into another graph: not built yet");
  return node->SuccessorCount();
}

BtPosition BtThreadAnalyzer::Successor(const BtPosition& position, uint32_t index) {
  return MakePosition(position.node->Successor(index), position.thread, 0);
}

BtTransferList BtThreadAnalyzer::ArcTransfer(const BtPosition& position, uint32_t index) {
  const EbkCodeNode* code = position.node->AsCodeNode();
  if (!code) return {};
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
