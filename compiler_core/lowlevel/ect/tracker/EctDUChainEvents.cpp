// How the chains follow the flow graph's changes: nodes inserted, replaced and removed, blocks
// split, merged and cut off, arcs added and removed. Every handler leaves the chains exact.
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <unordered_set>

namespace {

// Membership only: never walked.
using ChainList = std::unordered_set<const EctDUChain*>;

}  // namespace

void EctDUChainAnalyzer::NodeInserted(EctBlockNode& node) {
  if (EctDataFlowNode* data = node.DataFlow()) data->AllocateChainTables(pool_);
}

void EctDUChainAnalyzer::BlockCreated(EctBasicBlock& block) {
  if (EctDataFlowBlock* data = block.DataFlow()) data->AllocateChainTables(pool_);
}

void EctDUChainAnalyzer::RemovingBasicBlock(EctBasicBlock& block) {
  for (EctBlockNode* node = block.First(); node; node = node->Next()) NodeRemoved(*node);
  for (uint32_t r = 0; r < count_; ++r) definitionBlocks_[r].Erase(block.Number());
  if (EctDataFlowBlock* data = block.DataFlow()) data->FreeChainTables(pool_);
}

void EctDUChainAnalyzer::NodeRemoved(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  EctBasicBlock* block = node.Block();
  EctDataFlowBlock* blockData = block ? block->DataFlow() : nullptr;
  for (uint32_t r = 0; r < count_; ++r) {
    EctDUChain* chain = data->DefChain(r);
    if (!chain) continue;
    // Code of unreachable blocks leaves no block pointing at its chains.
    if (blockData && blockData->DefinedChain(r) == chain) blockData->SetDefinedChain(r, nullptr);
    if (blockData && blockData->ReachingChain(r) == chain) blockData->SetReachingChain(r, nullptr);
    data->SetDefChain(r, nullptr);
    if (stale_) {
      if (EctPhiNode* phi = chain->AsPhi()) phi->ClearOperands();
      delete chain;
    } else {
      DestroyChain(chain);
    }
  }
  for (uint32_t r = 0; r < count_; ++r)
    if (data->UseChain(r)) data->SetUseChain(r, nullptr);
  node.SetPhiHolder(false);
  data->FreeChainTables(pool_);
}

void EctDUChainAnalyzer::InstructionInserted(EctBlockNode& node) {
  if (stale_) return;
  EctDataFlowNode& data = *node.DataFlow();
  EctBasicBlock& block = *node.Block();
  if (IsUnreachable(block)) {
    CreateNodeChains(node);
    return;
  }
  std::vector<EctDUChain*> reaching;
  FindChains(node, SmallBitSet::Union(data.UseSet(), data.DefSet()), reaching);
  for (uint32_t r : SmallBitSet(data.UseSet())) {
    reaching[r]->AddReference(node, r);
    TellAdded(r, *reaching[r], node);
  }
  CreateNodeChains(node);
  SmallBitSet frontier;
  for (uint32_t r : data.DefSet())
    if (!block.DataFlow()->DefinedChain(r)) {
      frontier = Frontier(block);
      break;
    }
  for (uint32_t r : SmallBitSet(data.DefSet())) InsertDefinition(r, node, reaching[r], *data.DefChain(r), frontier);
}

