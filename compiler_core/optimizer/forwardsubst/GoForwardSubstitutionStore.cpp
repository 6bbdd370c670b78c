// Forwarding one store into the statement that reads its variable last: whether the variable
// may move (admission), whether the store's value still means the same at the reader, and the
// rewrite itself.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

bool SameAddressTree(const GoExprCvm* a, const GoExprCvm* b) { return a && b && a->Compare(b) == 0; }

// A load of a whole variable named by its address: the one value that may be read twice.
bool IsPlainVariableLoad(const GoExprCvm& node) {
  if (node.Kind() != go_load || !node.Op1() || node.Op1()->Kind() != go_var_addr) return false;
  const GoIndExprCvm& load = *node.AsIndExpr(go_load);
  return !load.IsVolatileAccess() && load.Variable() && !GoIsPartialAccessOf(load, *load.Variable());
}

// x = x + y with y not a constant: the variable accumulated, or null.
const GoVar* AccumulatedVariable(const GoRootCvm& root) {
  if (root.Kind() != go_root_expr || !root.Op1() || root.Op1()->Kind() != go_store) return nullptr;
  const GoIndExprCvm& store = *root.Op1()->AsIndExpr(go_store);
  const GoExprCvm* value = store.Op2();
  if (!value || value->Kind() != go_add || !value->Op1() || value->Op1()->Kind() != go_load || !value->Op2() ||
      value->Op2()->AsConst())
    return nullptr;
  if (!SameAddressTree(value->Op1()->Op1(), store.Op1())) return nullptr;
  return store.Variable();
}

// The whole-variable loads of the tree, by variable.
void WholeLoadedVariables(const GoExprCvm* tree, std::vector<const GoVar*>& out) {
  GoAnyNode(tree, [&](const GoExprCvm& node) {
    const GoIndExprCvm* load = node.Kind() == go_load ? node.AsIndExpr(go_load) : nullptr;
    if (load && load->Variable() && load->Variable()->Number() >= 0 && !GoIsPartialAccessOf(*load, *load->Variable()))
      out.push_back(load->Variable());
    return false;
  });
}

// Whether the tree accesses memory at the address that loads v whole.
bool AddressesThrough(const GoExprCvm* tree, const GoVar& variable) {
  return GoAnyNode(tree, [&](const GoExprCvm& node) {
    const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
    const GoExprCvm* address = access ? access->Op1() : nullptr;
    return address && address->Kind() == go_load && address->AsIndExpr(go_load)->Variable() == &variable;
  });
}

}  // namespace

bool GoForwardSubstitutionImpl::Admitted(const GoVar& variable, const GoRootCvm& store, const GoRootCvm* receiver) {
  const uint32_t number = NumberOf(variable);
  if (crossForwarded_.Contains(number)) {
    givenUp_.Insert(number);
    return false;
  }
  const GoExprCvm* value = StoreValue(store);
  if (variable.KindMark2() && !(value && value->AsConst())) return false;
  if (variable.IsSingleBlock() || !variable.Symbol() || variable.IsIndirectMemory()) return true;
  // A named variable that lives across blocks takes no temporary's value at the medium
  // level: the temporary would live on in it.
  std::vector<const GoVar*> loaded;
  WholeLoadedVariables(value, loaded);
  bool refused = false;
  for (const GoVar* source : loaded) {
    const uint32_t sourceNumber = NumberOf(*source);
    if (crossForwarded_.Contains(sourceNumber)) {
      givenUp_.Insert(sourceNumber);
      return false;
    }
    if (!highLevel_ && !source->Symbol() && !source->IsIndirectMemory()) {
      givenUp_.Insert(sourceNumber);
      refused = true;
    }
  }
  if (refused && receiver) {
    const GoVar* accumulated = AccumulatedVariable(store);
    const GoVar* other = AccumulatedVariable(*receiver);
    if (accumulated && other) return accumulated != other;
  }
  return !refused;
}

