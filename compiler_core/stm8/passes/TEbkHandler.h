// The STM8 module handler of the low-level graphs: it installs the STM8 plug-ins and runs the
// steps the pass schedule asks of it, per function graph (the cross-call loop, the extra
// cross-call pass, hoisting) and once per module (the interprocedural cross-jump and the
// module cross-call). The generic passes these steps are made of that the low-level graph has
// not built yet are registered skips that show in the phase trace.
#pragma once

#include "compiler_core/lowlevel/EbkHandler.h"

class EbkGraph;
class TEbkCrossCallHandler;

class TEbkHandler : public EbkHandler {
public:
  // The STM8 plug-ins and the module's pass word.
  TEbkHandler();

  TEbkCrossCallHandler& StmCrossCall() const;

  // Per function graph; each answers whether it changed the graph.
  bool RunCrossCallLoop(EbkGraph& graph);
  bool RunExtraCrossCall(EbkGraph& graph);
  bool RunIntraCrossJump(EbkGraph& graph);
  bool RunHoisting(EbkGraph& graph);
  // After the module's last function.
  bool RunInterproceduralCrossJump();
  void RunModule();

protected:
  // The generic passes; the stand-ins of the tests replace them.
  virtual void CrossCallAnalysis(EbkGraph& graph);
  virtual bool ProcessGraph(EbkGraph& graph);
  virtual bool ExtraCrossCall(EbkGraph& graph);
  virtual bool Hoisting(EbkGraph& graph);
  virtual bool InterproceduralCrossJump();
  virtual bool CrossJumpFollowUp();
  virtual void ModuleCrossCall();
};
