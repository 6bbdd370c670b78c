// The statement-reachability and the linearising exporters.
#include "compiler_core/lowlevel/EbkStatementExporters.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkDebugEmission.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// No statement follows the code along the flow.
bool IsStatementExit(const EbkNode& node) {
  // Sync nodes and labels are never exits; the answer depends on the instruction alone, apart from
  // the node's ends-flow flag. A call counts when control does not come back behind it.
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code) return false;
  const EbkInstruction& instruction = *code->Instruction();
  if ((code->Flags() & EbkCodeNode::kEndsFlow) || instruction.EndsFlowHere(code, false) || instruction.IsSpecialFlow())
    return true;
  if (instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter())
    return true;
  return instruction.IsCall() && !instruction.FallsThrough();
}

// The step a record is left by: its last one; records carry no step levels.
const DiSourceStep* SourceStep(const EbkSyncNode& node) {
  const EbkSyncInfo* info = node.Info();
  if (!info || info->Continuations().empty()) return nullptr;
  return info->Continuations().back();
}

}  // namespace

void EbkStatementReachabilityExporter::ExportOutline(EbkOutline* outline, const EbkSyncReachabilityOutlineState& state,
                                                     EbkNode& node) {
  // At an exit, every statement that reaches the node is marked, whatever its own outline.
  if (IsStatementExit(node)) {
    for (const EbkSyncWithOutlineNode* passed : state.Nodes())
      if (passed->Info()) receiver_.MarkExit(*passed->Info());
  }
  const EbkSyncWithOutlineNode* sync = node.AsSyncWithOutlineNode();
  if (!sync || sync->Outline() != outline || !state.IsRelevant(*sync) || !sync->Info()) return;
  // Each reaching statement gets its own link: if S1 and S2 both reach S3, two links are reported.
  // Statements without a step are passed over.
  for (const EbkSyncWithOutlineNode* passed : state.Nodes())
    if (const DiSourceStep* from = SourceStep(*passed)) receiver_.LinkStatements(*from, *sync->Info());
}

EbkLinearizeStatementsExporter::EbkLinearizeStatementsExporter(EbkGraph& graph) {
  // Numbers the statements 0, 1, 2 in layout order. Copies inserted later get no place.
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (const EbkStatementSyncNode* statement = node->AsStatementSyncNode()) place_.emplace(statement, place_.size());
}

void EbkLinearizeStatementsExporter::ExportOutline(EbkOutline* outline,
                                                   const EbkStatementsReachabilityOutlineState& state, EbkNode& node) {
  Seen& seen = seen_[outline];
  if (EbkStatementSyncNode* statement = node.AsStatementSyncNode()) {
    // A real statement in the layout also ends the effect of an earlier copy.
    if (statement->Outline() == outline) seen = {statement, nullptr};
    return;
  }
  if (!node.AsCodeNode() || state.Nodes().empty() || !seen.last) return;
  // Nothing to repeat if the statement last in the layout reaches this code, or the original of
  // the last copy does.
  if (state.Contains(seen.last) || (seen.inserted && state.Contains(seen.inserted))) return;
  // The reaching statement placed first in the graph.
  EbkStatementSyncNode* first = nullptr;
  size_t firstPlace = 0;
  for (EbkSyncWithOutlineNode* passed : state.Nodes()) {
    auto where = place_.find(passed);
    EbkStatementSyncNode* statement = passed->AsStatementSyncNode();
    if (where == place_.end() || !statement || statement->Outline() != outline) continue;
    if (!first || where->second < firstPlace) std::tie(first, firstPlace) = std::pair(statement, where->second);
  }
  if (!first) FatalGeneralErrorF("Must have a found a sync point here");
  auto* copy = new EbkStatementSyncNode(first->Info() ? first->Info()->Copy() : nullptr, outline);
  node.Container()->InsertAfter(copy, node.Previous());
  // The solved state knows the original but not the copy, so both are kept. If S1 is repeated
  // before code that S2 does not reach, the next code reached by S1 finds it here and gets no
  // second copy.
  seen = {copy, first};
  ++copies_;
}

void LinearizeStatements(EbkGraph& graph) {
  EbkStatementsReachabilityAnalyzer analyzer(graph);
  analyzer.Solve();
  // Built before the export, so that places are counted without copies.
  EbkLinearizeStatementsExporter exporter(graph);
  Export(analyzer, exporter);
}

void ReportStatementReachability(EbkGraph& graph, EbkDebugReceiver& receiver) {
  // Solves on the graph as it now stands, so copies from a preceding linearisation take part.
  EbkSyncReachabilityAnalyzer analyzer(graph);
  analyzer.Solve();
  EbkStatementReachabilityExporter exporter(receiver);
  Export(analyzer, exporter);
}
