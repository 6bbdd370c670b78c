// The memory graph: its blocks and nodes through the flow graph's changes, and the memory
// node at an instruction.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

// The callback is registered last, once the block table and the mapper exist, so that the flow
// graph reports changes only to a graph that can take them.
EctMemoryGraph::EctMemoryGraph(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& owner,
                               uint32_t space, bool precise)
    : graph_(graph), analyzer_(analyzer), owner_(owner), space_(space), precise_(precise) {
  // The width goes unused here: the mapper makes its own lookup and keeps it.
  int32_t addressWidth = 0;
  owner_.MemoryRules().LookUpSpace(space_, byteOrder_, addressWidth);
  blocks_.assign(graph_.BlockSlots(), nullptr);
  mapper_ = std::make_unique<EctMemoryMapper>(owner_.MemoryRules(), space_);
  graph_.AddCallback(this);
}

// Each memory block goes through DeleteBlock rather than a bare delete, because the data-flow
// block holds a second pointer to it that has to be cleared too.
EctMemoryGraph::~EctMemoryGraph() {
  for (uint32_t number = 0; number < blocks_.size(); ++number)
    if (EctBasicBlock* block = graph_.Block(number); block && blocks_[number]) DeleteBlock(*block);
  graph_.RemoveCallback(this);
}

const EctMemoryRules& EctMemoryGraph::Rules() const { return owner_.MemoryRules(); }

EctMemoryBlock* EctMemoryGraph::Block(const EctBasicBlock& block) const {
  return block.Number() < blocks_.size() ? blocks_[block.Number()] : nullptr;
}

// A memory block is reachable both from its data-flow block's slot and from `blocks_`. The two are
// set together here and cleared together in DeleteBlock; setting one alone would leave a lookup
// through the other with a different answer. The basic block must already have its data-flow
// block.
EctMemoryBlock& EctMemoryGraph::EnsureBlock(EctBasicBlock& block) {
  EctDataFlowBlock& data = *block.DataFlow();
  if (EctMemoryBlock* made = data.MemoryBlock(space_)) return *made;
  auto* made = new EctMemoryBlock(block, space_, *this);
  data.SetMemoryBlock(space_, made);
  if (block.Number() >= blocks_.size()) blocks_.resize(block.Number() + 1, nullptr);
  blocks_[block.Number()] = made;
  return *made;
}

void EctMemoryGraph::BeginBlock(EctBasicBlock& block) {
  if (EctMemoryBlock* memory = Block(block)) memory->BeginBlock();
}

// A propagation still pending from an earlier pass is dropped along with the changed cells it
// would have spread.
void EctMemoryGraph::ResetChanges() {
  for (EctMemoryBlock* block : blocks_)
    if (block) block->ClearChanges();
  propagationPending_ = false;
}

bool EctMemoryGraph::EndBlock(EctBasicBlock& block) {
  EctMemoryBlock* memory = Block(block);
  const bool changed = memory && memory->EndBlock();
  propagationPending_ |= changed;
  return changed;
}

void EctMemoryGraph::AfterPass(EctEvaluator&) {
  if (propagationPending_) PropagateChanges();
  propagationPending_ = false;
}

// Spreads the changed cells to a fixed point. The sets only grow and the cells are finite, so the
// loop ends. Preorder lets a change travel far down in one round, while an arc back to an earlier
// block needs another. `blocks_` is indexed without a bounds check, which relies on BlockCreated
// having made a slot for every new block.
void EctMemoryGraph::PropagateChanges() {
  // Blocks without memory pass on what reaches them.
  std::vector<SmallBitSet> through(graph_.BlockSlots());
  auto out = [&](uint32_t number) -> const SmallBitSet& {
    return blocks_[number] ? blocks_[number]->Changed() : through[number];
  };
  auto in = [&](uint32_t number) {
    SmallBitSet entering;
    for (uint32_t predecessor : graph_.Predecessors(*graph_.Block(number))) entering.UnionWith(out(predecessor));
    return entering;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (uint32_t number : analyzer_.DominatorPreorder()) {
      SmallBitSet entering = in(number);
      if (EctMemoryBlock* memory = blocks_[number]) {
        // A cell the block defines itself hides the change coming from above. With cells 4 and 5
        // entering and `defs` holding 5, only 4 is added to the block's own changed cells and
        // passed on.
        entering.Subtract(memory->Summary().defs);
        grew |= memory->Changed().UnionWithChanged(entering);
      } else {
        grew |= through[number].UnionWithChanged(entering);
      }
    }
  }
  // Readers are marked only when the sets are final; marking inside the loop would miss cells that
  // arrive in a later round.
  for (uint32_t number = 0; number < blocks_.size(); ++number)
    if (blocks_[number]) blocks_[number]->MarkReadersOf(in(number));
}