void EctDUChainAnalyzer::NodeReplaced(EctBlockNode& old, EctBlockNode& replacement) {
  if (stale_) return;
  EctDataFlowNode& from = *old.DataFlow();
  EctDataFlowNode& to = *replacement.DataFlow();
  EctBasicBlock& block = *old.Block();
  if (IsUnreachable(block)) {
    CreateNodeChains(replacement);
    DiscardingNode(old);
    return;
  }
  SmallBitSet wanted = SmallBitSet::Union(from.UseSet(), from.DefSet());
  wanted.UnionWith(to.UseSet());
  wanted.UnionWith(to.DefSet());
  std::vector<EctDUChain*> reaching;
  FindChains(old, wanted, reaching);
  for (uint32_t r : SmallBitSet(to.UseSet())) {
    reaching[r]->AddReference(replacement, r);
    TellAdded(r, *reaching[r], replacement);
  }
  const SmallBitSet oldDefs = from.DefSet();
  for (uint32_t r : oldDefs)
    if (!to.DefSet().Contains(r)) ReplaceChain(r, *from.DefChain(r), reaching[r]);
  for (uint32_t r : SmallBitSet(from.UseSet())) {
    EctDUChain* chain = from.UseChain(r);
    chain->RemReference(old, r);
    TellRemoved(r, *chain, old);
  }
  const SmallBitSet newDefs = to.DefSet();
  CreateNodeChains(replacement);
  EctDataFlowBlock& data = *block.DataFlow();
  SmallBitSet added;
  for (uint32_t r : newDefs) {
    if (!oldDefs.Contains(r)) {
      added.Insert(r);
      continue;
    }
    EctDUChain& previous = *from.DefChain(r);
    EctDUChain& next = *to.DefChain(r);
    previous.TransferAllReferences(next, r, *this);
    if (data.DefinedChain(r) == &previous) {
      UpdateDefinitionBlocks(r, block, &next);
      data.SetDefinedChain(r, &next);
      ReplaceReaching(r, previous, &next);
    }
  }
  SmallBitSet frontier;
  for (uint32_t r : added)
    if (!data.DefinedChain(r)) {
      frontier = Frontier(block);
      break;
    }
  for (uint32_t r : added) InsertDefinition(r, replacement, reaching[r], *to.DefChain(r), frontier);
}

void EctDUChainAnalyzer::DiscardingNode(EctBlockNode& node) {
  if (stale_) return;
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  EctBasicBlock& block = *node.Block();
  EctDataFlowBlock& blockData = *block.DataFlow();
  if (node.NodeKind() == EctBlockNode::kUnreachable && graph_.Predecessors(block).Empty() &&
      graph_.Successors(block).Empty() && &node == block.Last() && &node == FirstAfterLabel(block)) {
    for (uint32_t r : data->DefSet()) {
      blockData.SetDefinedChain(r, nullptr);
      blockData.SetReachingChain(r, nullptr);
      definitionBlocks_[r].Erase(block.Number());
    }
    return;
  }
  auto dropUses = [&] {
    for (uint32_t r : SmallBitSet(data->UseSet()))
      if (EctDUChain* chain = data->UseChain(r)) {
        chain->RemReference(node, r);
        TellRemoved(r, *chain, node);
      }
  };
  if (IsUnreachable(block)) {
    dropUses();
    return;
  }
  if (node.IsLabel()) {
    // A label going away holds no phi that still has users; its operands let it go.
    for (uint32_t r : SmallBitSet(data->DefSet())) {
      EctDUChain* chain = data->DefChain(r);
      if (EctPhiNode* phi = chain ? chain->AsPhi() : nullptr) {
        EctDUChain* replacement = FindChain(node, r) == phi ? FirstPredecessorReaching(block, r) : FindChain(node, r);
        ReplaceChain(r, *phi, replacement);
      }
    }
    return;
  }
  std::vector<EctDUChain*> reaching;
  FindChains(node, data->DefSet(), reaching);
  for (uint32_t r : SmallBitSet(data->DefSet())) ReplaceChain(r, *data->DefChain(r), reaching[r]);
  dropUses();
}

void EctDUChainAnalyzer::BlockSplit(EctBasicBlock& old, EctBasicBlock& created) {
  if (stale_) return;
  EctDataFlowBlock& a = *old.DataFlow();
  EctDataFlowBlock& b = *created.DataFlow();
  SmallBitSet pending;
  for (uint32_t r = 0; r < count_; ++r) {
    b.SetReachingChain(r, a.ReachingChain(r));
    EctDUChain* chain = a.DefinedChain(r);
    if (!chain) continue;
    if (chain->Definer()->Block() == &old) {
      definitionBlocks_[r].Erase(created.Number());
      b.SetDefinedChain(r, nullptr);
    } else {
      UpdateDefinitionBlocks(r, created, chain);
      definitionBlocks_[r].Erase(old.Number());
      b.SetDefinedChain(r, chain);
      a.SetDefinedChain(r, nullptr);
      a.SetReachingChain(r, nullptr);
      pending.Insert(r);
    }
  }
  for (EctBlockNode* node = old.Last(); node && !pending.Empty(); node = node->Prev()) {
    EctDataFlowNode* data = node->DataFlow();
    if (!data) continue;
    for (uint32_t r : SmallBitSet(pending)) {
      if (EctDUChain* defined = data->DefChain(r)) {
        a.SetDefinedChain(r, defined);
        a.SetReachingChain(r, defined);
        UpdateDefinitionBlocks(r, old, defined);
        pending.Erase(r);
      } else if (EctDUChain* used = data->UseChain(r)) {
        a.SetReachingChain(r, used);
        if (used->Definer()->Block() == &old) {
          a.SetDefinedChain(r, used);
          UpdateDefinitionBlocks(r, old, used);
        }
        pending.Erase(r);
      }
    }
  }
  for (uint32_t r : pending) a.SetReachingChain(r, FirstPredecessorReaching(old, r));
}

