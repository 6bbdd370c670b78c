// The peephole pass's reaching-definition scan: the hooks record, before each statement's own
// definitions, what reaches its loads of followed variables, and at each block's end what
// reaches the merges of its successors.
#include "compiler_core/optimizer/peephole/GoPeepholeScan.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <utility>

GoPeepholeScan::GoPeepholeScan(GoDataFlowImpl& dataFlow, uint32_t variableCount,
                               std::unordered_set<const GoVar*> followed)
    : GoReachingDef(dataFlow, variableCount, false), followed_(std::move(followed)) {}

const GoRootCvm* GoPeepholeScan::Reaching(const GoVar& variable) const {
  return LatestClobber(variable) ? nullptr : LastFullDefinition(variable);
}

void GoPeepholeScan::Visit(const GoRootCvm& root) {
  if (const GoPhiCvm* merge = const_cast<GoRootCvm&>(root).AsPhi()) {
    const GoVar* variable = merge->Variable();
    if (!variable || !followed_.count(variable)) return;
    Merge& entry = merges_.try_emplace(merge->CreationNumber(), Merge{merge, {}}).first->second;
    entry.incoming.push_back(Reaching(*variable));
    return;
  }
  // A store inside the statement (not the statement's own, which comes last) may come before
  // a load of its variable: those loads get no definition.
  const GoExprCvm* own = root.Op1() && root.Op1()->Kind() == go_store ? root.Op1() : nullptr;
  std::unordered_set<const GoVar*> storedInside;
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext())
    if (node->Kind() == go_store && node != own) storedInside.insert(node->AsIndExpr(go_store)->Variable());
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->Kind() != go_load) continue;
    const GoVar* variable = node->AsIndExpr(go_load)->Variable();
    if (!variable || !followed_.count(variable)) continue;
    loads_[node->CreationNumber()] = {storedInside.count(variable) ? nullptr : Reaching(*variable), variable};
  }
}

void GoPeepholeScan::CheckDefinition(const GoRootCvm& definition) {
  const int32_t kind = definition.Kind();
  if (kind == go_phi || kind == go_leave) return;
  const GoExprCvm* expression = definition.Op1();
  if (kind == go_call_with_exit) return;
  if (kind == go_root_expr && expression &&
      (expression->Kind() == go_store || expression->Kind() == go_volatile_use || expression->Kind() == go_asm))
    return;
  FatalGeneralError("GoPeephole::Impl::Optimize - strange def???");
}