// p = p + size right after an access through p stays where it is: the code generator makes
// the pair one post-incrementing access.
bool GoForwardSubstitutionImpl::PostIncrementGuard(const GoRootCvm& store, const GoVar& variable) const {
  const GoIndExprCvm& access = *store.Op1()->AsIndExpr(go_store);
  const GoExprCvm* value = access.Op2();
  if (!value || value->Kind() != go_addr_add || !value->Op1() || value->Op1()->Kind() != go_load) return false;
  const GoIndExprCvm& base = *value->Op1()->AsIndExpr(go_load);
  if (base.Variable() != &variable || GoIsPartialAccessOf(base, variable)) return false;
  const GoConstCvm* step = value->Op2() ? value->Op2()->AsConst() : nullptr;
  PaType* pointed = value->Type() ? value->Type()->PointedToType() : nullptr;
  if (!step || !pointed || step->Value64() != static_cast<int64_t>(pointed->Size())) return false;
  const GoBasicBlock& block = *store.Block();
  for (const GoRootCvm* earlier = block.PrevRoot(&store); earlier; earlier = block.PrevRoot(earlier)) {
    if (earlier->Kind() != go_root_expr) continue;
    if (AddressesThrough(earlier->Op1(), variable)) return true;
    if (const GoAccessRecord* record = sets_.Record(*earlier); record && record->writes.Contains(NumberOf(variable)))
      return false;
  }
  return false;
}

bool GoForwardSubstitutionImpl::TypesFit(const std::vector<const GoIndExprCvm*>& uses, const GoExprCvm& value) const {
  const bool scalar = value.Type() && value.Type()->AsScalar();
  for (const GoIndExprCvm* use : uses)
    if (!GoSameType(use->Type(), value.Type()) || (use->Type() && use->Type()->AsScalar()) != scalar) return false;
  return uses.size() == 1 || IsPlainVariableLoad(value);
}

bool GoForwardSubstitutionImpl::Forward(Receiver& receiver, GoRootCvm& store, bool crossBlock) {
  const GoIndExprCvm& access = *store.Op1()->AsIndExpr(go_store);
  const GoVar& variable = *access.Variable();
  const GoAccessRecord& stored = *sets_.Record(store);
  if (!Admitted(variable, store, receiver.statement)) return false;
  if (!stored.reads.Disjoint(receiver.writtenSince) || !stored.writes.Disjoint(receiver.readSince)) return false;
  // Only whole stores: a part stored leaves the rest of the variable to the old value.
  if (GoIsPartialAccessOf(access, variable) || access.IsVolatileAccess()) return false;
  std::vector<const GoIndExprCvm*> uses;
  GoFindVariableLoads(flow_, *receiver.statement, variable, uses);
  if (uses.empty() || PostIncrementGuard(store, variable)) return false;
  const GoExprCvm& value = *access.Op2();
  if (!TypesFit(uses, value)) return false;
  for (const GoIndExprCvm* use : uses)
    discarded_.push_back(const_cast<GoIndExprCvm*>(use)->ReplaceWith(value.Clone(maker_)));
  receiver.record->reads.Erase(NumberOf(variable));
  receiver.record->reads.UnionWith(stored.reads);
  receiver.record->flags |= stored.flags & GoAccessRecord::kAliasedRead;
  receiver.changed = true;
  receiver.candidates.Erase(NumberOf(variable));
  AddCandidates(receiver, stored.reads);
  // The reader stores what the store wrote: an earlier value of it may now flow in as well.
  if (const GoIndExprCvm* own = StoreOf(*receiver.statement); own && own->Variable() == &variable &&
                                                               !receiver.writtenSince.Contains(NumberOf(variable)) &&
                                                               !receiver.readSince.Contains(NumberOf(variable)))
    if (Candidate(NumberOf(variable))) receiver.candidates.Insert(NumberOf(variable));
  forwarded_.Insert(NumberOf(variable));
  if (crossBlock) crossForwarded_.Insert(NumberOf(variable));
  Delete(store);
  return true;
}