// Outside an evaluation there may be no evaluator, and then nothing is marked.
void EctMemoryGraph::NodeReadChangedCells(EctMemoryNode& node) {
  if (EctEvaluator* evaluator = owner_.Evaluator()) evaluator->MarkForEvaluation(node.DataFlow().Owner(), false);
}

// Both pointers are cleared before the delete, so no lookup can return the block while its
// destructor takes its nodes down. The slot is read unchecked: callers make sure that the number
// lies within the table.
void EctMemoryGraph::DeleteBlock(EctBasicBlock& block) {
  EctMemoryBlock* memory = blocks_[block.Number()];
  blocks_[block.Number()] = nullptr;
  if (EctDataFlowBlock* data = block.DataFlow()) data->SetMemoryBlock(space_, nullptr);
  delete memory;
}

void EctMemoryGraph::AddNode(EctBlockNode& node) {
  EctDataFlowNode& data = *node.DataFlow();
  EctMemoryBlock& block = EnsureBlock(*node.Block());
  EctMemoryNode* memory = CreateMemoryNode(data, block, precise_);
  data.SetMemoryNode(space_, memory);
  block.InsertNode(*memory);
}

// The kind must match the rest of the block: the definer cache casts the nodes of a precisely
// evaluated block to Real without a check.
EctMemoryNode* EctMemoryGraph::CreateMemoryNode(EctDataFlowNode& node, EctMemoryBlock& block, bool precise) {
  if (precise) return new EctMemoryNode::Real(node, block, *this);
  return new EctMemoryNode::Plugged(node, block);
}

void EctMemoryGraph::SetPrecise(bool on, EctEvaluator& evaluator) {
  if (on == precise_) return;
  for (EctMemoryBlock* block : blocks_)
    if (block) block->ReplaceNodes(on, evaluator);
  // Replacing the nodes resets the blocks and so empties their merges. A cell left in `placed_`
  // would pass for up to date and never get its merges back.
  placed_.Clear();
  stale_.Clear();
  precise_ = on;
}

// Looks for the nearest state going upwards: a memory node in the same block, then the block's
// entry merges, then the dominators. In a dominator the last node comes before the merges, since
// it lies below the entry.
EctMemoryInterface* EctMemoryGraph::FindNode(EctDataFlowNode& node, bool before) {
  EctBlockNode& owner = node.Owner();
  EctBasicBlock* block = owner.Block();
  if (Block(*block))
    for (EctBlockNode* at = before ? owner.Prev() : &owner; at; at = at->Prev())
      if (EctDataFlowNode* data = at->DataFlow())
        if (EctMemoryNode* memory = data->MemoryNode(space_)) return memory;
  // Whether a block has merges is only meaningful once every cell is placed. Placement can also
  // create memory blocks, so the block is looked up afresh afterwards.
  UpdateMergePlacement(mapper_->AllCells());
  if (EctMemoryBlock* memory = Block(*block); memory && !memory->Merges().Empty()) return memory;
  for (EctBasicBlock* above = analyzer_.ImmediateDominator(*block); above; above = analyzer_.ImmediateDominator(*above))
    if (EctMemoryBlock* memory = Block(*above)) {
      if (!memory->Empty()) return memory->Last();
      if (!memory->Merges().Empty()) return memory;
    }
  MsConsole::Instance().InternalError("EctMemoryGraph::FindNode", "No valid node found");
  return nullptr;
}

SmallBitSet EctMemoryGraph::BlocksMayDefine(uint32_t cell) const {
  SmallBitSet numbers;
  for (uint32_t number = 0; number < blocks_.size(); ++number)
    if (blocks_[number] && blocks_[number]->MayDefine(cell)) numbers.Insert(number);
  return numbers;
}

