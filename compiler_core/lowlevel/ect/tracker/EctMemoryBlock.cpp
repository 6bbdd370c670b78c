// Memory blocks: the ordered node list and the evaluation steps.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryDefinerCache.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryMapper.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"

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

EctMemoryBlock::EctMemoryBlock(EctBasicBlock& owner, uint32_t space, EctMemoryGraph& graph)
    : owner_(owner), space_(space), graph_(graph) {}

EctMemoryBlock::~EctMemoryBlock() {
  while (first_) RemoveNode(*first_, false);
}

void EctMemoryBlock::Link(EctMemoryNode& node, EctMemoryNode* after) {
  cache_.reset();
  node.block_ = this;
  node.prev_ = after;
  node.next_ = after ? after->next_ : first_;
  (node.next_ ? node.next_->prev_ : last_) = &node;
  (after ? after->next_ : first_) = &node;
}

void EctMemoryBlock::Unlink(EctMemoryNode& node) {
  cache_.reset();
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
  Invalidate(summary_, rewritten);
  summary_ = rewritten;
}

void EctMemoryBlock::Invalidate(const EctMemoryBlockSummary& before, EctMemoryBlockSummary& now) {
  EctMemoryMapper& mapper = graph_.Mapper();
  const SmallBitSet after = DefinedView(now, mapper);
  const SmallBitSet moved = SmallBitSet::SymmetricDifference(DefinedView(before, mapper), after);
  now.changed.UnionWith(moved);
  graph_.InvalidateMerges(moved, SmallBitSet::Intersection(after, moved), now);
}

bool EctMemoryBlock::MayDefine(uint32_t cell) const {
  EctMemoryMapper& mapper = graph_.Mapper();
  // What the writes name, and, for a write to an aliased cell, what an access of unknown
  // address sees: as the node search takes its definers.
  auto defines = [&](uint32_t flags, const SmallBitSet& defs, const SmallBitSet& imprecise) {
    return DefinedCells(flags, defs, imprecise, mapper).Contains(cell) ||
           (!defs.Disjoint(mapper.AliasedCells()) && mapper.ImpreciseCells().Contains(cell));
  };
  if (!evaluated_) return defines(summary_.flags, summary_.defs, summary_.impreciseDefs);
  if (defines(savedNode_.flags, savedNode_.defs, savedNode_.defs)) return true;
  for (const EctMemoryNode* node = first_; node; node = node->next_) {
    const EctMemorySummary& summary = node->Summary();
    if (defines(summary.flags, summary.defs, summary.defs)) return true;
  }
  return false;
}

void EctMemoryBlock::ClearChanges() {
  summary_.changed.Clear();
  for (EctMemoryNode* node = first_; node; node = node->next_)
    if (node->Precise()) static_cast<EctMemoryNode::Real&>(*node).ClearChanged();
}

void EctMemoryBlock::MarkReadersOf(const SmallBitSet& entering) {
  EctMemoryBlockSummary fresh;
  fresh.changed = entering;
  for (EctMemoryNode* node = first_; node; node = node->next_)
    if (fresh.Accumulate(node->Summary(), graph_.Mapper())) graph_.NodeReadChangedCells(*node);
}

void EctMemoryBlock::Reset() {
  merges_.Clear();
  entryValues_.clear();
  summary_ = EctMemoryBlockSummary();
  saved_ = EctMemoryBlockSummary();
  savedNode_.Clear();
  evaluated_ = nullptr;
  cursor_ = first_;
  cache_.reset();
}

EctMemoryDefinerCache* EctMemoryBlock::DefinerCacheFor(const EctMemoryNode& node) {
  if (!evaluating_ || evaluated_ != &node) return nullptr;
  if (!cache_ || !cache_->Extend(node)) {
    cache_ = std::make_unique<EctMemoryDefinerCache>(graph_.Mapper(), first_);
    if (!cache_->Extend(node)) return nullptr;
  }
  return cache_.get();
}

