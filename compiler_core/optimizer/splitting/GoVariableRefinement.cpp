// One refinement step over a function's variables, in table order.
#include "compiler_core/optimizer/splitting/GoVariableRefinement.h"

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/splitting/GoPointerTargets.h"
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"

GoRefinementStep GoRefineVariables(GoFunction& function, GoMakerBase& maker, bool mediumOrHigher, bool high) {
  GoVarTab& table = function.VarTab();
  GoVarAccessCollector collector(function, maker);
  GoUntiePointerMemory(table);
  collector.Collect(function.Blocks().First(), high);
  GoRefinementStep step;
  // The variables a replacement makes join the table behind the ones looked at.
  const int32_t count = table.LiveCount();
  for (int32_t i = 0; i < count; ++i) {
    GoVar::Common* variable = table.At(i);
    variable->SetNumber(i);
    if (collector.Summarize(*variable, mediumOrHigher)) step.changed = true;
  }
  table.AdmitPending();
  step.typeSafe = collector.TypeSafe();
  return step;
}