// Works lazily, on the requested cells that are not placed. With `placed_` {1, 2, 3}, `stale_` {2}
// and a request for {2, 4}, `placed_` first shrinks to {1, 3}, then 2 and 4 are computed and it
// ends as {1, 2, 3, 4}. A stale cell that was not requested stays out of `placed_` and is computed
// when next asked for.
void EctMemoryGraph::UpdateMergePlacement(const SmallBitSet& cells) {
  placed_.Subtract(stale_);
  stale_.Clear();
  for (uint32_t cell : SmallBitSet::Difference(cells, placed_)) {
    const SmallBitSet merged = analyzer_.IteratedFrontier(BlocksMayDefine(cell));
    for (uint32_t number = 0; number < blocks_.size(); ++number)
      if (blocks_[number] && !merged.Contains(number)) blocks_[number]->SetMerge(cell, false);
    // A frontier block may have no memory nodes at all; it gets a memory block just to hold the
    // merge.
    for (uint32_t number : merged) EnsureBlock(*graph_.Block(number)).SetMerge(cell, true);
    placed_.Insert(cell);
  }
}

// Only records what is stale; the work waits for UpdateMergePlacement, so several changes to a
// cell cost one placement.
void EctMemoryGraph::InvalidateMerges(const SmallBitSet& changed, const SmallBitSet& added,
                                      const EctMemoryBlockSummary& summary) {
  stale_.UnionWith(changed);
  // A write to an aliased cell also counts as a write to the cells accessed through unknown
  // addresses, so their writers have changed as well.
  if (!added.Disjoint(mapper_->AliasedCells())) stale_.UnionWith(mapper_->ImpreciseCells());
  if ((summary.flags & EctMemorySummary::kImpreciseWrite) && !summary.impreciseDefs.Disjoint(added))
    stale_.UnionWith(mapper_->ExpandAliases(summary.impreciseDefs));
}

// Asks about the entry of `block`, so the block's own writes are not considered, only its merges.
// The merges are taken as they stand: the cell must have been placed beforehand.
EctMemoryBlock* EctMemoryGraph::FindDefiningBlock(const EctBasicBlock& block, uint32_t cell, bool& merge) {
  merge = false;
  if (EctMemoryBlock* own = Block(block); own && own->Merges().Contains(cell)) {
    merge = true;
    return own;
  }
  if (!analyzer_.IsUnreachable(block)) {
    for (EctBasicBlock* above = analyzer_.ImmediateDominator(block); above; above = analyzer_.ImmediateDominator(*above))
      if (EctMemoryBlock* memory = Block(*above)) {
        // The write is tested before the merge, because a write in the dominating block comes
        // after its entry and replaces the merged value.
        if (memory->MayDefine(cell)) return memory;
        if (memory->Merges().Contains(cell)) {
          merge = true;
          return memory;
        }
      }
  } else if (EctMemoryBlock* found = SearchPredecessors(block, cell, merge)) {
    return found;
  }
  MsConsole::Instance().InternalError("EctMemoryGraph::FindDefiningBlock", "Couldn't find definer");
  return nullptr;
}

// The starting block is not counted as visited, so a cycle can lead back to it and its own write
// can be the answer. Null means that no new block was reached.
EctMemoryBlock* EctMemoryGraph::SearchPredecessors(const EctBasicBlock& block, uint32_t cell, bool& merge) const {
  const SmallBitSet writers = BlocksMayDefine(cell);
  SmallBitSet mergers;
  for (uint32_t number = 0; number < blocks_.size(); ++number)
    if (blocks_[number] && blocks_[number]->Merges().Contains(cell)) mergers.Insert(number);
  SmallBitSet frontier;
  frontier.Insert(block.Number());
  SmallBitSet visited;
  for (;;) {
    SmallBitSet reached;
    for (uint32_t number : frontier) reached.UnionWith(graph_.Predecessors(*graph_.Block(number)));
    // Within one layer writers win over merges, and then the lowest number wins. If the layer is
    // {3, 5}, the writers {5, 9} and the mergers {3}, block 5 is returned and `merge` is false.
    for (const SmallBitSet* kind : {&writers, static_cast<const SmallBitSet*>(&mergers)})
      if (const SmallBitSet found = SmallBitSet::Intersection(reached, *kind); !found.Empty()) {
        merge = kind == &mergers;
        return blocks_[found.NextAtOrAfter(0)];
      }
    // Taken before `visited` absorbs the layer; the other way round the next frontier would always
    // be empty.
    frontier = SmallBitSet::Difference(reached, visited);
    if (!visited.UnionWithChanged(reached)) return nullptr;
  }
}

