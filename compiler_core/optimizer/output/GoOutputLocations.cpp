// Where the output's trees say their variables live: one code-generator location per
// variable (with its register candidacy), the location sets of accesses and calls, and the
// visible-variable sets of debug steps. The words of a new location are the register
// candidacy (word 1) and the alignment with the memory attribute above it (word 2); a static
// symbol takes the back end's static location of the symbol instead.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/output/GoQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>
#include <vector>

namespace {

// A named variable of the function itself: an unknown address or a callee may reach it.
bool IsNamedLocal(const GoVar& variable) {
  return !variable.IsTemporary() && variable.Symbol() && variable.IsLocal();
}

}  // namespace

bool GoIsVolatileVariable(const GoVar& variable) {
  PaSymbol* symbol = variable.Symbol();
  return (variable.Type() && variable.Type()->IsVolatile()) || (symbol && symbol->Type() && symbol->Type()->IsVolatile());
}

bool GoOutput::DeadOnEntry(const GoVar& parameter) const {
  GoDataFlow* flow = function_.DataFlowStale() ? nullptr : function_.DataFlow();
  const GoBasicBlock* first = function_.Blocks().First();
  if (!flow || !first || GoIsVolatileVariable(parameter)) return false;
  if (!flow->IsDeadAtEntry(*first, parameter)) return false;
  const GoVarTab& table = function_.VarTab();
  const SmallBitSet parts = parameter.SubVariableNumbers();
  for (uint32_t n = parts.NextAtOrAfter(0); n < parts.UpperBound(); n = parts.NextAtOrAfter(n + 1))
    if (int32_t(n) >= table.LiveCount() || !table.At(int32_t(n)) || !flow->IsDeadAtEntry(*first, *table.At(int32_t(n))))
      return false;
  return true;
}

BeLocation* GoOutput::LocationFor(GoVar* variable) {
  if (!variable) return nullptr;
  if (auto found = locations_.find(variable); found != locations_.end()) return found->second;
  if (auto constant = constants_.find(variable); constant != constants_.end()) {
    BeLocation* location = factory_.Constant(constant->second.type, constant->second.value, false, nullptr);
    locations_.emplace(variable, location);
    return location;
  }
  PaSymbol* symbol = variable->Symbol();
  PaType* type = variable->Type();
  const bool candidate = flag8_ && !GoIsVolatileVariable(*variable);
  const uintptr_t placement =
      uintptr_t(variable->Alignment()) | uintptr_t(type && type->HasMemoryAttribute() ? type->MemoryAttribute() : 0) << 8;
  const bool fresh = !symbol || variable->IsLocal() || variable->IsTemporary();
  BeLocation* location = factory_.NewVariableLocation(type, fresh, symbol, candidate ? 1 : 0, placement, false, nullptr);
  locations_.emplace(variable, location);
  return location;
}

BeLocationSet* GoOutput::LocationSet(const SmallBitSet& numbers) {
  if (auto found = stepSets_.find(numbers); found != stepSets_.end()) return found->second;
  BeLocationSet* set = factory_.NewLocationSet();
  const GoVarTab& table = function_.VarTab();
  for (uint32_t n = numbers.NextAtOrAfter(0); n < numbers.UpperBound(); n = numbers.NextAtOrAfter(n + 1))
    if (int32_t(n) < table.LiveCount())
      if (BeLocation* location = LocationFor(table.At(int32_t(n)))) set->Insert(*location);
  stepSets_.emplace(numbers, set);
  return set;
}

