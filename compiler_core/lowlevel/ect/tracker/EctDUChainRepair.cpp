// The repairs the chain maintenance shares: a new definition taking over the uses it reaches
// (with the phis it needs), a definition going away in favour of the chain above it, and phis
// that are no longer needed.
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

#include <algorithm>

namespace {

// References outside the block, and the block's phi holder when asked.
class OutsideBlock final : public EctDUChain::Predicate {
public:
  OutsideBlock(const EctBasicBlock& block, bool holder) : block_(block), holder_(holder) {}
  // With holder set, the label at the head of the block passes too. Its phi reads r on the
  // incoming edges, so round a loop it sees what the end of the block carries, unlike the other
  // references inside the block.
  bool Test(const EctBlockNode& reference) const override {
    return reference.Block() != &block_ || (holder_ && &reference == block_.First() && reference.IsLabel());
  }

private:
  const EctBasicBlock& block_;
  bool holder_;
};

}  // namespace

// Every block slot is scanned, because a chain can reach the end of blocks that neither define nor
// use r. A null replacement leaves those blocks with no reaching chain.
void EctDUChainAnalyzer::ReplaceReaching(uint32_t r, const EctDUChain& old, EctDUChain* replacement) {
  for (uint32_t number = 0; number < graph_.BlockSlots(); ++number)
    if (EctDataFlowBlock* data = BlockData(graph_, number); data && data->ReachingChain(r) == &old)
      data->SetReachingChain(r, replacement);
}

void EctDUChainAnalyzer::DestroyChain(EctDUChain* chain) {
  if (!chain) return;
  if (EctPhiNode* phi = chain->AsPhi()) {
    // The resource is not passed in, so it is found by looking for the r under which the holder
    // defines this phi. The holder's definition table must therefore still name the phi when this
    // is called, or its operands keep a reference to the holder.
    EctBlockNode& holder = *phi->Definer();
    for (EctDUChain* operand : std::vector<EctDUChain*>(phi->Operands()))
      for (uint32_t r = 0; r < count_; ++r)
        if (holder.DataFlow() && holder.DataFlow()->DefChain(r) == phi && operand->HasReference(holder)) {
          operand->RemReference(holder, r);
          TellRemoved(r, *operand, holder);
        }
    phi->ClearOperands();
  }
  delete chain;
}

// Here old is the chain that reached node so far and chain is the new definition. Uses further
// down the block move first, then the block's tables, and only then the uses in other blocks,
// which depend on what each block now carries to its end. Frontier holds the blocks where the new
// definition can meet another one.
void EctDUChainAnalyzer::InsertDefinition(uint32_t r, EctBlockNode& node, EctDUChain* old, EctDUChain& chain,
                                          const SmallBitSet& frontier) {
  if (!old) return;
  if (old != &chain) TransferLocalReferences(node, r, *old, chain);
  EctBasicBlock& block = *node.Block();
  EctDataFlowBlock& data = *block.DataFlow();
  if (IsUnreachable(*old->Definer()->Block()) || IsUnreachable(block)) return;
  // Some other chain already leaves the block, so a later definition hides the new one and nothing
  // outside can see it.
  if (data.ReachingChain(r) != old && data.ReachingChain(r) != &chain) return;
  // Read before SetDefinedChain overwrites it, since the comparison below needs the earlier value.
  EctDUChain* defined = data.DefinedChain(r);
  UpdateDefinitionBlocks(r, block, &chain);
  data.SetDefinedChain(r, &chain);
  data.SetReachingChain(r, &chain);
  // When old was the last definition of this same block, the new one replaces it wherever it went.
  // No new join arises, so moving the references and the reaching entries is enough and no phi has
  // to be placed.
  if (old == defined) {
    EctPhiNode* phi = PhiOf(block, r);
    old->TransferReferences(OutsideBlock(block, phi && phi->HasOperand(*old)), chain, r, *this);
    ReplaceReaching(r, *old, &chain);
    return;
  }
  SmallBitSet placed;
  // Only joins without a phi for r get one. RewireUses needs this set later to tell new phis,
  // whose blocks still read old, from those that were there before.
  for (uint32_t member : frontier)
    if (!PhiOf(*graph_.Block(member), r)) placed.Insert(member);
  if (!frontier.Empty()) PlacePhis(r, placed);
  ComputeReachingChains(r, true);
  // The joins on the frontier take the chains their predecessors now carry, and let go of those
  // no predecessor carries any more (the old chain round a loop into its own header).
  for (uint32_t member : frontier) {
    EctBasicBlock& join = *graph_.Block(member);
    if (EctPhiNode* phi = PhiOf(join, r)) RecomputeOperands(join, *phi, r);
  }
  RewireUses(r, *old, placed);
}

