// The call-frame analysis's steps until a target installs its own: nothing to do without debug
// information, a loud stop with it.
#include "compiler_core/lowlevel/EbkBacktraceStandIn.h"

#include "compiler_core/lowlevel/EbkAttachedSet.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

void EbkBacktraceStandIn::NotBuiltWithDebug(const char* step) const {
  if (handler_.Output().Settings().debugInfo)
    FatalGeneralError((std::string(step) + ": no call-frame analysis installed").c_str());
}

void EbkBacktraceStandIn::AnnotateGraph(EbkGraph&) { NotBuiltWithDebug("BtBacktraceHandler::AnnotateGraph"); }

void EbkBacktraceStandIn::FinishModule() { NotBuiltWithDebug("BtBacktraceHandler::FinishModule"); }

void EbkBacktraceStandIn::RecordGraph(EbkGraph&, OgSegmentPart&, void*, uint8_t) {
  NotBuiltWithDebug("BtBacktraceHandler::RecordGraph");
}

void EbkBacktraceStandIn::RefreshGraph(EbkGraph& graph) {
  graph.ClearCaches();
  graph.BuildFlow(true);
  NotBuiltWithDebug("BtBacktraceRefresh");
}

void EbkBacktraceStandIn::RefreshGroup(const EbkGraphGroup& group) {
  for (EbkGraph* graph : group.layout) RefreshGraph(*graph);
}

void EbkBacktraceStandIn::RefreshModule(const EbkGraphOrder& order) {
  for (EbkGraph* graph : order.AllGraphs()) RefreshGraph(*graph);
}

EbkAttachedSet EbkBacktraceStandIn::MergeAttachedSets(const EbkAttachedSet& a, const EbkAttachedSet& b) {
  return EbkMergeCallAndReturn(a, b);
}