// Only a named variable whose address the function takes for more than its own loads and
// stores can be reached through an unknown address or changed by a callee.
BeLocationSet* GoOutput::ReachableLocations() {
  if (reachable_) return reachable_;
  SmallBitSet numbers;
  GoRootCvm* head = function_.RootList().First();
  std::vector<std::pair<GoCvm*, GoCvm*>> pending;  // node, parent
  for (GoRootCvm* root = head; root; root = root->NextOrNull(head)) pending.emplace_back(root, nullptr);
  while (!pending.empty()) {
    const auto [node, parent] = pending.back();
    pending.pop_back();
    if (const GoVarAddrCvm* address = node->AsVarAddr()) {
      const GoVar* variable = address->Variable();
      const GoIndExprCvm* access = parent ? parent->AsIndExpr(go_any_kind) : nullptr;
      const bool ownAccess = access && access->Op1() == node;
      if (variable && variable->Number() >= 0 && IsNamedLocal(*variable) && !ownAccess)
        numbers.Insert(uint32_t(variable->Number()));
    }
    if (GoExprCvm* second = node->Op2()) pending.emplace_back(second, node);
    if (GoExprCvm* first = node->Op1()) pending.emplace_back(first, node);
  }
  return reachable_ = LocationSet(numbers);
}

BeLocationSet* GoOutput::AccessLocations(const GoIndExprCvm& access) {
  GoVar* variable = access.Variable();
  // The memory behind a pointer has no place of its own: it is wherever the pointer points.
  if (!variable || variable->IsIndirectMemory()) return ReachableLocations();
  // A part shares its whole's memory: even a whole access of either overlaps the other.
  if (access.IsWholeVariable() && !variable->EnclosingVariable() && !variable->HasSubVariables())
    return factory_.LocationSetOf(LocationFor(variable));
  return EnclosingLocations(*variable);
}

BeLocationSet* GoOutput::EnclosingLocations(const GoVar& variable) {
  SmallBitSet numbers = variable.SubVariableNumbers();
  for (const GoVar* member = &variable; member; member = member->EnclosingVariable())
    if (member->Number() >= 0) numbers.Insert(uint32_t(member->Number()));
  return LocationSet(numbers);
}

SmallBitSet GoOutput::OwnVisible(const DiBlock& block, const DiSourcePosition& position) const {
  SmallBitSet numbers;
  const GoVarTab& table = function_.VarTab();
  const DiSourceRange own = DiScopeSourceRange(block);
  auto add = [&](const PaSymbol* symbol, bool declaredBefore) {
    const GoVar* variable = declaredBefore ? table.Find(symbol, 0) : nullptr;
    if (variable && variable->Number() >= 0) numbers.Insert(uint32_t(variable->Number()));
  };
  for (const PaSymbol* symbol : block.Symbols()) {
    const DiSourceRange declared = symbol->Position();
    add(symbol, declared == own ? !Less(position, declared.Start()) : Less(declared.End(), position));
  }
  if (const DiFunctionBlock* top = block.AsFunctionBlock())
    for (const PaSymbol* parameter : top->Parameters()) add(parameter, true);
  return numbers;
}

const SmallBitSet& GoOutput::EnclosingVisible(const DiBlock& block) {
  // The chain of inner blocks whose contribution is not known yet, innermost first; filled
  // from the outside in, so that nesting depth never recurses.
  std::vector<const DiInnerBlock*> missing;
  for (const DiBlock* at = &block; at && at->AsInnerBlock() && !scopeCache_.count(at); at = at->AsInnerBlock()->Parent())
    missing.push_back(at->AsInnerBlock());
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const DiBlock* parent = (*it)->Parent();
    SmallBitSet visible = parent ? OwnVisible(*parent, DiScopeSourceRange(**it).Start()) : SmallBitSet();
    if (parent && parent->AsInnerBlock()) visible.UnionWith(scopeCache_[parent]);
    scopeCache_[*it] = std::move(visible);
  }
  return scopeCache_[&block];
}

BeLocationSet* GoOutput::StepLocations(const DiStatement* step) {
  const DiBlock* block = step ? step->Block() : nullptr;
  if (flag9_ || !step || !block) {
    if (!emptySet_) emptySet_ = factory_.NewLocationSet();
    return emptySet_;
  }
  SmallBitSet visible = OwnVisible(*block, step->SourceRange().Start());
  if (block->AsInnerBlock()) visible.UnionWith(EnclosingVisible(*block));
  return LocationSet(visible);
}
