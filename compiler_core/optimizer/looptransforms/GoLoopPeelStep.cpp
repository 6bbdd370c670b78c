#include "compiler_core/optimizer/looptransforms/GoLoopPeelStep.h"

#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

int32_t GoBlockWeight(const GoBasicBlock* block) {
  int32_t weight = 0;
  for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
    if (root->Kind() == go_root_expr) weight += root->Weight();
  return weight;
}

bool GoLoopPeelStep::Run(GoLoop* loop, GoLoopInfo& info) {
  const GoRootCvm* label = loop->Header()->Roots().First();
  if (!label || (label->AsLabel() && label->AsLabel()->LabelFlag())) return false;
  // A loop under #pragma unroll is the unroller's: a peel would take its constant start.
  if (info.UnrollPragmaFactor() > 1 || !info.IsInnermost()) return false;
  GoLoopUnroller unroller(state_, loop, info);
  return unroller.PeelFirst(settings_.UnrollMaxSize(function_));
}
