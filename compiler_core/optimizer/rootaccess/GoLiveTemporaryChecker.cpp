#include "compiler_core/optimizer/rootaccess/GoLiveTemporaryChecker.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

// Every access kind but the plain store reads what it names: compound assignments and
// increments of each kind, bit-field reads and writes (a write keeps the other bits), paired
// and dependent accesses. Leaving one out would let a pass take a read variable for dead.
void GoLiveTemporaryChecker::Collect(const GoRootCvm& statement) {
  for (GoExprCvm* node = const_cast<GoRootCvm&>(statement).FirstLeaf(); node; node = node->PostOrderNext()) {
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    const int32_t number = access ? access->VariableNumber() : -1;
    if (number < 0 || node->Kind() == go_store) continue;
    if (node->Kind() == go_load) OnLoad(*access);
    live_.Insert(static_cast<uint32_t>(number));
  }
}
