// The local sets of each block, from one walk over its statements in execution order (each
// statement's tree in post-order, so operands come before what uses them).
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"

#include <vector>

namespace {

GoBitSetArray EmptyArray(int32_t numberCount, uint32_t universe) {
  return GoBitSetArray(static_cast<size_t>(numberCount), SmallBitSet(universe));
}

// Word by word: a call's effects name every global, and one insert per member made the
// effects question the costliest step of the reaching-definition scans.
void Insert(SmallBitSet& set, const GoVariableSet& numbers, uint32_t universe) {
  if (numbers.Numbers().UpperBound() <= universe) return set.UnionWith(numbers.Numbers());
  SmallBitSet inside(numbers.Numbers());
  inside.Truncate(universe);
  set.UnionWith(inside);
}

void InsertVariable(SmallBitSet& set, const GoVar* variable) {
  if (variable->Number() >= 0) set.Insert(static_cast<uint32_t>(variable->Number()));
  set.UnionWith(variable->SubVariableNumbers());
}

// The direct access of an indirect variable, or null.
const GoVar* DirectIndirectAccess(const GoIndExprCvm& access) {
  const GoVar* variable = access.AsCall(go_any_kind) ? nullptr : access.Variable();
  return variable && variable->IsIndirectMemory() ? variable : nullptr;
}

// The indirect variables of the pointers among what a node writes: once a pointer changes, the
// memory it reached before is not what an access through it reaches. Writing a variable itself
// never ends the reach of a pointer that holds its address. The pointers with such variables are
// found once per walk: a call writes every global, and few of them are such pointers.
class Repointing {
public:
  explicit Repointing(const GoVarTab& table)
      : table_(table), universe_(static_cast<uint32_t>(table.LiveCount())), pointers_(universe_) {
    for (uint32_t number = 0; number < universe_; ++number)
      if (table.At(static_cast<int32_t>(number))->HasIndirectVariables()) pointers_.Insert(number);
  }

  SmallBitSet Memory(const SmallBitSet& written) const {
    SmallBitSet memory(universe_);
    for (uint32_t number : SmallBitSet::Intersection(written, pointers_))
      memory.UnionWith(table_.At(static_cast<int32_t>(number))->IndirectVariableNumbers());
    return memory;
  }

private:
  const GoVarTab& table_;
  uint32_t universe_;
  SmallBitSet pointers_;
};

// Calls `visit` with every node of the block's statements in execution order.
template <typename Visit>
void WalkBlock(const GoBasicBlock& block, Visit&& visit) {
  for (const GoRootCvm* root = block.Roots().First(); root; root = block.NextRoot(root))
    for (const GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) visit(*node);
}

// The indirect variable with what encloses it and that one's parts: what an access of the
// memory touches.
SmallBitSet MemoryGroup(const GoVar& memory) {
  SmallBitSet group;
  if (memory.Number() >= 0) group.Insert(static_cast<uint32_t>(memory.Number()));
  if (const GoVar* parent = memory.EnclosingVariable()) InsertVariable(group, parent);
  return group;
}

// One block's use/definition sets as its accesses come.
class UseDefBlockWalk {
public:
  UseDefBlockWalk(GoUseDefSets& sets, size_t block, uint32_t universe)
      : usedFirst_(sets.usedFirst[block]), used_(sets.used[block]), defined_(sets.defined[block]),
        repointed_(sets.repointed[block]), universe_(universe) {}

  void Visit(const GoIndExprCvm& access, const Repointing& repointing, GoNodeEffects& effects) {
    const bool call = access.AsCall(go_any_kind) != nullptr;
    const GoVar* variable = call ? nullptr : access.Variable();
    if (access.Kind() == go_load) {
      if (variable && variable->IsIndirectMemory()) Use(*variable);
      return;
    }
    if (!call && access.Kind() != go_store) return;
    if (call) defined_.Fill(universe_);
    SmallBitSet memory(universe_);
    if (variable) {
      memory = variable->IndirectVariableNumbers();
    } else {
      SmallBitSet read(universe_), write(universe_);
      GoNodeAccesses(access, effects, universe_, read, write);
      memory = repointing.Memory(write);
    }
    defined_.UnionWith(memory);
    repointed_.UnionWith(memory);
    if (variable && variable->IsIndirectMemory()) Use(*variable);
  }

private:
  void Use(const GoVar& memory) {
    const SmallBitSet group = MemoryGroup(memory);
    used_.UnionWith(group);
    repointed_.Subtract(group);
    usedFirst_.UnionWith(SmallBitSet::Difference(group, defined_));
  }

