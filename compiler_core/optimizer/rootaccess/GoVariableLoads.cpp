// The plain loads of one variable in a statement: a walk that gives up as soon as the variable
// may be read in some other way, since a substitution into the loads found would then miss it.
#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

#include <utility>

namespace {

bool SameTree(const GoExprCvm* a, const GoExprCvm* b) { return a && b && a->Compare(b) == 0; }

// Whether an address of `addressed` hands v (itself or one of its parts) to the callee.
bool HandsOver(const GoVar* addressed, const GoVar& variable) {
  if (!addressed) return false;
  if (addressed == &variable) return true;
  return addressed->HasSubVariables() && variable.Number() >= 0 &&
         addressed->SubVariableNumbers().Contains(static_cast<uint32_t>(variable.Number()));
}

// Whether the load may read v, as the data flow answers.
bool MayReach(GoDataFlowImpl& flow, const GoIndExprCvm& load, const GoVar& variable) {
  if (variable.Number() < 0) return true;
  SmallBitSet read(flow.Universe()), write(flow.Universe());
  GoNodeAccesses(load, flow, flow.Universe(), read, write);
  return read.Contains(static_cast<uint32_t>(variable.Number()));
}

}  // namespace

void GoFindVariableLoads(GoDataFlowImpl& flow, const GoRootCvm& root, const GoVar& variable,
                         std::vector<const GoIndExprCvm*>& result, const GoRootCvm* store) {
  std::vector<std::pair<const GoExprCvm*, bool>> work;
  if (root.Op1()) work.emplace_back(root.Op1(), false);
  auto fail = [&] { result.clear(); };
  while (!work.empty()) {
    auto [node, argument] = work.back();
    work.pop_back();
    const int32_t kind = node->Kind();
    if (argument && (kind == go_var_addr || kind == go_addr_add) && HandsOver(GoAddressedVariable(node), variable))
      return fail();
    if (kind == go_arg || kind == go_asm_arg) {
      if (node->Op2()) work.emplace_back(node->Op2(), true);
      if (node->Op1()) work.emplace_back(node->Op1(), true);
      continue;
    }
    if (kind == go_dependent_load_paired || kind == go_paired_store) continue;
    if (kind == go_load) {
      const GoIndExprCvm& load = *node->AsIndExpr(go_load);
      if (load.Variable() == &variable) {
        // An assembler statement reads this one in memory: nothing can stand in for it.
        if (GoAsmArgCvm::IsMemoryOperandValue(&load)) return fail();
        if (GoIsPartialAccessOf(load, variable)) {
          if (!store || !SameTree(store->Op1() ? store->Op1()->Op1() : nullptr, load.Op1()) ||
              !SameTree(root.Op1() ? root.Op1()->Op1() : nullptr, load.Op1()))
            return fail();
        }
        result.push_back(&load);
      } else if (MayReach(flow, load, variable)) {
        return fail();
      }
      if (node->Op2()) work.emplace_back(node->Op2(), false);
      if (node->Op1()) work.emplace_back(node->Op1(), false);
      continue;
    }
    if (node->Op2()) work.emplace_back(node->Op2(), argument);
    if (node->Op1()) work.emplace_back(node->Op1(), argument);
  }
}

const GoIndExprCvm* GoSingleVariableLoad(GoDataFlowImpl& flow, const GoRootCvm& root, const GoVar& variable) {
  std::vector<const GoIndExprCvm*> loads;
  GoFindVariableLoads(flow, root, variable, loads);
  return loads.size() == 1 ? loads.front() : nullptr;
}
