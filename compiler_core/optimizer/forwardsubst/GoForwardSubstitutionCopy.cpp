// The copy shapes of forward substitution: t = e; ... x = t; ... f(t), with t read nowhere
// else, becomes x = e; ... f(x): the temporary between a value and its copy goes, and the
// reader takes the copy. Likewise t = x; x = t + 1; f(t) becomes f(x); x = x + 1, the step
// moved after the reader, where the code generator makes the pair one post-incrementing
// access.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

namespace {

// The plain load of a whole variable that the copy stores (or steps by a constant), or null.
const GoIndExprCvm* CopiedVariableLoad(const GoIndExprCvm& store, bool& step) {
  const GoExprCvm* value = store.Op2();
  step = value && (value->Kind() == go_add || value->Kind() == go_addr_add) && value->Op2() && value->Op2()->AsConst();
  if (step) value = value->Op1();
  if (!value || value->Kind() != go_load || !value->Op1() || value->Op1()->Kind() != go_var_addr) return nullptr;
  const GoIndExprCvm& load = *value->AsIndExpr(go_load);
  if (load.IsVolatileAccess() || !load.Variable() || load.Variable()->Number() < 0 ||
      GoIsPartialAccessOf(load, *load.Variable()))
    return nullptr;
  return &load;
}

}  // namespace

// T is the copy x = a (or the step x = a + k); U, the store that last put a value into a
// before it (for the step, a load of x).
bool GoForwardSubstitutionImpl::ForwardThroughCopy(Receiver& receiver, GoRootCvm& copy, GoRootCvm*& resume) {
  GoIndExprCvm& store = *StoreOf(copy);
  bool step = false;
  const GoIndExprCvm* copied = CopiedVariableLoad(store, step);
  if (!copied || !store.Variable() || copied->Variable() == store.Variable() ||
      GoIsPartialAccessOf(store, *store.Variable()) || store.IsVolatileAccess())
    return false;
  const GoVar& variable = *copied->Variable();
  const uint32_t a = NumberOf(variable);
  const uint32_t x = NumberOf(*store.Variable());
  GoAccessRecord& copyRecord = *sets_.Record(copy);
  if (!receiver.candidates.Contains(a) || receiver.readSince.Contains(a) ||
      !copyRecord.writes.Disjoint(receiver.writtenSince) || !copyRecord.writes.Disjoint(receiver.readSince))
    return false;
  // The step goes after the reader: the reader must be a plain statement that leaves x alone.
  if (step && (receiver.statement->Kind() != go_root_expr || receiver.record->reads.Contains(x) ||
               receiver.record->writes.Contains(x)))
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
      // For the step, a = x itself.
      if (step && (!into->Op2() || into->Op2()->Kind() != go_load || !into->Op2()->Op1() ||
                   into->Op2()->Op1()->Compare(store.Op1()) != 0))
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
  resume = block.PrevRoot(&copy);
  if (step) {
    copy.Unlink();
    copy.InsertAfter(receiver.statement);
  }
  return true;
}
