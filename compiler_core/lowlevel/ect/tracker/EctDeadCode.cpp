// Dead-code marking, its upkeep through the chain events, the dead-value question and removal.
#include "compiler_core/lowlevel/ect/tracker/EctDeadCode.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <algorithm>
#include <deque>

namespace {

// Memory writes are tested separately because from level 5 on the side-effect flag no longer
// covers them. A node that writes memory is thus never reported dead.
bool Effective(const EctDataFlowNode& data) { return data.HasSideEffect() || data.WritesMemory(); }

}  // namespace

// The chains must exist already, which SetLevel sees to by building them first. Marks are set only
// once Analyze is called.
EctDeadCode::EctDeadCode(EctDataFlowAnalyzer& dataFlow)
    : EctDUChainCallback(*dataFlow.Chains()), dataFlow_(dataFlow), chains_(*dataFlow.Chains()) {
  dataFlow_.Graph().AddCallback(this);
}

EctDeadCode::~EctDeadCode() { dataFlow_.Graph().RemoveCallback(this); }

// A new node starts out removable unless it is a root. It loses that mark when a live node comes
// to use one of its chains that is marked dead. Its record must have been made by then, or nothing
// is marked.
void EctDeadCode::NodeInserted(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (data && !node.IsLabel() && !IsRoot(node) && !chains_.IsUnreachable(*node.Block())) data->SetRemovable(true);
}

bool EctDeadCode::IsRoot(const EctBlockNode& node) const {
  const uint8_t kind = node.NodeKind();
  if (kind == EctBlockNode::kEntry || kind == EctBlockNode::kExit || node.EndsBlock()) return true;
  const EctDataFlowNode* data = node.DataFlow();
  // A node without a record counts as a root, so what is unknown is kept.
  return !data || Effective(*data);
}

bool EctDeadCode::InUnreachableBlock(const EctDUChain& chain) const {
  return chains_.IsUnreachable(*chain.Definer()->Block());
}

bool EctDeadCode::IsDead(const EctBlockNode& node) const {
  const EctDataFlowNode* data = node.DataFlow();
  return data && !node.EndsBlock() && !Effective(*data) && data->Removable();
}

// Starts from the assumption that everything is dead and lets the roots prove otherwise. All marks
// have to be in place before Propagate runs, as it follows only chains marked dead and would pass
// over one not marked yet.
void EctDeadCode::Analyze() {
  std::vector<EctBlockNode*> work;
  for (EctBasicBlock* block : dataFlow_.Graph().BackwardOrder()) {
    if (!block->DataFlow() || chains_.IsUnreachable(*block)) continue;
    for (EctBlockNode* node = block->Last(); node; node = node->Prev()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      for (uint32_t r : data->DefSet())
        if (EctDUChain* chain = data->DefChain(r)) chain->SetDeadMark(1);
      const bool root = IsRoot(*node);
      if (!root && !node->IsLabel()) data->SetRemovable(true);
      if (root) work.push_back(node);
    }
  }
  Propagate(std::move(work));
}

// Given x = 1, y = x and an exit that reads y, the exit revives y, the node defining y then
// revives x, and a value nobody reads keeps its mark. Every node queued here has just had a
// chain's dead mark cleared, so the loop ends, even round cycles.
void EctDeadCode::Propagate(std::vector<EctBlockNode*> initial) {
  std::deque<EctBlockNode*> work(initial.begin(), initial.end());
  while (!work.empty()) {
    EctBlockNode& node = *work.front();
    work.pop_front();
    EctDataFlowNode* data = node.DataFlow();
    if (!data) continue;
    std::vector<EctDUChain*> revived;
    auto collect = [&revived](EctDUChain* chain) {
      if (chain && chain->DeadMark() && std::find(revived.begin(), revived.end(), chain) == revived.end())
        revived.push_back(chain);
    };
    // A holder carries phis for several resources, and only those that are live themselves pass
    // life on to their operands.
    if (node.NodeKind() == EctBlockNode::kPhiHolder) {
      for (uint32_t r : data->DefSet())
        if (EctPhiNode* phi = data->DefChain(r) ? data->DefChain(r)->AsPhi() : nullptr; phi && !phi->DeadMark())
          for (EctDUChain* operand : phi->Operands()) collect(operand);
    } else if (!node.IsLabel()) {
      for (uint32_t r : data->UseSet()) collect(data->UseChain(r));
    }
    for (EctDUChain* chain : revived) {
      if (InUnreachableBlock(*chain) || !chain->DeadMark()) continue;
      chain->SetDeadMark(0);
      EctBlockNode& definer = *chain->Definer();
      EctDataFlowNode* definerData = definer.DataFlow();
      const bool holder = definer.NodeKind() == EctBlockNode::kPhiHolder;
      // A definer that is no longer removable has been queued before or is a root. Holders never
      // get that flag, so they are queued again for each phi that revives.
      if (!definerData || (!definerData->Removable() && !holder)) continue;
      if (&definer == &node) continue;
      if (!holder) definerData->SetRemovable(false);
      work.push_back(&definer);
    }
  }
}

