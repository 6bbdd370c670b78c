// The exporters that keep statement stepping true to the flow while a graph is written: the
// one that tells the debug receiver which statement follows which and where the code exits,
// and the one that repeats a statement before code that the statement placed last in the
// layout does not reach.
#pragma once

#include "compiler_core/lowlevel/EbkReachabilityExport.h"

#include <map>
#include <unordered_map>

class EbkDebugReceiver;
class EbkStatementSyncNode;

class EbkStatementReachabilityExporter final
    : public EbkPerOutlineDataflowExporter<EbkSyncReachabilityOutlineState> {
public:
  explicit EbkStatementReachabilityExporter(EbkDebugReceiver& receiver) : receiver_(receiver) {}
  void ExportOutline(EbkOutline* outline, const EbkSyncReachabilityOutlineState& state, EbkNode& node) override;

private:
  EbkDebugReceiver& receiver_;
};

class EbkLinearizeStatementsExporter final
    : public EbkPerOutlineDataflowExporter<EbkStatementsReachabilityOutlineState> {
public:
  // Notes where each statement of the graph stands, for finding the first one that reaches a node.
  explicit EbkLinearizeStatementsExporter(EbkGraph& graph);
  void ExportOutline(EbkOutline* outline, const EbkStatementsReachabilityOutlineState& state,
                     EbkNode& node) override;
  // How many statement copies were placed.
  size_t Copies() const { return copies_; }

private:
  struct Seen {
    EbkStatementSyncNode* last = nullptr;
    EbkStatementSyncNode* inserted = nullptr;
  };

  std::map<EbkOutline*, Seen, EbkOutlineOrder> seen_;
  std::unordered_map<const EbkSyncWithOutlineNode*, size_t> place_;
  size_t copies_ = 0;
};

// The two steps run on a graph while it is written: the statements are linearised, then
// their successors and exits go to the receiver.
void LinearizeStatements(EbkGraph& graph);
void ReportStatementReachability(EbkGraph& graph, EbkDebugReceiver& receiver);
