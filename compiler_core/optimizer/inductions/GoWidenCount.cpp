#include "compiler_core/optimizer/inductions/GoWidenCount.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoExprCvm* GoWidenCount(GoExprCvm* count, GoMakerBase& maker, GoTargetControlAdvanced& target) {
  PaType* type = count->Type()->Unqualified();
  while (PaType* larger = type->NextLargerInteger()) {
    if (larger->BitWidth() > 32 || !target.MayWidenTo(GoCvmAdapter(count), larger)) break;
    count = maker.MakeUnary(count, larger, 0);
    type = larger;
  }
  return count;
}