void EctDeadCode::ReferenceAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  if (InUnreachableBlock(chain) || !chain.DeadMark()) return;
  bool live;
  // For a holder the phi of this resource decides, not the label as a whole. The same goes for a
  // node using its own definition, which must not keep itself alive.
  if (&node == chain.Definer() || node.NodeKind() == EctBlockNode::kPhiHolder) {
    const EctDUChain* own = node.DataFlow() ? node.DataFlow()->DefChain(r) : nullptr;
    live = own ? !own->DeadMark() : !IsDead(node);
  } else {
    live = !IsDead(node);
  }
  if (!live) return;
  chain.SetDeadMark(0);
  EctBlockNode& definer = *chain.Definer();
  if (EctDataFlowNode* data = definer.DataFlow()) data->SetRemovable(false);
  Propagate({&definer});
}

void EctDeadCode::ReferenceRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  EctBlockNode& definer = *chain.Definer();
  if (InUnreachableBlock(chain) || chain.DeadMark() || definer.NodeKind() == EctBlockNode::kEntry) return;
  // A removable node was not keeping the chain alive, so its leaving changes nothing. Recheck
  // passes the chain's own definer as node to get past this test and force the scan.
  if (&node != &definer && node.DataFlow() && node.DataFlow()->Removable()) return;
  for (EctBlockNode* reference : chain.References()) {
    const EctDataFlowNode* data = reference->DataFlow();
    if (!data) continue;
    if (reference->NodeKind() == EctBlockNode::kPhiHolder) {
      const EctDUChain* phi = data->DefChain(r);
      if (phi && !phi->DeadMark()) return;
    } else if (!data->Removable()) {
      return;
    }
  }
  // Marked before the recursion, so that a cycle of phis coming back to this chain stops at the
  // test on top. The operands of a dead phi have lost that use too and are judged in turn.
  chain.SetDeadMark(1);
  if (EctPhiNode* phi = chain.AsPhi())
    for (EctDUChain* operand : std::vector<EctDUChain*>(phi->Operands())) ReferenceRemoved(r, *operand, definer);
  Recheck(definer);
}

void EctDeadCode::Recheck(EctBlockNode& node) {
  if (node.EndsBlock()) return;
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  const uint8_t kind = node.NodeKind();
  if (kind == EctBlockNode::kEntry || kind == EctBlockNode::kExit) return;
  if (Effective(*data)) {
    for (uint32_t r : data->UseSet())
      if (EctDUChain* chain = data->UseChain(r)) chain->SetDeadMark(0);
    return;
  }
  if (data->Removable()) return;
  // One live definition is enough to keep the whole node.
  for (uint32_t r : data->DefSet())
    if (EctDUChain* chain = data->DefChain(r); chain && !chain->DeadMark()) return;
  if (node.IsLabel()) return;
  // Has to be set before the loop: ReferenceRemoved scans the remaining references and must
  // already see this node as not counting.
  data->SetRemovable(true);
  for (uint32_t r : SmallBitSet(data->UseSet()))
    if (EctDUChain* chain = data->UseChain(r)) ReferenceRemoved(r, *chain, *chain->Definer());
}

