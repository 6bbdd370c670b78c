// The machine-level passes over a function's graph after selection: pseudo instructions
// expanded in phases, the cross-call handler's graph passes and the context tracker's
// passes, the division workaround dropped where nothing needs it; and the module's passes
// after the last function.
#pragma once

#include <cstdint>

class EbkGraph;
class TEbkFunctionInfo;
class TEbkHandler;

// The context tracker's passes over one graph, as the schedule runs them. Each pass answers
// whether it changed the graph.
class TaTrackerPasses {
public:
  virtual ~TaTrackerPasses() = default;
  // A tracker for the graph, destroyed by End.
  virtual void Begin(EbkGraph& graph) = 0;
  virtual void End() = 0;
  // After a stop inside the passes: the tracker goes, the graph stays as the stop left it.
  virtual void Abandon() = 0;
  // 1 flow only, 3 dead-code analysis, 4 value numbers, 5 value numbers and memory.
  virtual void SetLevel(int32_t level) = 0;
  virtual void RaiseLevel(int32_t level) = 0;
  virtual bool FlowSimplification() = 0;
  // With the pass mask 0x3FF.
  virtual bool FlowOptimize() = 0;
  virtual bool DeadCode() = 0;
  virtual bool PeepholeLight() = 0;
  virtual bool RedundantCode() = 0;
  virtual bool PeepholeHeavy() = 0;
};

// Expands the pseudo instructions of the kinds in `mask` in place; with `rescan` the walk goes
// on through what an expansion inserted. Whether any was expanded.
bool ExpandPseudos(EbkGraph& graph, uint32_t mask, bool rescan);
// The tracker's schedule by the function's level.
void RunTracker(EbkGraph& graph, const TEbkFunctionInfo& info, TaTrackerPasses& tracker);
// Drops every division-workaround marker that is not volatile when no instruction needs it;
// whether any went.
bool DropDivWorkarounds(EbkGraph& graph);
// The whole schedule; without the tracker when the run switched it off.
void RunFunctionPasses(TEbkHandler& handler, EbkGraph& graph, TaTrackerPasses* tracker);
