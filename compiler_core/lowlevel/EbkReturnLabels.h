// The return side of shared code in the module's debug step: where each outline that enters
// shared code comes back to, the outline return points tied to those labels, and the debug
// records of outline points, which tell the debugger where an outline goes on.
#pragma once

#include "compiler_core/lowlevel/EbkOutlineUpdate.h"

// The labels the outlines entering shared code from the graph return to; a cross call without
// a label after it gets a new one.
void EbkCollectReturnLabels(EbkModuleOutlineRecord& record, EbkGraph& graph);

class EbkReturnLabelHandler final : public EbkPerOutlineDataflowExporter<EbkStatementsReachabilityOutlineState> {
public:
  EbkReturnLabelHandler(EbkModuleOutlineRecord& record, EbkGraph& graph);
  void ExportOutline(EbkOutline* outline, const EbkStatementsReachabilityOutlineState& state, EbkNode& node) override;
  bool Changed() const { return changed_; }

private:
  EbkModuleOutlineRecord& record_;
  std::set<EbkOutline*, EbkOutlineOrder> handled_;
  bool changed_ = false;
};

// Every outline point of the graph gets a record of gates: a return point one to its return
// label, a call point one per outline it lists, to where that outline's code starts.
void EbkWriteOutlineRecords(const EbkModuleOutlineRecord& record, EbkGraph& graph);
