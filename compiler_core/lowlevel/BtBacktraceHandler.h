// What the low-level graphs ask of the module's call-frame analysis: annotating a graph with
// its call-frame data, finishing the module after the debug-information step, recording each
// graph with its output block, refreshing what depends on the sets attached to code nodes,
// merging two such sets, and the module's table of backtrace rows. The module handler makes
// one at its construction and owns it.
#pragma once

#include <cstdint>

class EbkAttachedSet;
class EbkBacktraceRowTable;
class EbkGraph;
class EbkGraphOrder;
class EbkLabel;
class EbkLabelNode;
class EbkNode;
class OgSegmentPart;
struct EbkGraphGroup;

class BtBacktraceHandler {
public:
  virtual ~BtBacktraceHandler() = default;

  virtual void AnnotateGraph(EbkGraph& graph) = 0;
  virtual void FinishModule() = 0;
  // At the end of the graph's emission; `slot` is an empty handler slot.
  virtual void RecordGraph(EbkGraph& graph, OgSegmentPart& block, void* slot, uint8_t callFrameFlag) = 0;
  // Rebuilds the flow and the call-frame and stack data that depend on attached sets: of one
  // graph, of every graph of a group, of every graph of the module (with each graph's
  // return-point records).
  virtual void RefreshGraph(EbkGraph& graph) = 0;
  virtual void RefreshGroup(const EbkGraphGroup& group) = 0;
  virtual void RefreshModule(const EbkGraphOrder& order) = 0;
  // The merged set of a call and the return after it; an empty set leaves the other.
  virtual EbkAttachedSet MergeAttachedSets(const EbkAttachedSet& a, const EbkAttachedSet& b) = 0;
  virtual EbkBacktraceRowTable& RowTable() = 0;
  // A call returning to `point` became a tail jump: the threads the code at the label runs
  // under that returned there now return where the thread that went on there returns.
  virtual void PassReturnPoint(const EbkLabelNode& label, const EbkNode& point) = 0;
  // The code at `entry`, a graph of code shared by jumps, runs for the threads of `from`,
  // which jumps to it.
  virtual void ShareCode(EbkLabel& entry, const EbkGraph& from) = 0;
  // The graph is a subroutine that code calls: an outline thread from its entry label
  // describes its code as a routine of its own, returning to whichever caller called it.
  virtual void EnteredByCalls(EbkGraph& subroutine) = 0;
};
