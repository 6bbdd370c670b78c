// The access records of root statements: calls and assembly read and write what their effects
// say plus any memory, loads and stores what their variable and their address may reach.
#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"

#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

namespace {

// ComputeBlock and ComputedRecord ask this before computing; ComputeRoot does not, so a caller can
// still give a root of another kind a record by calling it directly.
bool IsComputedRoot(int32_t kind) {
  return kind == go_jump_if_false || kind == go_jump_if_true || kind == go_call_with_exit || kind == go_switch ||
         kind == go_return_value || kind == go_root_expr || kind == go_asm;
}

}  // namespace

// The universe is read once and becomes the any-memory index: with a universe of 100, index 100
// means any memory and a full set spans 101.
GoAccessSets::GoAccessSets(GoFunction& function)
    : dataFlow_(*function.DataFlow()), anyMemory_(function.DataFlow()->Universe()) {}

const GoAccessRecord* GoAccessSets::Record(const GoRootCvm& root) const {
  const auto found = records_.find(&root);
  return found == records_.end() ? nullptr : &found->second;
}

const GoAccessRecord* GoAccessSets::ComputedRecord(const GoRootCvm& root) {
  // A record that exists is returned as it stands, so a root rewritten since then is not walked
  // again.
  if (const GoAccessRecord* record = Record(root)) return record;
  if (!IsComputedRoot(root.Kind())) return nullptr;
  ComputeRoot(root);
  return Record(root);
}

void GoAccessSets::ComputeBlock(const GoBasicBlock& block) {
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root))
    if (IsComputedRoot(root->Kind())) ComputeRoot(*root);
}

void GoAccessSets::ComputeRoot(const GoRootCvm& root) {
  // Nothing is cleared here: computing a root a second time only adds, and accesses it no longer
  // makes stay in the record. Adding roots to the map does not move the other records, so pointers
  // to them stay good.
  GoAccessRecord& record = records_[&root];
  const uint32_t universe = anyMemory_ + 1;
  SmallBitSet direct(universe);
  if (root.Kind() == go_asm) {
    SmallBitSet read(universe), write(universe);
    uint8_t clobber = 0;
    dataFlow_.CallEffect(nullptr, read, write, clobber);
    read.Insert(anyMemory_);
    write.Insert(anyMemory_);
    record.reads.UnionWith(read);
    record.writes.UnionWith(write);
    record.flags |= GoAccessRecord::kOpaque;
  }
  std::vector<const GoExprCvm*> work;
  if (root.Op1()) work.push_back(root.Op1());
  // Operands are pushed whether or not the node is an access, so loads nested in addresses, values
  // and call arguments get their own visit.
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (node->Op2()) work.push_back(node->Op2());
    if (node->Op1()) work.push_back(node->Op1());
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access) continue;
    const int32_t kind = node->Kind();
    if (node->AsCall(go_any_kind) || kind == go_asm) {
      SmallBitSet read(anyMemory_), write(anyMemory_);
      GoNodeAccesses(*access, dataFlow_, anyMemory_, read, write);
      record.reads.UnionWith(read);
      record.writes.UnionWith(write);
      record.reads.Insert(anyMemory_);
      record.writes.Insert(anyMemory_);
      record.flags |= GoAccessRecord::kOpaque;
    } else if (kind == go_load || kind == go_dependent_load_paired) {
      AddLoad(*access, record, direct);
    } else if (kind == go_store) {
      AddStore(*access, record);
    } else {
      // Definitions, increments, compound and bit-field accesses: what the access reaches.
      SmallBitSet read(anyMemory_), write(anyMemory_);
      // These reads go to the record and not to the direct set. A root that loads a variable
      // plainly and also reads it here therefore gets kAliasedRead, even with no pointer involved.
      GoNodeAccesses(*access, dataFlow_, anyMemory_, read, write);
      record.reads.UnionWith(read);
      record.writes.UnionWith(write);
      if (access->IsVolatileAccess()) record.flags |= GoAccessRecord::kOpaque;
    }
  }
  // The test must come before the union, or each direct load would look aliased. Loading variable
  // 5 beside a pointer load that may reach 5 gives direct {5} and reads {5, ...}, which sets the
  // flag; without the pointer load the sets are disjoint.
  if (!record.reads.Disjoint(direct)) record.flags |= GoAccessRecord::kAliasedRead;
  record.reads.UnionWith(direct);
}

void GoAccessSets::AddLoad(const GoIndExprCvm& load, GoAccessRecord& record, SmallBitSet& direct) {
  if (load.IsVolatileAccess()) record.flags |= GoAccessRecord::kOpaque;
  SmallBitSet read(anyMemory_), write(anyMemory_);
  GoNodeAccesses(load, dataFlow_, anyMemory_, read, write);
  const GoVar* variable = load.Variable();
  // Without a variable number there is no bit for the target, so any memory stands for it and
  // nothing counts as a direct read.
  if (!variable || variable->Number() < 0) {
    record.reads.Insert(anyMemory_);
    record.reads.UnionWith(read);
    return;
  }
  if (variable->IsIndirectMemory()) record.reads.Insert(anyMemory_);
  // The variable's own storage is the direct read; only what else the address may reach
  // counts as a read through an alias.
  const SmallBitSet own = GoStorageOf(*variable);
  // If the storage is {3} and the address may reach {3, 7}, then 3 goes to the direct set and 7 to
  // the reads.
  direct.UnionWith(own);
  read.Subtract(own);
  record.reads.UnionWith(read);
}

void GoAccessSets::AddStore(const GoIndExprCvm& store, GoAccessRecord& record) {
  if (store.IsVolatileAccess()) record.flags |= GoAccessRecord::kOpaque;
  SmallBitSet read(anyMemory_), write(anyMemory_);
  // Only the write set is used below; loads inside the store's operands are recorded when
  // ComputeRoot's walk reaches them.
  GoNodeAccesses(store, dataFlow_, anyMemory_, read, write);
  const GoVar* variable = store.Variable();
  if (!variable || variable->Number() < 0) {
    record.writes.Insert(anyMemory_);
  } else {
    record.writes.Insert(static_cast<uint32_t>(variable->Number()));
    if (variable->IsIndirectMemory()) record.writes.Insert(anyMemory_);
    if (variable->HasIndirectVariables()) record.writes.UnionWith(variable->IndirectVariableNumbers());
  }
  record.writes.UnionWith(write);
}
