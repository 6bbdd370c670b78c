// The copy shape of forward substitution: t = e; ... x = t; ... f(t), with t read nowhere
// else, becomes x = e; ... f(x): the temporary between a value and its copy goes, and the
// reader takes the copy.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

namespace {

// The plain load of a whole variable that the copy stores, or null.
const GoIndExprCvm* CopiedVariableLoad(const GoIndExprCvm& store) {
  const GoExprCvm* value = store.Op2();
  if (!value || value->Kind() != go_load || !value->Op1() || value->Op1()->Kind() != go_var_addr) return nullptr;
  const GoIndExprCvm& load = *value->AsIndExpr(go_load);
  if (load.IsVolatileAccess() || !load.Variable() || load.Variable()->Number() < 0 ||
      GoIsPartialAccessOf(load, *load.Variable()))
    return nullptr;
  return &load;
}

}  // namespace

// T is the copy x = a; U, the store that last put a value into a before it.
bool GoForwardSubstitutionImpl::ForwardThroughCopy(Receiver& receiver, GoRootCvm& copy) {
  GoIndExprCvm& store = *StoreOf(copy);
  const GoIndExprCvm* copied = CopiedVariableLoad(store);
  if (!copied || !store.Variable() || copied->Variable() == store.Variable() ||
      GoIsPartialAccessOf(store, *store.Variable()) || store.IsVolatileAccess())
    return false;
  const GoVar& variable = *copied->Variable();
  const uint32_t a = NumberOf(variable);
  GoAccessRecord& copyRecord = *sets_.Record(copy);
  if (!receiver.candidates.Contains(a) || receiver.readSince.Contains(a) ||
      !copyRecord.writes.Disjoint(receiver.writtenSince) || !copyRecord.writes.Disjoint(receiver.readSince))
    return false;
  const GoIndExprCvm* use = GoSingleVariableLoad(flow_, *receiver.statement, variable);
  if (!use) return false;
  // The store into a before the copy, with nothing between that reads a or writes it with more.
  const GoBasicBlock& block = *copy.Block();
  SmallBitSet writtenBetween = receiver.writtenSince;
  GoRootCvm* source = nullptr;
  for (GoRootCvm* earlier = block.PrevRoot(&copy); earlier; earlier = block.PrevRoot(earlier)) {
    if (earlier->Kind() == go_label || earlier->Kind() == go_enter) return false;
    if (earlier->Kind() == go_sync) continue;
    const GoAccessRecord* record = sets_.Record(*earlier);
    if (!record || record->reads.Contains(a)) return false;
    if (record->writes.Contains(a)) {
      const GoIndExprCvm* into = StoreOf(*earlier);
      if (record->writes.Count() != 1 || (record->flags & GoAccessRecord::kOpaque) || !into ||
          into->Variable() != &variable || GoIsPartialAccessOf(*into, variable))
        return false;
      source = earlier;
      break;
    }
    writtenBetween.UnionWith(record->writes);
  }
  if (!source) return false;
  const GoAccessRecord& sourceRecord = *sets_.Record(*source);
  const GoExprCvm& value = *StoreOf(*source)->Op2();
  if (!Admitted(variable, *source, nullptr) || !sourceRecord.reads.Disjoint(writtenBetween) ||
      !GoSameType(use->Type(), value.Type()) || !GoSameType(copied->Type(), value.Type()))
    return false;
  GoExprCvm* reload = maker_.CloneLoad(use->Type(), store.Op1()->Clone(maker_), &store);
  discarded_.push_back(const_cast<GoIndExprCvm*>(use)->ReplaceWith(reload));
  discarded_.push_back(const_cast<GoIndExprCvm*>(copied)->ReplaceWith(value.Clone(maker_)));
  receiver.record->reads.UnionWith(copyRecord.reads);
  receiver.record->reads.UnionWith(copyRecord.writes);
  receiver.record->reads.Erase(a);
  copyRecord.reads.Erase(a);
  copyRecord.reads.UnionWith(sourceRecord.reads);
  receiver.candidates.Erase(a);
  receiver.changed = true;
  Delete(*source);
  return true;
}
