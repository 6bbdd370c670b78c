// Keeping the outline information of shared code consistent in the module's debug step: every
// entry into shared code gets an outline call point listing an outline of the shared graph,
// the statement current at the entry is carried into the shared code, and the caller's outline
// goes on after a cross call with the statement at which the called code ended. The module
// record says which shared outline stands for which outline of its caller.
#pragma once

#include "compiler_core/lowlevel/EbkReachabilityExport.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class EbkCodeNode;
class EbkGraphOrder;
class EbkLabel;
class EbkOutlineCallPointSyncNode;
class EbkStatementSyncNode;

// One per module step.
struct EbkModuleOutlineRecord {
  explicit EbkModuleOutlineRecord(EbkGraphOrder& order) : order(order) {}

  // The caller's outline a shared outline stands for; null for none.
  EbkOutline* MappingOf(EbkOutline* outline) const;
  void Map(EbkOutline* outline, EbkOutline* to);
  bool HasReturnLabel(EbkOutline* outline) const { return returnLabels.count(outline) != 0; }
  // The label, or null for an entry of none and for no entry.
  EbkLabel* ReturnLabel(EbkOutline* outline) const;
  void SetReturnLabel(EbkOutline* outline, EbkLabel* label);

  EbkGraphOrder& order;
  std::map<EbkOutline*, EbkOutline*, EbkOutlineOrder> mapping;
  std::set<EbkOutline*, EbkOutlineOrder> handled;
  std::map<EbkOutline*, EbkLabel*, EbkOutlineOrder> returnLabels;
  std::set<EbkOutline*, EbkOutlineOrder> returnsHandled;
  // Nodes or mappings were added.
  bool changed = false;
};

// Code shared between functions: a cross call leaves its graph to a subroutine and comes back,
// a cross jump leaves it for good.
bool EbkIsCrossCall(const EbkNode& node);
bool EbkIsCrossJump(const EbkNode& node);
// The label node of the code node's destination; null when it has none placed.
EbkLabelNode* EbkDestinationLabelNode(const EbkCodeNode& code);
// The nearest outline call point (or return point) of the outline among the sync and comment
// nodes directly before the node; null when there is none.
EbkOutlinePointSyncNode* EbkClusterOutlinePoint(const EbkNode& node, const EbkOutline* outline, bool call);

class EbkUpdateOutlineInformationExporter final
    : public EbkPerOutlineDataflowExporter<EbkStatementsReachabilityOutlineState> {
public:
  EbkUpdateOutlineInformationExporter(EbkModuleOutlineRecord& record, EbkGraph& graph);
  void ExportOutline(EbkOutline* outline, const EbkStatementsReachabilityOutlineState& state, EbkNode& node) override;
  // The graph's outline information may still move: it stays in the worklist.
  bool Changed() const { return changed_; }

private:
  enum class Start : uint8_t { kUndecided, kStatementFirst, kLeavesFirst };
  void DecideSharedOutlines();
  Start WalkFrom(EbkOutline* outline, const std::vector<EbkLabelNode*>& labels);

  EbkStatementSyncNode* ChosenStatement(const EbkStatementsReachabilityOutlineState& state, EbkNode& node);
  size_t Place(EbkNode* node);
  EbkStatementSyncNode* CopyBefore(EbkStatementSyncNode& statement, EbkOutline* outline, EbkNode& before);
  EbkStatementSyncNode* CopyAfter(EbkStatementSyncNode& statement, EbkOutline* outline, EbkNode& after);
  // Puts a node made here behind `after` (null: at the start) in the container of `near`.
  template <class Node>
  Node* Insert(Node* made, EbkNode& near, EbkNode* after);
  void PlaceEntryStatements(EbkOutlinePointSyncNode& call, EbkStatementSyncNode& statement);
  EbkStatementSyncNode* CalleeStatement(EbkNode* start, EbkOutline* outline);

  void EnterSharedCode(EbkOutline* outline, const EbkStatementsReachabilityOutlineState& state, EbkCodeNode& code);
  void ContinueAfterCrossCall(EbkOutline* outline, EbkStatementSyncNode* chosen, size_t statements,
                              EbkCodeNode& code);
  void FallIntoSharedCode(EbkOutline* outline, EbkStatementSyncNode* chosen, size_t statements, EbkNode& node);

  EbkModuleOutlineRecord& record_;
  EbkGraph& graph_;
  std::set<EbkOutline*, EbkOutlineOrder> update_;
  bool changed_ = false;
  std::unordered_map<const EbkNode*, size_t> place_;
  bool placesStale_ = true;
  std::set<std::pair<const EbkNode*, const EbkOutline*>> searching_;
};