  SmallBitSet& usedFirst_;
  SmallBitSet& used_;
  SmallBitSet& defined_;
  SmallBitSet& repointed_;
  uint32_t universe_;
};

// One access as the access-certainty sets take it: the group of the memory it names directly
// (empty for other accesses), what it may write, and whether it calls.
struct CertaintyAccess {
  SmallBitSet group;
  SmallBitSet write;
  bool call = false;
};

}  // namespace

// A write of a part changes the whole. The set holds the variable and what encloses it, so it
// starts in the list form: a set of the universe's width per access made every scan over a
// function of many variables grow with the square of its size.
SmallBitSet GoStorageOf(const GoVar& variable) {
  SmallBitSet set;
  InsertVariable(set, &variable);
  for (const GoVar* up = variable.EnclosingVariable(); up; up = up->EnclosingVariable())
    if (up->Number() >= 0) set.Insert(static_cast<uint32_t>(up->Number()));
  return set;
}

void GoNodeAccesses(const GoIndExprCvm& node, GoNodeEffects& effects, uint32_t universe, SmallBitSet& read,
                    SmallBitSet& write) {
  if (const GoAsmCvm* assembly = node.AsAsm()) {
    effects.AsmEffect(*assembly, read, write);
    return;
  }
  GoVariableSet reads, writes;
  node.CollectAccesses(effects, reads, writes);
  Insert(read, reads, universe);
  Insert(write, writes, universe);
  if (const GoVar* variable = node.AsCall(go_any_kind) ? nullptr : node.Variable())
    if (!writes.IsEmpty()) write.UnionWith(GoStorageOf(*variable));
}

GoIndirectReachLocals GoCollectIndirectReach(const GoBasicBlock* first, int32_t numberCount, const GoVarTab& table,
                                             GoNodeEffects& effects) {
  const uint32_t universe = static_cast<uint32_t>(table.LiveCount());
  GoIndirectReachLocals locals{EmptyArray(numberCount, universe), EmptyArray(numberCount, universe),
                               EmptyArray(numberCount, universe)};
  const Repointing repointing(table);
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    const size_t b = static_cast<size_t>(block->Number());
    SmallBitSet& taken = locals.taken[b];
    SmallBitSet& written = locals.written[b];
    SmallBitSet& onward = locals.writtenOnward[b];
    WalkBlock(*block, [&](const GoExprCvm& node) {
      if (const GoVarAddrCvm* address = node.AsVarAddr()) {
        if (address->Variable() && !GoIsAccessBase(*address)) InsertVariable(taken, address->Variable());
        return;
      }
      const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
      if (!access) return;
      SmallBitSet read(universe), write(universe);
      GoNodeAccesses(*access, effects, universe, read, write);
      const SmallBitSet repointed = repointing.Memory(write);
      written.UnionWith(repointed);
      onward.UnionWith(repointed);
      if (const GoVar* indirect = DirectIndirectAccess(*access)) {
        const SmallBitSet group = GoStorageOf(*indirect);
        taken.UnionWith(group);
        onward.Subtract(group);
      }
    });
  }
  return locals;
}

GoLocalSets GoCollectLocalSets(const GoBasicBlock* first, int32_t numberCount, uint32_t universe,
                               GoNodeEffects& effects) {
  GoLocalSets locals{EmptyArray(numberCount, universe), EmptyArray(numberCount, universe),
                     EmptyArray(numberCount, universe)};
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    const size_t b = static_cast<size_t>(block->Number());
    SmallBitSet& mayRead = locals.mayRead[b];
    SmallBitSet& mayWrite = locals.mayWrite[b];
    SmallBitSet& definedFirst = locals.definedFirst[b];
    WalkBlock(*block, [&](const GoExprCvm& node) {
      const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
      if (!access) return;
      SmallBitSet read(universe), write(universe);
      GoNodeAccesses(*access, effects, universe, read, write);
      mayRead.UnionWith(read);
      mayWrite.UnionWith(write);
      if (access->Kind() != go_store || access->AsCall(go_any_kind) || !access->IsWholeVariable() ||
          access->IsVolatileAccess())
        return;
      SmallBitSet whole(universe);
      InsertVariable(whole, access->Variable());
      whole.Subtract(mayRead);
      definedFirst.UnionWith(whole);
    });
  }
  return locals;
}

