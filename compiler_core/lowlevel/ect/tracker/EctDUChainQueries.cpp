// The questions the passes ask of one chain: its unique next or previous user seen from a
// node, whether a node is its first use, and how many real uses it has through the phis it
// feeds. Walks go only as far as the first definition or use.
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

#include <algorithm>

namespace {

bool IsHolder(const EctBlockNode& node) { return node.NodeKind() == EctBlockNode::kPhiHolder; }

// The earliest (latest) reference of the chain in the block, in node order.
EctBlockNode* ReferenceIn(const EctDUChain& chain, const EctBasicBlock& block, bool earliest) {
  EctBlockNode* found = nullptr;
  for (EctBlockNode* reference : chain.References()) {
    if (reference->Block() != &block) continue;
    if (!found || (earliest ? EctNodePrecedes(reference, found) : EctNodePrecedes(found, reference))) found = reference;
  }
  return found;
}

}  // namespace

bool EctDUChainAnalyzer::HasUniqueNextUser(EctDUChain& chain, uint32_t r, EctBlockNode& node, EctBlockNode*& user) {
  user = nullptr;
  if (chain.References().empty()) return false;
  EctBasicBlock& home = *node.Block();
  const uint32_t slots = graph_.BlockSlots();
  SmallBitSet users;
  SmallBitSet follow;
  std::vector<EctDUChain*> owner(slots, nullptr);
  for (EctBlockNode* reference : chain.References()) {
    EctBasicBlock& block = *reference->Block();
    if (IsHolder(*reference)) {
      follow.Insert(block.Number());
      owner[block.Number()] = &chain;
    } else if (&block == &home) {
      if (EctNodePrecedes(reference, &node) || reference == &node) {
        users.Insert(block.Number());
        owner[block.Number()] = &chain;
      } else if (!user || EctNodePrecedes(reference, user)) {
        user = reference;
      }
    } else {
      users.Insert(block.Number());
      owner[block.Number()] = &chain;
    }
  }
  if (user) return true;
  SmallBitSet done;
  while (!follow.Empty()) {
    for (uint32_t number : SmallBitSet(follow)) {
      EctPhiNode* phi = PhiOf(*graph_.Block(number), r);
      done.Insert(number);
      if (!phi || phi == &chain) continue;
      for (EctBlockNode* reference : phi->References()) {
        const uint32_t at = reference->Block()->Number();
        owner[at] = phi;
        if (!IsHolder(*reference))
          users.Insert(at);
        else if (!done.Contains(at))
          follow.Insert(at);
      }
    }
    follow.Subtract(done);
  }
  SmallBitSet frontier;
  frontier.Insert(home.Number());
  SmallBitSet visited;
  SmallBitSet reached;
  SmallBitSet stopped;
  while (!frontier.Empty()) {
    SmallBitSet next;
    for (uint32_t number : frontier) next.UnionWith(graph_.Successors(*graph_.Block(number)));
    visited.UnionWith(frontier);
    reached.UnionWith(next);
    next.Subtract(users);
    next.Subtract(stopped);
    for (uint32_t number : SmallBitSet(next)) {
      const EctDataFlowBlock* data = BlockData(graph_, number);
      EctDUChain* defined = data ? data->DefinedChain(r) : nullptr;
      if (defined && !defined->AsPhi()) {
        next.Erase(number);
        stopped.Insert(number);
      }
    }
    next.Subtract(visited);
    frontier = std::move(next);
  }
  reached.IntersectWith(users);
  if (reached.Count() != 1) return false;
  const uint32_t target = reached.NextAtOrAfter(0);
  user = owner[target] ? ReferenceIn(*owner[target], *graph_.Block(target), true) : nullptr;
  return user != nullptr;
}