// Makes the operands equal to the distinct chains the predecessors carry, and starts a fresh round
// after each change until one finds nothing to do. With predecessors carrying a, a and b and
// operands a and c, round one drops c, round two adds b and round three ends the loop. Every
// predecessor needs its data-flow block by now.
void EctDUChainAnalyzer::RecomputeOperands(EctBasicBlock& block, EctPhiNode& phi, uint32_t r) {
  EctBlockNode& holder = *block.First();
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<EctDUChain*> incoming;
    for (uint32_t predecessor : graph_.Predecessors(block))
      if (EctDUChain* chain = BlockData(graph_, predecessor)->ReachingChain(r))
        if (std::find(incoming.begin(), incoming.end(), chain) == incoming.end()) incoming.push_back(chain);
    for (EctDUChain* operand : std::vector<EctDUChain*>(phi.Operands())) {
      if (std::find(incoming.begin(), incoming.end(), operand) != incoming.end()) continue;
      phi.RemoveOperand(*operand);
      operand->RemReference(holder, r);
      TellRemoved(r, *operand, holder);
      changed = true;
    }
    if (changed) continue;
    // The loop ends only because AddOperand returns false for an operand the phi already has.
    for (EctDUChain* chain : incoming)
      if (phi.AddOperand(*chain)) {
        chain->AddReference(holder, r);
        TellAdded(r, *chain, holder);
        changed = true;
      }
  }
}

// Suppose B1 defines old and branches to B2 and B3, which join in B4, and the new definition sits
// in B2. B4 has a new phi, so its reads move from old to that phi, while B3 still gets old from B1
// and is left alone.
void EctDUChainAnalyzer::RewireUses(uint32_t r, EctDUChain& old, const SmallBitSet& newPhis) {
  SmallBitSet users;
  const EctBasicBlock* home = old.Definer()->Block();
  // Block numbers are gathered first because MoveReference below changes the reference list being
  // read. The home block is left out, as InsertDefinition deals with local uses itself.
  for (EctBlockNode* reference : old.References())
    if (reference->Block() != home) users.Insert(reference->Block()->Number());
  for (uint32_t number : users) {
    EctBasicBlock& block = *graph_.Block(number);
    EctPhiNode* phi = PhiOf(block, r);
    if (phi && !newPhis.Contains(number)) {
      RecomputeOperands(block, *phi, r);
      continue;
    }
    EctDUChain* replacement = phi ? phi : FirstPredecessorReaching(block, r);
    if (!replacement || replacement == &old) continue;
    for (EctBlockNode* node = phi ? block.First()->Next() : block.First(); node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      if (!node->IsLabel() && old.HasReference(*node)) {
        old.MoveReference(*node, *replacement, r);
        // The addition is told before the removal, so a listener tracking liveness sees the
        // replacement in use, and through a phi its operands, before it judges whether old still
        // has a live use.
        TellAdded(r, *replacement, *node);
        TellMoved(*node, old, *replacement);
        TellRemoved(r, old, *node);
      }
      // Tested after the move, because a node that both reads and writes r reads the incoming
      // value. Reads below it belong to its own definition.
      if (data->DefSet().Contains(r)) break;
    }
  }
}

