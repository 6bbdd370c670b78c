#include "compiler_core/optimizer/looptransforms/GoInstallLoopTransforms.h"

#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/inductions/GoInductionElimination.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/looptransforms/GoCounterTestFolder.h"
#include "compiler_core/optimizer/looptransforms/GoLoopCollapse.h"
#include "compiler_core/optimizer/looptransforms/GoLoopJammer.h"
#include "compiler_core/optimizer/looptransforms/GoLoopMotion.h"
#include "compiler_core/optimizer/looptransforms/GoLoopPeelStep.h"
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"
#include "compiler_core/optimizer/looptransforms/GoReassociator.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

void GoInstallLoopTransforms() {
  GoLoopTransforms& transforms = GoLoopTransforms::Instance();
  transforms.Install(GoLoopTransformId::rewrite, [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
    return loop && info && GoFoldCounterTests(state, loop, *info, state.Function().SimpleMaker());
  });
  transforms.Install(GoLoopTransformId::code_motion, [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
    return loop && info && GoMoveLoopCode(state, loop, *info, state.Function().SimpleMaker());
  });
  transforms.Install(GoLoopTransformId::reassociation, [](GoLoopOptimizerState& state, GoLoop*, GoLoopInfoImpl*) {
    GoCtrlFlow* flow = state.Function().ControlFlow();
    if (flow && flow->DominatorTree() && flow->LoopTree() && state.Analysis())
      GoReassociateLoops(state.Function(), state, flow->LoopTree(), *state.Analysis());
    return false;
  });
  transforms.Install(GoLoopTransformId::collapse, [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
    return loop && info && GoCollapseLoops(loop, *info, state);
  });
  transforms.Install(GoLoopTransformId::unroll_and_jam,
                     [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
                       return loop && info && GoUnrollAndJamLoop(loop, *info, state);
                     });
  transforms.Install(GoLoopTransformId::nesting, [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
    GoLoopPeelStep step(GoMain::Instance().TargetSettings(), state.Function(), state);
    return loop && info && step.Run(loop, *info);
  });
  transforms.Install(GoLoopTransformId::unroll, [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
    if (loop && info) GoUnrollLoop(loop, *info, state);
    return false;
  });
  transforms.Install(GoLoopTransformId::counter_rewrite,
                     [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
                       return loop && info &&
                              GoPrepareInductions(loop, *info, state.Function().SimpleMaker(), state.Function(), state);
                     });
  transforms.Install(GoLoopTransformId::final_counter_rewrite,
                     [](GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfoImpl* info) {
                       return loop && info &&
                              GoEliminateInductions(loop, *info, state.Function().SimpleMaker(), state.Function(), state);
                     });
}