// Every write counts, through pointers too: an access is certain only when nothing that may
// change its memory comes between, and a larger clobber only ever makes fewer accesses certain.
// For the same reason a group the block clobbers after its last access of it leaves `groups`:
// at the block's end the earlier access says nothing of the memory.
GoAccessCertaintySets GoCollectAccessCertainty(const GoBasicBlock* first, int32_t numberCount, uint32_t universe,
                                               GoNodeEffects& effects) {
  std::vector<std::vector<CertaintyAccess>> accesses(static_cast<size_t>(numberCount));
  SmallBitSet named;
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    std::vector<CertaintyAccess>& list = accesses[static_cast<size_t>(block->Number())];
    WalkBlock(*block, [&](const GoExprCvm& node) {
      const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
      if (!access) return;
      CertaintyAccess entry;
      if (const GoVar* indirect = DirectIndirectAccess(*access)) entry.group = MemoryGroup(*indirect);
      SmallBitSet read;
      GoNodeAccesses(*access, effects, universe, read, entry.write);
      entry.call = access->AsCall(go_any_kind) != nullptr;
      named.UnionWith(entry.group);
      named.UnionWith(entry.write);
      list.push_back(std::move(entry));
    });
  }
  GoAccessCertaintySets locals;
  // A member beyond the universe is outside what a call's "every variable" holds: such sets
  // keep their numbers.
  locals.compact = named.UpperBound() <= universe;
  std::vector<uint32_t> index(locals.compact ? universe : 0);
  if (locals.compact)
    for (uint32_t number : named) {
      index[number] = static_cast<uint32_t>(locals.variables.size());
      locals.variables.push_back(number);
    }
  locals.width = locals.compact ? static_cast<uint32_t>(locals.variables.size()) + 1 : universe;
  auto renumbered = [&](const SmallBitSet& set) {
    if (!locals.compact) return set;
    SmallBitSet out;
    for (uint32_t number : set) out.Insert(index[number]);
    return out;
  };
  for (GoBitSetArray* array : {&locals.groups, &locals.uncovered, &locals.clobbered, &locals.stored})
    *array = EmptyArray(numberCount, locals.width);
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    const size_t b = static_cast<size_t>(block->Number());
    SmallBitSet& groups = locals.groups[b];
    SmallBitSet& uncovered = locals.uncovered[b];
    SmallBitSet& clobbered = locals.clobbered[b];
    SmallBitSet& stored = locals.stored[b];
    for (const CertaintyAccess& entry : accesses[b]) {
      // A store of the memory itself accesses it before (and whatever) it writes.
      const SmallBitSet group = renumbered(entry.group);
      const SmallBitSet write = renumbered(entry.write);
      uncovered.UnionWith(SmallBitSet::Difference(group, stored));
      clobbered.UnionWith(write);
      groups.Subtract(write);
      if (entry.call)
        stored.Fill(locals.width);
      else
        stored.UnionWith(write);
      groups.UnionWith(group);
      clobbered.Subtract(group);
    }
  }
  return locals;
}

GoBitSetArray GoExpandAccessCertainty(const GoAccessCertaintySets& locals, GoBitSetArray solved, uint32_t universe) {
  if (!locals.compact) return solved;
  SmallBitSet others(universe, true);
  for (uint32_t number : locals.variables) others.Erase(number);
  GoBitSetArray out(solved.size());
  for (size_t block = 0; block < solved.size(); ++block)
    for (uint32_t member : solved[block]) {
      if (member < locals.variables.size())
        out[block].Insert(locals.variables[member]);
      else
        out[block].UnionWith(others);
    }
  return out;
}

// A definition of a pointer defines what it points to: the indirect variables of every pointer
// a store or call may write are defined there, and repointed until read again.
GoUseDefSets GoCollectUseDefSets(const GoBasicBlock* first, int32_t numberCount, const GoVarTab& table,
                                 GoNodeEffects& effects) {
  const uint32_t universe = static_cast<uint32_t>(table.LiveCount());
  GoUseDefSets locals{EmptyArray(numberCount, universe), EmptyArray(numberCount, universe),
                      EmptyArray(numberCount, universe), EmptyArray(numberCount, universe)};
  const Repointing repointing(table);
  for (const GoBasicBlock* block = first; block; block = block->NextBlock()) {
    UseDefBlockWalk walk(locals, static_cast<size_t>(block->Number()), universe);
    WalkBlock(*block, [&](const GoExprCvm& node) {
      const GoIndExprCvm* access = node.AsIndExpr(go_any_kind);
      if (access) walk.Visit(*access, repointing, effects);
    });
  }
  return locals;
}
