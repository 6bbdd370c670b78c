// Memory blocks: the ordered node list and the evaluation steps.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/util/FatalGeneralError.h"

bool EctMemoryBlockSummary::Accumulate(const EctMemorySummary& node, const EctMemoryMapper& mapper) {
  uses.UnionWith(node.uses);
  if (node.flags & EctMemorySummary::kAliasedRead) uses.UnionWith(mapper.AliasedCells());
  defs.UnionWith(node.defs);
  defsBeforeUse.UnionWith(SmallBitSet::Difference(node.defs, uses));
  if (node.flags & EctMemorySummary::kImpreciseWrite) impreciseDefs.UnionWith(node.defs);
  const bool met = !node.uses.Disjoint(changed);
  changed = SmallBitSet::Difference(changed, node.defs);
  changed.UnionWith(node.changed);
  flags |= node.flags;
  return met;
}

bool EctMemoryBlockSummary::Equals(const EctMemoryBlockSummary& other) const {
  return flags == other.flags && defs == other.defs && uses == other.uses && defsBeforeUse == other.defsBeforeUse &&
         impreciseDefs == other.impreciseDefs;
}

SmallBitSet EctMemoryBlock::DefinedCells(uint32_t flags, const SmallBitSet& defs, const SmallBitSet& imprecise,
                                         EctMemoryMapper& mapper) {
  if (flags & EctMemorySummary::kFlush) return mapper.AllCells();
  SmallBitSet cells = defs;
  if (flags & EctMemorySummary::kAliasedWrite) cells.UnionWith(mapper.AliasedCells());
  if (flags & EctMemorySummary::kImpreciseWrite) cells.UnionWith(mapper.ExpandAliases(imprecise));
  return cells;
}

SmallBitSet EctMemoryBlock::DefinedView(const EctMemoryBlockSummary& summary, EctMemoryMapper& mapper) {
  return DefinedCells(summary.flags, summary.defs, summary.impreciseDefs, mapper);
}

EctMemoryBlock::~EctMemoryBlock() {
  while (first_) RemoveNode(*first_, false);
}

void EctMemoryBlock::Link(EctMemoryNode& node, EctMemoryNode* after) {
  node.block_ = this;
  node.prev_ = after;
  node.next_ = after ? after->next_ : first_;
  (node.next_ ? node.next_->prev_ : last_) = &node;
  (after ? after->next_ : first_) = &node;
}

void EctMemoryBlock::Unlink(EctMemoryNode& node) {
  if (cursor_ == &node) cursor_ = node.next_;
  (node.prev_ ? node.prev_->next_ : first_) = node.next_;
  (node.next_ ? node.next_->prev_ : last_) = node.prev_;
  node.prev_ = node.next_ = nullptr;
}

void EctMemoryBlock::InsertNode(EctMemoryNode& node) {
  EctMemoryNode* after = nullptr;
  for (EctBlockNode* above = node.DataFlow().Owner().Prev(); above && !after; above = above->Prev())
    if (EctDataFlowNode* data = above->DataFlow()) after = data->MemoryNode(space_);
  Link(node, after);
}

void EctMemoryBlock::RemoveNode(EctMemoryNode& node, bool rewrite) {
  EctMemoryBlockSummary rewritten;
  EctMemoryMapper& mapper = graph_.Mapper();
  if (rewrite) {
    for (EctMemoryNode* above = first_; above != &node; above = above->next_)
      rewritten.Accumulate(above->Summary(), mapper);
    const EctMemorySummary& removed = node.Summary();
    rewritten.changed.UnionWith(DefinedCells(removed.flags, removed.defs, removed.defs, mapper));
  }
  EctMemoryNode* below = node.next_;
  Unlink(node);
  if (node.DataFlow().MemoryNode(space_) == &node) node.DataFlow().SetMemoryNode(space_, nullptr);
  delete &node;
  if (!rewrite) return;
  for (; below; below = below->next_)
    if (rewritten.Accumulate(below->Summary(), mapper)) graph_.NodeReadChangedCells(*below);
  if (rewritten.Equals(summary_)) return;
  const SmallBitSet before = DefinedView(summary_, mapper);
  rewritten.changed.UnionWith(SmallBitSet::SymmetricDifference(before, DefinedView(rewritten, mapper)));
  summary_ = rewritten;
}

void EctMemoryBlock::Append(EctMemoryBlock& other) {
  while (EctMemoryNode* node = other.first_) {
    other.Unlink(*node);
    Link(*node, last_);
  }
}

void EctMemoryBlock::Collect() {
  while (EctMemoryNode* node = first_) {
    Unlink(*node);
    node->block_ = nullptr;
  }
  for (EctBlockNode* node = owner_.First(); node; node = node->Next())
    if (EctDataFlowNode* data = node->DataFlow())
      if (EctMemoryNode* memory = data->MemoryNode(space_)) {
        if (memory->block_ != this && memory->block_) memory->block_->Unlink(*memory);
        Link(*memory, last_);
      }
}

void EctMemoryBlock::AccumulateUpTo(const EctMemoryNode* end, bool mark) {
  for (; cursor_ && cursor_ != end; cursor_ = cursor_->next_)
    if (summary_.Accumulate(cursor_->Summary(), graph_.Mapper()) && mark) graph_.NodeReadChangedCells(*cursor_);
}

void EctMemoryBlock::BeginBlock() {
  saved_ = summary_;
  summary_ = EctMemoryBlockSummary();
  cursor_ = first_;
  evaluating_ = true;
}

void EctMemoryBlock::BeforeNode(EctMemoryNode& node) {
  if (evaluating_) AccumulateUpTo(&node, true);
  node.BeginEvaluation();
}

void EctMemoryBlock::AfterNode(EctMemoryNode& node) {
  if (evaluating_ && cursor_ == &node) {
    summary_.Accumulate(node.Summary(), graph_.Mapper());
    cursor_ = node.next_;
  }
  node.EndEvaluation();
}

bool EctMemoryBlock::EndBlock() {
  if (!evaluating_) return false;
  AccumulateUpTo(nullptr, false);
  const SmallBitSet before = DefinedView(saved_, graph_.Mapper());
  const SmallBitSet after = DefinedView(summary_, graph_.Mapper());
  summary_.changed.UnionWith(SmallBitSet::SymmetricDifference(before, after));
  evaluating_ = false;
  return !summary_.changed.Empty() || !summary_.Equals(saved_);
}

EctValueNumberRef EctMemoryBlock::LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) {
  graph_.Mapper().MapAccess(address, bytes);
  // The bytes that reach the entry come from the dominating blocks' writers and the merges.
  if (!isolated) FatalGeneralError("EctMemoryBlock::ResolveAtEntry: not built yet");
  return EctValueNumberRef::MakeUnknown(8 * bytes);
}

void EctMemoryBlock::StoreInd(uint32_t, EctValueNumberRef, const EctValueNumberRef&, bool) {
  MsConsole::Instance().InternalError("EctMemoryBlock::StoreInd", "Illegal call!");
}

void EctMemoryBlock::DefAliasedMemory() {
  MsConsole::Instance().InternalError("EctMemoryBlock::DefAliasedMemory", "Illegal call!");
}

void EctMemoryBlock::DefMemory(uint32_t, EctValueNumberRef) {
  MsConsole::Instance().InternalError("EctMemoryBlock::DefMemory", "Illegal call!");
}

void EctMemoryBlock::FlushMemory() {
  MsConsole::Instance().InternalError("EctMemoryBlock::FlushMemory", "Illegal call!");
}
