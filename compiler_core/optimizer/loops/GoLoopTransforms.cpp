// The table of loop transformations, all registered skips until their owners install them.
#include "compiler_core/optimizer/loops/GoLoopTransforms.h"

// Keeps one process-wide table of loop transformations, built on the first call and indexed by
// GoLoopTransformId. Callers read a row through Entry, and Install swaps in a new run function
// while handing back the old one, so that it can be put back later.
GoLoopTransforms& GoLoopTransforms::Instance() {
  static GoLoopTransforms transforms;
  return transforms;
}

// The rows must stand in the order of GoLoopTransformId, since the id is used directly as the
// index. A nullptr run is an empty std::function, which has to be tested before it is called.
GoLoopTransforms::GoLoopTransforms()
    : entries_{{
          {"loop-collapse", "GoLoopCollapse::Run", "Optimizer 13", nullptr},
          {"unroll-and-jam", "GoUnrollAndJam::Run", "Optimizer 13", nullptr},
          {"loop-nesting", "GoLoopNesting::Run", "Optimizer 13", nullptr},
          {"loop-replacement", "GoLoopReplacement::Run", "Optimizer 16", nullptr},
          {"loop-rewrite", "GoLoopRewrite::Run", "Optimizer 13", nullptr},
          {"counter-rewrite", "GoCounterRewrite::Run", "Optimizer 14", nullptr},
          {"loop-code-motion", "GoLoopCodeMotion::Run", "Optimizer 13", nullptr},
          {"reassociation", "GoReassociateLoops", "Optimizer 13", nullptr},
          {"loop-vectorizer", "GoLoopVectorizer::Vectorizer", "Optimizer 16", nullptr},
          {"unroll", "GoUnroll::Run", "Optimizer 13", nullptr},
          {"final-counter-rewrite", "GoFinalCounterRewrite::Run", "Optimizer 14", nullptr},
      }} {}

GoLoopTransformRun GoLoopTransforms::Install(GoLoopTransformId id, GoLoopTransformRun run) {
  GoLoopTransformRun previous = std::move(entries_[static_cast<size_t>(id)].run);
  entries_[static_cast<size_t>(id)].run = std::move(run);
  return previous;
}