void EctDeadCode::NodeBecameLive(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  // Cleared first, because ReferenceAdded asks IsDead about this very node and would otherwise
  // ignore its uses.
  data->SetRemovable(false);
  for (uint32_t r : SmallBitSet(data->UseSet()))
    if (EctDUChain* chain = data->UseChain(r)) ReferenceAdded(r, *chain, node);
}

// Tells whether the value chain holds at node is read by anything live from there on. If node
// defines r itself, the mark of that definition decides. Otherwise live uses further down the
// block answer at once, and the rest are looked for along the successors for as long as chain
// stays the reaching one.
bool EctDeadCode::ChainDead(EctBlockNode& node, EctDUChain& chain, uint32_t r) {
  const EctDataFlowNode* data = node.DataFlow();
  if (data && data->DefSet().Contains(r) && data->DefChain(r)) return data->DefChain(r)->DeadMark() != 0;
  EctBasicBlock& block = *node.Block();
  SmallBitSet live;
  SmallBitSet deadPhis;
  for (EctBlockNode* reference : chain.References()) {
    if (reference->Block() == &block && EctNodePrecedes(&node, reference)) {
      if (reference->EndsBlock() || !IsDead(*reference)) return false;
      continue;
    }
    const uint32_t number = reference->Block()->Number();
    if (reference->NodeKind() == EctBlockNode::kPhiHolder) {
      const EctDUChain* phi = reference->DataFlow() ? reference->DataFlow()->DefChain(r) : nullptr;
      if (phi && !phi->DeadMark()) {
        live.Insert(number);
      } else {
        // A phi takes over r at the head of its block, so with a dead one the value ends there.
        // The block is no longer a live user, and the walk below must not pass through it.
        deadPhis.Insert(number);
        live.Erase(number);
      }
    } else if (!IsDead(*reference) && !deadPhis.Contains(number)) {
      live.Insert(number);
    }
  }
  if (live.Empty() || !block.DataFlow() || block.DataFlow()->ReachingChain(r) != &chain) return true;
  const EctFlowGraph& graph = dataFlow_.Graph();
  SmallBitSet done = deadPhis;
  SmallBitSet current;
  current.Insert(block.Number());
  while (!current.Empty()) {
    SmallBitSet next;
    for (uint32_t number : current)
      for (uint32_t successor : graph.Successors(*graph.Block(number))) {
        const EctDataFlowBlock* data = EctDUChainAnalyzer::BlockData(graph, successor);
        // Tested before the reaching chain, since a block may read the value and then redefine r.
        // With B1 leading to B2 and B2 to such a block B3, the walk goes on through B2 and finds
        // the use in B3, though B3 ends with another chain.
        if (live.Contains(successor)) return false;
        if (data && data->ReachingChain(r) == &chain) next.Insert(successor);
      }
    next.Subtract(done);
    // The current blocks are added before the second subtraction, which drops a block that is its
    // own successor. Each block is expanded once at most, so loops end.
    done.UnionWith(current);
    next.Subtract(done);
    current = std::move(next);
  }
  return true;
}

bool EctDeadCode::RemoveDeadCode() {
  bool removed = false;
  // Each walk can only remove nodes, so the walks end after at most one per node.
  for (bool again = true; again;) {
    again = false;
    // A copy of the order is walked because the graph is changed on the way.
    for (EctBasicBlock* block : std::vector<EctBasicBlock*>(dataFlow_.Graph().ForwardOrder())) {
      if (chains_.IsUnreachable(*block)) continue;
      for (EctBlockNode* node = block->First(); node;) {
        if (node->IsLabel() || node->EndsBlock() || !IsDead(*node)) {
          node = node->Next();
          continue;
        }
        if (node->IsInstruction()) dataFlow_.InstrRules().Annotate(*node, "DEAD");
        // Remove hands back the node to go on with, as the removed one must not be touched again.
        // The annotation has to come before it for the same reason.
        node = block->Remove(node);
        again = removed = true;
      }
    }
  }
  return removed;
}