void EctMemoryGraph::NodeInserted(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  // The tracker makes the tables of the nodes that take part before the graphs hear of one.
  if (!data || !data->Memory().Made() || data->MemoryNode(space_)) return;
  AddNode(node);
}

// `replaced_` is only compared, never dereferenced, and the next removal clears it whichever node
// that is, so it covers a single removal.
void EctMemoryGraph::NodeReplaced(EctBlockNode& old, EctBlockNode& replacement) {
  EctMemoryNode* before = old.DataFlow() ? old.DataFlow()->MemoryNode(space_) : nullptr;
  EctMemoryNode* after = replacement.DataFlow() ? replacement.DataFlow()->MemoryNode(space_) : nullptr;
  if (before && after) after->AssignFrom(*before);
  replaced_ = &old;
}

void EctMemoryGraph::NodeRemoved(EctBlockNode& node) {
  const bool replaced = replaced_ == &node;
  replaced_ = nullptr;
  EctDataFlowNode* data = node.DataFlow();
  EctMemoryNode* memory = data ? data->MemoryNode(space_) : nullptr;
  if (!memory) return;
  const bool writer = precise_ && memory->Writes();
  if (writer && !replaced) ResetChanges();
  // The block is fetched first because RemoveNode deletes `memory`.
  EctMemoryBlock& block = memory->Block();
  block.RemoveNode(*memory, writer);
  // Before the block may go, while its changed cells can still reach the blocks below.
  if (writer && !replaced) PropagateChanges();
  DropIfUnused(block.Owner());
}

// A block without nodes stays while it has merges, since FindNode and FindDefiningBlock may answer
// with it.
void EctMemoryGraph::DropIfUnused(EctBasicBlock& block) {
  if (EctMemoryBlock* memory = Block(block); memory && memory->Empty() && memory->Merges().Empty()) DeleteBlock(block);
}

void EctMemoryGraph::BlockCreated(EctBasicBlock& block) {
  if (block.Number() >= blocks_.size()) blocks_.resize(block.Number() + 1, nullptr);
}

void EctMemoryGraph::RemovingBasicBlock(EctBasicBlock& block) {
  if (Block(block)) DeleteBlock(block);
}

// The new block needs its table slot even when the old one has no memory. The drops come last
// because they may delete blocks the earlier steps still use.
void EctMemoryGraph::BlockSplit(EctBasicBlock& old, EctBasicBlock& created) {
  BlockCreated(created);
  EctMemoryBlock* before = Block(old);
  if (!before) return;
  // The nodes below the split point went with their instructions.
  EnsureBlock(created).Collect();
  before->Collect();
  Resummarise(before);
  Resummarise(Block(created));
  DropIfUnused(old);
  DropIfUnused(created);
}

void EctMemoryGraph::MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) {
  EctMemoryBlock* absorbed = Block(second);
  if (!absorbed) return;
  // Append hands the nodes over before the absorbed block is deleted; in the other order its
  // destructor would delete them.
  EnsureBlock(first).Append(*absorbed);
  DeleteBlock(second);
  Resummarise(Block(first));
}

// No node is evaluated between the two calls, so each is taken in with the summary it already has.
// The result of EndBlock is ignored, and no propagation becomes pending.
void EctMemoryGraph::Resummarise(EctMemoryBlock* block) {
  if (!block) return;
  block->BeginBlock();
  block->EndBlock();
}

void EctMemoryGraph::AddFlowArc(EctBasicBlock&, EctBasicBlock&) { FlowChanged(); }

void EctMemoryGraph::FlowArcRemoved(EctBasicBlock&, EctBasicBlock&) { FlowChanged(); }

// Merge placement rests on dominance frontiers, which any arc may move, so every cell is placed
// again on demand. An imprecise graph tracks no contents and has nothing to redo.
void EctMemoryGraph::FlowChanged() {
  if (!precise_) return;
  ResetChanges();
  placed_.Clear();
  // Which blocks the change reaches follows from the dominators after it, which a block
  // dominated by the arc's target shows too: every reader is taken.
  constexpr uint32_t kReads = EctMemorySummary::kImpreciseRead | EctMemorySummary::kAliasedRead;
  for (EctMemoryBlock* block : blocks_)
    if (block)
      for (EctMemoryNode* node = block->First(); node; node = node->Next())
        if ((node->Summary().flags & kReads) || !node->Summary().uses.Empty()) NodeReadChangedCells(*node);
}
