// The module's call-frame analysis until a target installs its own (the STM8 handler does at
// once): a run that asks for no debug information needs none of its records, so every step
// does nothing then; with debug information asked for, each step stops naming itself. The row
// table is real: the graphs and the code-moving passes keep it.
#pragma once

#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkBacktraceRow.h"

class EbkHandler;

class EbkBacktraceStandIn final : public BtBacktraceHandler {
public:
  explicit EbkBacktraceStandIn(EbkHandler& handler) : handler_(handler) {}

  void AnnotateGraph(EbkGraph& graph) override;
  void FinishModule() override;
  void RecordGraph(EbkGraph& graph, OgSegmentPart& block, void* slot, uint8_t callFrameFlag) override;
  void RefreshGraph(EbkGraph& graph) override;
  void RefreshGroup(const EbkGraphGroup& group) override;
  void RefreshModule(const EbkGraphOrder& order) override;
  EbkAttachedSet MergeAttachedSets(const EbkAttachedSet& a, const EbkAttachedSet& b) override;
  EbkBacktraceRowTable& RowTable() override { return rows_; }
  // The stand-in makes no threads.
  void PassReturnPoint(const EbkLabelNode&, const EbkNode&) override {}
  void ShareCode(EbkLabel&, const EbkGraph&) override {}
  void EnteredByCalls(EbkGraph&) override {}

private:
  // Stops with "<step>: no call-frame analysis installed" when the run asks for debug
  // information.
  void NotBuiltWithDebug(const char* step) const;

  EbkHandler& handler_;
  EbkBacktraceRowTable rows_;
};