void EctMemoryBlock::ReplaceNodes(bool precise, EctEvaluator& evaluator) {
  std::vector<EctMemoryNode*> old;
  for (EctMemoryNode* node = first_; node; node = node->next_) old.push_back(node);
  for (EctMemoryNode* node : old) {
    evaluator.MarkForEvaluation(node->DataFlow().Owner(), precise);
    EctMemoryNode* fresh = graph_.CreateMemoryNode(node->DataFlow(), *this, precise);
    node->DataFlow().SetMemoryNode(space_, fresh);
    Link(*fresh, node->prev_);
  }
  for (EctMemoryNode* node : old) {
    Unlink(*node);
    delete node;
  }
  Reset();
}

void EctMemoryBlock::SetMerge(uint32_t cell, bool merged) {
  if (merged)
    merges_.Insert(cell);
  else
    merges_.Erase(cell);
}

EctValueNumberRef EctMemoryBlock::EntryValue(uint32_t cell, const std::vector<uint32_t>& cells,
                                             EctValueNumberRef& unknown) {
  if (const auto found = entryValues_.find(cell); found != entryValues_.end()) return found->second;
  const uint32_t n = uint32_t(cells.size());
  uint32_t i = 0;
  while (cells[i] != cell) ++i;
  // Incoming paths are not combined: the byte stays an unknown of its own until a reset.
  const EctValueNumberRef byte = EctMemoryNode::Real::UnknownByte(unknown, n, graph_.ByteOrder() ? i : n - 1 - i);
  entryValues_.emplace(cell, byte);
  return byte;
}

void EctMemoryBlock::ResolveAtEntry(const SmallBitSet& cells, const std::vector<uint32_t>& bytes,
                                    std::map<uint32_t, EctMemoryNode::Real*>& writers,
                                    std::map<uint32_t, EctValueNumberRef>& values, EctValueNumberRef& unknown,
                                    bool imprecise) {
  graph_.UpdateMergePlacement(cells);
  for (uint32_t cell : cells) {
    if (merges_.Contains(cell)) {
      values[cell] = EntryValue(cell, bytes, unknown);
      continue;
    }
    bool merge = false;
    EctMemoryBlock* definer = graph_.FindDefiningBlock(owner_, cell, merge);
    if (!definer) continue;
    if (merge) {
      values[cell] = definer->EntryValue(cell, bytes, unknown);
      continue;
    }
    SmallBitSet one;
    one.Insert(cell);
    // A precise graph has real nodes only.
    static_cast<EctMemoryNode::Real&>(*definer->Last()).FindDefinersInBlock(one, writers, imprecise);
  }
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
  cache_.reset();
  saved_ = summary_;
  summary_ = EctMemoryBlockSummary();
  cursor_ = first_;
  evaluating_ = true;
}

void EctMemoryBlock::BeforeNode(EctMemoryNode& node) {
  if (evaluating_) AccumulateUpTo(&node, true);
  savedNode_ = node.Summary();
  evaluated_ = &node;
  node.BeginEvaluation();
}

void EctMemoryBlock::AfterNode(EctMemoryNode& node) {
  if (evaluating_ && cursor_ == &node) {
    summary_.Accumulate(node.Summary(), graph_.Mapper());
    cursor_ = node.next_;
  }
  evaluated_ = nullptr;
  node.EndEvaluation();
}

bool EctMemoryBlock::EndBlock() {
  if (!evaluating_) return false;
  AccumulateUpTo(nullptr, false);
  Invalidate(saved_, summary_);
  evaluating_ = false;
  cache_.reset();
  return !summary_.changed.Empty() || !summary_.Equals(saved_);
}

EctValueNumberRef EctMemoryBlock::LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) {
  const EctMemoryMapper::Access access = graph_.Mapper().MapAccess(address, bytes);
  if (isolated) return EctValueNumberRef::MakeUnknown(8 * bytes);
  std::map<uint32_t, EctMemoryNode::Real*> writers;
  std::map<uint32_t, EctValueNumberRef> values;
  EctValueNumberRef unknown;
  ResolveAtEntry(access.cells, access.bytes, writers, values, unknown, access.imprecise);
  return EctMemoryNode::Real::Compose(access.bytes, graph_.ByteOrder(), writers, values, unknown, nullptr);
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
