// Moving a sequence of nodes out of its graph, into a new graph or onto an equal sequence
// already there, for cross jump, cross call, relays and the chop-up: the backtrace rows under
// which the moved code is entered are derived for the new place, the outlines of the moved
// sync nodes and labels are renumbered into the destination, and the backtrace return points
// that separate the sequences are paired.
#pragma once

#include "compiler_core/lowlevel/EbkBacktraceRow.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class BtCallingConvention;
class EbkBacktraceReturnPointSyncNode;
class EbkCodeNode;
class EbkGraph;
class EbkHandler;
class EbkNode;
class EbkOutline;
class EbkSyncWithOutlineNode;

class EbkSequenceMover {
public:
  enum Kind : uint8_t { kCrossJump = 0, kCrossCall = 1, kRelay = 2, kChopUp = 3 };
  using Outlines = std::vector<EbkOutline*>;
  using RowSet = std::set<EbkBacktraceRow*, EbkBacktraceRowOrder>;

  EbkSequenceMover(Kind kind, EbkHandler& handler, BtCallingConvention* convention)
      : kind_(kind), convention_(convention), handler_(handler) {}

  // A new graph of the type for the origin graph's function; it becomes the destination.
  EbkGraph* CreateGraph(EbkGraph& origin, int32_t type);
  void InsertDestinationAfter(EbkGraph* graph, bool keepAfter);
  EbkGraph* Destination() const;
  void SetBacktraceReturnPoint(EbkBacktraceReturnPointSyncNode* point) { returnPoint_ = point; }
  void TakeRows(const RowSet& rows) { entryRows_ = rows; }
  // Every row made so far: of earlier joins, the convention's entry row, the mapped rows.
  RowSet MadeRows() const;

  // Both answer the node in front of the sequence in its graph.
  EbkNode* MoveSequence(EbkNode* first, EbkNode* last, const Outlines& old, const Outlines& fresh);
  EbkNode* JoinSequence(EbkNode* existing, EbkNode* first, EbkNode* last, const Outlines& old, const Outlines& fresh);

  // Where a call point (a return point) belongs in the run of sync nodes at `position`.
  static EbkNode* ClusterStartForCall(EbkNode* position);
  static EbkNode* ClusterEndForReturn(EbkNode* position);

private:
  void ChangeOutlineNr(EbkSyncWithOutlineNode& node, const Outlines& old, const Outlines& fresh) const;
  void PrepareRows(EbkNode* first, EbkNode* last);
  void DeriveEntryRows();
  void RewriteAttachedSets(EbkCodeNode& node) const;
  void RegisterRows(const std::vector<EbkBacktraceReturnPointSyncNode*>& points) const;
  void RenumberReturns(EbkNode* first, EbkNode* last, const Outlines& old, const Outlines& fresh) const;
  void RenumberLabel(EbkNode& node, const Outlines& old, const Outlines& fresh);
  void PairReturnPoints(const std::vector<EbkNode*>& source, const std::vector<EbkNode*>& join) const;
  EbkBacktraceRowTable& Rows() const;

  Kind kind_;
  EbkBacktraceReturnPointSyncNode* returnPoint_ = nullptr;
  BtCallingConvention* convention_;
  EbkGraph* destination_ = nullptr;
  EbkBacktraceRow* conventionRow_ = nullptr;
  EbkHandler& handler_;
  std::map<EbkBacktraceRow*, EbkBacktraceRow*, EbkBacktraceRowOrder> rowMap_;
  RowSet entryRows_;
  RowSet joinedRows_;
};
