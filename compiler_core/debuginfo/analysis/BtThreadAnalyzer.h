// The call-frame rows of one bt thread over a function's graph: a propagation along the
// control flow stores a row at every store point (and stops when two paths bring different
// rows); a run in layout order tells the rows, with code offsets, to a table builder and the
// frame sizes to a stack-usage builder.
#pragma once

#include "compiler_core/debuginfo/BtAnalyzerRow.h"
#include "compiler_core/debuginfo/BtRowBuilder.h"
#include "compiler_core/debuginfo/analysis/BtPosition.h"

#include <map>
#include <set>

class EbkBacktraceReturnPointSyncNode;
class EbkNode;

class BtThreadAnalyzer {
public:
  // The graphs of code that several functions share and jump into.
  static constexpr int32_t kSharedTailGraph = 3;

  // Propagates from the position made at `start`.
  BtThreadAnalyzer(const EbkNode* start, const EbkBtThread* thread, uint8_t flag, const BtCallingConvention& convention,
                   BtCellPool& pool);

  const BtPosition& Start() const { return start_; }
  // A position without a stored row is fatal.
  const BtAnalyzerRow& StoredRow(const BtPosition& position) const;

  // Tells the rows from `start` up to `stop`; the stack builder, the output row and the list
  // of what led into the start (a call's) are optional.
  void Run(const BtPosition& start, const BtPosition& stop, const BtCallingConvention& convention,
           BtTableBuilder& builder, BtStackUsageBuilder* stack, const BtTransferList& initial,
           BtAnalyzerRow* output) const;

  // The position at `node`, or at the next object node after it.
  static BtPosition MakePosition(const EbkNode* node, const EbkBtThread* thread, uint8_t flag);
  // Where `thread` goes on past the return point; the end position when nothing goes on.
  static BtPosition AfterReturnPoint(const EbkBacktraceReturnPointSyncNode& point, const EbkBtThread* thread);
  static bool IsStorePoint(const BtPosition& position);
  static uint32_t SuccessorCount(const BtPosition& position);
  static BtPosition Successor(const BtPosition& position, uint32_t index);
  // What the code does to the frame along the arc to successor `index`.
  static BtTransferList ArcTransfer(const BtPosition& position, uint32_t index);

private:
  void Propagate(BtAnalyzerRow row);
  bool Reached(const EbkObjectNode* node) const { return reached_.contains(node->Number()); }

  BtCellPool& pool_;
  BtPosition start_;
  std::map<BtPosition, BtAnalyzerRow, BtPositionLess> stored_;
  // Nodes the propagation passed, by creation number: the run passes over the others.
  std::set<uint64_t> reached_;
};