// The block tables change only if old was the last definition in its block and both blocks are
// reachable. The references move whenever there is a replacement, and without one nothing changes
// at all.
void EctDUChainAnalyzer::ReplaceChain(uint32_t r, EctDUChain& old, EctDUChain* replacement) {
  EctBasicBlock& from = *old.Definer()->Block();
  bool cleanup = false;
  if (replacement && !IsUnreachable(from) && !IsUnreachable(*replacement->Definer()->Block())) {
    EctBasicBlock& to = *replacement->Definer()->Block();
    EctDataFlowBlock& data = *from.DataFlow();
    if (data.DefinedChain(r) == &old) {
      if (&from == &to) {
        UpdateDefinitionBlocks(r, from, replacement);
        data.SetDefinedChain(r, replacement);
      } else {
        definitionBlocks_[r].Erase(from.Number());
        data.SetDefinedChain(r, nullptr);
      }
      ReplaceReaching(r, old, replacement);
      // A phi of the same block taking over leaves the block without a plain definition too:
      // the phis it fed (itself, round a loop) may go.
      cleanup = &from != &to || replacement->AsPhi();
    }
  }
  if (replacement) old.TransferAllReferences(*replacement, r, *this);
  // Has to come last: the cleanup may delete the replacement itself when that is a phi, so it must
  // not be used after this call without looking it up again.
  if (cleanup) RemoveRedundantPhis(r);
}

// A phi for r is needed only on the iterated frontier of the blocks defining r. If B1 branches to
// B2 and B3, which join in B4, and the definition in B2 goes away, B1 alone remains with an empty
// frontier, and the phi in B4 gives way to the chain from B1.
void EctDUChainAnalyzer::RemoveRedundantPhis(uint32_t r) {
  SmallBitSet redundant = PhiBlocks(r);
  redundant.Subtract(analyzer_.IteratedFrontier(definitionBlocks_[r]));
  for (uint32_t number : SmallBitSet(redundant)) {
    EctBasicBlock& block = *graph_.Block(number);
    EctPhiNode* phi = PhiOf(block, r);
    if (!phi) continue;
    EctBlockNode& holder = *block.First();
    EctDUChain* replacement = FindPhiReplacement(r, *phi, redundant);
    if (replacement) phi->TransferAllReferences(*replacement, r, *this);
    for (EctDUChain* operand : std::vector<EctDUChain*>(phi->Operands())) {
      operand->RemReference(holder, r);
      TellRemoved(r, *operand, holder);
    }
    phi->ClearOperands();
    holder.DataFlow()->SetDefChain(r, nullptr);
    // One label holds the phis of several resources, so it stays a holder until the last of them
    // is gone.
    if (holder.DefSet().Empty()) holder.SetPhiHolder(false);
    EctDataFlowBlock& data = *block.DataFlow();
    // The reaching entries of this and later blocks may still point at the phi, and have to be
    // redirected before it is deleted.
    if (data.DefinedChain(r) == phi) {
      definitionBlocks_[r].Erase(number);
      data.SetDefinedChain(r, nullptr);
      ReplaceReaching(r, *phi, replacement);
    }
    delete phi;
  }
}

EctDUChain* EctDUChainAnalyzer::FindPhiReplacement(uint32_t r, EctPhiNode& phi, const SmallBitSet& blocks) {
  EctDUChain::OrderedSet found;
  phi.CollectDefinitions(r, true, found, true, blocks);
  // Round a loop a phi can be found among its own definitions, and it cannot replace itself. Null
  // means that nothing else was found.
  found.erase(&phi);
  return found.empty() ? nullptr : *found.begin();
}

// Takes down a single phi whose replacement the caller has already chosen. The label's holder flag
// is left as it is, unlike in RemoveRedundantPhis, and the reference to the phi is dangling on
// return.
void EctDUChainAnalyzer::ReplacePhi(EctBasicBlock& block, EctBlockNode& holder, EctPhiNode& phi, uint32_t r,
                                    EctDUChain* replacement) {
  if (replacement) phi.TransferAllReferences(*replacement, r, *this);
  for (EctDUChain* operand : std::vector<EctDUChain*>(phi.Operands())) {
    operand->RemReference(holder, r);
    TellRemoved(r, *operand, holder);
  }
  phi.ClearOperands();
  holder.DataFlow()->SetDefChain(r, nullptr);
  EctDataFlowBlock& data = *block.DataFlow();
  const bool defined = data.DefinedChain(r) == &phi;
  if (defined) {
    definitionBlocks_[r].Erase(block.Number());
    data.SetDefinedChain(r, nullptr);
    ReplaceReaching(r, phi, replacement);
  }
  delete &phi;
}