void EctDUChainAnalyzer::MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) {
  if (stale_) return;
  EctDataFlowBlock& a = *first.DataFlow();
  EctDataFlowBlock& b = *second.DataFlow();
  for (uint32_t r = 0; r < count_; ++r) {
    EctDUChain* chain = b.DefinedChain(r);
    if (!chain) continue;
    UpdateDefinitionBlocks(r, first, chain);
    definitionBlocks_[r].Erase(second.Number());
    a.SetDefinedChain(r, chain);
    a.SetReachingChain(r, chain);
  }
}

void EctDUChainAnalyzer::BlockUnreachable(EctBasicBlock& block) {
  if (stale_) return;
  for (EctBlockNode* node = block.Last(); node; node = node->Prev()) {
    EctDataFlowNode* data = node->DataFlow();
    if (!data) continue;
    if (node->NodeKind() == EctBlockNode::kPhiHolder) {
      for (uint32_t r : SmallBitSet(data->DefSet())) {
        EctPhiNode* phi = data->DefChain(r)->AsPhi();
        for (EctDUChain* operand : std::vector<EctDUChain*>(phi->Operands())) {
          operand->RemReference(*node, r);
          TellRemoved(r, *operand, *node);
        }
        phi->ClearOperands();
        // Its users are unreachable too: they let it go below.
        for (EctBlockNode* user : std::vector<EctBlockNode*>(phi->References())) {
          phi->RemReference(*user, r);
          TellRemoved(r, *phi, *user);
        }
        data->SetDefChain(r, nullptr);
        delete phi;
      }
      node->SetPhiHolder(false);
      continue;
    }
    for (uint32_t r : SmallBitSet(data->UseSet()))
      if (EctDUChain* chain = data->UseChain(r)) {
        chain->RemReference(*node, r);
        TellRemoved(r, *chain, *node);
      }
  }
  EctDataFlowBlock& blockData = *block.DataFlow();
  for (uint32_t r = 0; r < count_; ++r) {
    blockData.SetDefinedChain(r, nullptr);
    blockData.SetReachingChain(r, nullptr);
    definitionBlocks_[r].Erase(block.Number());
  }
  EctBlockNode* unreachable = FirstAfterLabel(block);
  if (!unreachable || unreachable->NodeKind() != EctBlockNode::kUnreachable)
    FatalGeneralErrorF("Unreachable block without an unreachable node");
  CreateNodeChains(*unreachable);
}

void EctDUChainAnalyzer::FlowArcAdded(EctBasicBlock& from, EctBasicBlock& to) {
  if (stale_) return;
  if (IsUnreachable(from) || IsUnreachable(to)) return;
  ChainList arriving;
  for (uint32_t predecessor : graph_.Predecessors(to)) {
    if (predecessor == from.Number()) continue;
    const EctDataFlowBlock* data = BlockData(graph_, predecessor);
    for (uint32_t r = 0; r < count_; ++r)
      if (EctDUChain* chain = data->ReachingChain(r)) arriving.insert(chain);
  }
  EctDataFlowBlock& target = *to.DataFlow();
  const EctDataFlowBlock& source = *from.DataFlow();
  if (to.Empty()) {
    for (uint32_t r = 0; r < count_; ++r) target.SetReachingChain(r, source.ReachingChain(r));
    return;
  }
  SmallBitSet frontier;
  bool frontierMade = false;
  for (uint32_t r = 0; r < count_; ++r) {
    EctDUChain* chain = source.ReachingChain(r);
    if (!chain || arriving.count(chain)) continue;
    EctBlockNode& holder = *to.First();
    if (EctPhiNode* phi = PhiOf(to, r)) {
      if (phi->AddOperand(*chain) && chain->AddReference(holder, r)) TellAdded(r, *chain, holder);
      TellPhiChanged(*phi);
      continue;
    }
    EctDUChain* other = nullptr;
    for (uint32_t predecessor : graph_.Predecessors(to))
      if (predecessor != from.Number() && (other = BlockData(graph_, predecessor)->ReachingChain(r))) break;
    if (!other) FatalGeneralErrorF("chain2 must be non-NULL");
    EctPhiNode& phi = GetOrCreatePhi(to, r);
    for (EctDUChain* operand : {chain, other})
      if (phi.AddOperand(*operand) && operand->AddReference(holder, r)) TellAdded(r, *operand, holder);
    if (target.DefinedChain(r) == &phi) {
      if (!frontierMade) frontier = Frontier(to);
      frontierMade = true;
      InsertDefinition(r, holder, other, phi, frontier);
    } else {
      TransferLocalReferences(holder, r, *other, phi);
    }
  }
}