bool EctDUChainAnalyzer::HasUniquePrevUser(EctDUChain& chain, uint32_t r, EctBlockNode& node, EctBlockNode*& user) {
  user = nullptr;
  if (chain.References().empty()) return false;
  EctBasicBlock& home = *node.Block();
  const uint32_t definerBlock = chain.Definer()->Block()->Number();
  SmallBitSet users;
  users.Insert(definerBlock);
  for (EctBlockNode* reference : chain.References()) {
    EctBasicBlock& block = *reference->Block();
    if (&block == &home) {
      if (EctNodePrecedes(&node, reference) || reference == &node)
        users.Insert(block.Number());
      else if (!user || EctNodePrecedes(user, reference))
        user = reference;
    } else {
      users.Insert(block.Number());
    }
  }
  if (user) return true;
  SmallBitSet frontier;
  frontier.Insert(home.Number());
  SmallBitSet visited;
  SmallBitSet reached;
  while (!frontier.Empty()) {
    SmallBitSet next;
    for (uint32_t number : frontier) next.UnionWith(graph_.Predecessors(*graph_.Block(number)));
    visited.UnionWith(frontier);
    reached.UnionWith(next);
    next.Subtract(users);
    next.Erase(definerBlock);
    for (uint32_t number : SmallBitSet(next)) {
      const EctDataFlowBlock* data = BlockData(graph_, number);
      if (data && data->DefinedChain(r)) next.Erase(number);
    }
    next.Subtract(visited);
    frontier = std::move(next);
  }
  reached.IntersectWith(users);
  if (reached.Count() != 1) return false;
  user = ReferenceIn(chain, *graph_.Block(reached.NextAtOrAfter(0)), false);
  return user != nullptr;
}

bool EctDUChainAnalyzer::IsFirstUse(EctDUChain& chain, uint32_t r, EctBlockNode& node) {
  if (chain.ReferenceCount() == 1 && chain.Reference(0) == &node) return true;
  EctBlockNode& definer = *chain.Definer();
  for (EctBlockNode* at = definer.Next(); at; at = at->Next()) {
    if (at == &node) return true;
    const EctDataFlowNode* data = at->DataFlow();
    if (data && (data->UseSet().Contains(r) || data->DefSet().Contains(r))) return false;
  }
  const EctBasicBlock& target = *node.Block();
  SmallBitSet work;
  work.Insert(definer.Block()->Number());
  SmallBitSet visited;
  SmallBitSet seen;
  while (!work.Empty()) {
    SmallBitSet fresh = SmallBitSet::Difference(work, visited);
    visited.UnionWith(fresh);
    work.Clear();
    for (uint32_t number : fresh) {
      const EctBasicBlock& block = *graph_.Block(number);
      if (&block == &target || block.DataFlow()->ReachingChain(r) != &chain) continue;
      seen.UnionWith(graph_.Successors(block));
      work.UnionWith(graph_.Successors(block));
    }
  }
  for (const EctBlockNode* reference : chain.References())
    if (reference->Block() != &target && seen.Contains(reference->Block()->Number())) return false;
  for (EctBlockNode* at = target.First(); at; at = at->Next()) {
    if (at == &node) return true;
    const EctDataFlowNode* data = at->DataFlow();
    if (data && !at->IsLabel() && (data->UseSet().Contains(r) || data->DefSet().Contains(r))) return false;
  }
  return false;
}

uint32_t EctDUChainAnalyzer::CountReferences(EctDUChain& chain, uint32_t r) {
  // Each phi is followed once, so phis that feed themselves end the walk.
  std::vector<EctDUChain*> work{&chain};
  std::vector<const EctDUChain*> followed{&chain};
  std::vector<const EctBlockNode*> counted;
  while (!work.empty()) {
    EctDUChain* current = work.back();
    work.pop_back();
    for (EctBlockNode* reference : current->References()) {
      if (!IsHolder(*reference)) {
        if (std::find(counted.begin(), counted.end(), reference) == counted.end()) counted.push_back(reference);
        continue;
      }
      EctPhiNode* phi = PhiOf(*reference->Block(), r);
      if (phi && std::find(followed.begin(), followed.end(), phi) == followed.end()) {
        followed.push_back(phi);
        work.push_back(phi);
      }
    }
  }
  return uint32_t(counted.size());
}