void EctDUChainAnalyzer::FlowArcRemoved(EctBasicBlock& from, EctBasicBlock& to) {
  if (stale_) return;
  if (IsUnreachable(to)) return;
  EctBlockNode* holder = to.First();
  const bool holds = holder && holder->NodeKind() == EctBlockNode::kPhiHolder;
  if (graph_.Predecessors(to).Empty()) {
    if (!holds) return;
    EctDataFlowNode& data = *holder->DataFlow();
    for (uint32_t r : SmallBitSet(data.DefSet())) {
      EctPhiNode* phi = data.DefChain(r)->AsPhi();
      if (phi->OperandCount() != 1) FatalGeneralErrorF("Unreachable phi-node with definers!");
      if (phi->ReferenceCount() != 0) FatalGeneralErrorF("Unreachable phi-node with references!");
      EctDUChain& operand = *phi->Operand(0);
      phi->RemoveOperand(operand);
      operand.RemReference(*holder, r);
      TellRemoved(r, operand, *holder);
      data.SetDefChain(r, nullptr);
      delete phi;
    }
    holder->SetPhiHolder(false);
    return;
  }
  const EctDataFlowBlock& source = *from.DataFlow();
  if (holds) {
    ChainList arriving;
    for (uint32_t predecessor : graph_.Predecessors(to))
      for (uint32_t r = 0; r < count_; ++r)
        if (EctDUChain* chain = BlockData(graph_, predecessor)->ReachingChain(r)) arriving.insert(chain);
    for (uint32_t r : SmallBitSet(holder->DefSet())) {
      EctDUChain* lost = source.ReachingChain(r);
      if (!lost || arriving.count(lost)) continue;
      EctPhiNode& phi = *holder->DataFlow()->DefChain(r)->AsPhi();
      if (!phi.HasOperand(*lost)) continue;
      phi.RemoveOperand(*lost);
      lost->RemReference(*holder, r);
      TellRemoved(r, *lost, *holder);
    }
  }
  SmallBitSet region = Frontier(to);
  region.Insert(to.Number());
  for (uint32_t r = 0; r < count_; ++r) {
    SmallBitSet phis;
    for (uint32_t member : region)
      if (PhiOf(*graph_.Block(member), r)) phis.Insert(member);
    if (phis.Empty()) continue;
    SmallBitSet sources;
    for (uint32_t member : region)
      for (uint32_t predecessor : graph_.Predecessors(*graph_.Block(member))) {
        EctDUChain* chain = BlockData(graph_, predecessor)->ReachingChain(r);
        if (!chain) continue;
        const EctBasicBlock* home = chain->Definer()->Block();
        if (chain->AsPhi() && region.Contains(home->Number())) continue;
        sources.Insert(home->Number());
      }
    phis.Subtract(analyzer_.IteratedFrontier(sources));
    while (!phis.Empty()) {
      bool replaced = false;
      for (uint32_t member : SmallBitSet(phis)) {
        EctBasicBlock& block = *graph_.Block(member);
        for (uint32_t predecessor : graph_.Predecessors(block)) {
          EctDUChain* chain = BlockData(graph_, predecessor)->ReachingChain(r);
          if (chain && chain->AsPhi() && phis.Contains(chain->Definer()->Block()->Number())) continue;
          if (chain) {
            phis.Erase(member);
            ReplacePhi(block, *block.First(), *PhiOf(block, r), r, chain);
            replaced = true;
          }
          break;
        }
      }
      if (!replaced) FatalGeneralErrorF("EctDUChainAnalyzer::FlowArcRemoved : No update performed");
    }
  }
  if (holds && holder->DefSet().Empty()) holder->SetPhiHolder(false);
}
