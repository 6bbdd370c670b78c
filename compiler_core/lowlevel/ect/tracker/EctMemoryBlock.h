// The memory nodes of one basic block in one memory space, in instruction order, and the steps
// the evaluation of the block's nodes takes on them: the block's summary gathers what its nodes
// read and write, pass by pass, and tells which cells a pass changed. As a memory interface the
// block is the memory at its entry, which is read and never written: the bytes of the cells
// merged there, and beyond them those the dominating blocks wrote.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>

class EctBasicBlock;
class EctEvaluator;
class EctMemoryDefinerCache;
class EctMemoryGraph;
class EctMemoryMapper;
struct EctMemorySummary;

// What a block's memory nodes read and write together, their summaries taken in order.
struct EctMemoryBlockSummary {
  uint32_t flags = 0;
  SmallBitSet uses;
  SmallBitSet defs;
  SmallBitSet defsBeforeUse;
  SmallBitSet impreciseDefs;
  // The cells whose bytes differ, at the block's end, from the pass before.
  SmallBitSet changed;

  // Takes in a node's summary; whether the node read a cell changed above it.
  bool Accumulate(const EctMemorySummary& node, const EctMemoryMapper& mapper);
  // The changed sets do not count.
  bool Equals(const EctMemoryBlockSummary& other) const;
};

class EctMemoryBlock final : public EctMemoryInterface, public EctPooledObject<EctMemoryBlock, 31> {
public:
  EctMemoryBlock(EctBasicBlock& owner, uint32_t space, EctMemoryGraph& graph);
  EctMemoryBlock(const EctMemoryBlock&) = delete;
  EctMemoryBlock& operator=(const EctMemoryBlock&) = delete;
  // Deletes its nodes, clearing their data-flow nodes' slots.
  ~EctMemoryBlock() override;

  EctBasicBlock& Owner() const { return owner_; }
  EctMemoryNode* First() const { return first_; }
  EctMemoryNode* Last() const { return last_; }
  bool Empty() const { return !first_; }

  // At its instruction's place among the block's memory nodes.
  void InsertNode(EctMemoryNode& node);
  // Unlinks and deletes the node; its data-flow node's slot is cleared. With `rewrite` (a node
  // that wrote memory that was tracked) the summary is made again without it, the cells it may
  // have written count as changed, and the nodes below that read them are marked.
  void RemoveNode(EctMemoryNode& node, bool rewrite);
  // The nodes of `other` follow this block's, which now own them.
  void Append(EctMemoryBlock& other);
  // Takes the nodes of this space from the block's instructions, in order, wherever they were.
  void Collect();

  // Around the evaluation of the block's nodes in a pass: the nodes not evaluated keep their
  // summaries and are taken in as they are; one that read a cell a node above it changed is
  // marked for evaluation. EndBlock answers whether the block's summary or its bytes changed.
  void BeginBlock();
  void BeforeNode(EctMemoryNode& node);
  void AfterNode(EctMemoryNode& node);
  bool EndBlock();
  const EctMemoryBlockSummary& Summary() const { return summary_; }
  // The cells a summary may write.
  static SmallBitSet DefinedView(const EctMemoryBlockSummary& summary, EctMemoryMapper& mapper);
  // Whether the block may write the cell: while a node is evaluated, by what its nodes and
  // the node's summary before the evaluation may write; otherwise by the summary.
  bool MayDefine(uint32_t cell) const;
  // A pass starts: the summaries of the block and its nodes hold no changed cells.
  void ClearChanges();
  // The cells that may differ at the exit from the last pass.
  SmallBitSet& Changed() { return summary_.changed; }
  // The cells that may differ at the entry from the last pass are the changed ones above
  // each node too; the nodes that read them are marked.
  void MarkReadersOf(const SmallBitSet& entering);
  // Empties the merges, the entry values and the summaries; the nodes stay.
  void Reset();
  // Every node gives way to a new one of the kind (real when `precise`) in its data-flow
  // node's slot and at its place, its instruction marked for evaluation (with `precise`, as
  // though never evaluated); then the block is reset.
  void ReplaceNodes(bool precise, EctEvaluator& evaluator);

  // The index of the nodes above `node` for its search of the cells' writers, made on the
  // first search of a pass; null unless `node` is the node under evaluation.
  EctMemoryDefinerCache* DefinerCacheFor(const EctMemoryNode& node);
  // With the check on, every search the cache answers is made without it too, and a
  // difference stops.
  static void CheckDefinerCache(bool on) { checkDefinerCache_ = on; }
  static bool CheckingDefinerCache() { return checkDefinerCache_; }

  // The cells merged at the block's entry, placed by the graph.
  const SmallBitSet& Merges() const { return merges_; }
  void SetMerge(uint32_t cell, bool merged);
  // The byte a merged cell has at the entry: the byte of the load's shared unknown `unknown`
  // at the cell's place among `cells` (in address order), made on the first load and kept.
  EctValueNumberRef EntryValue(uint32_t cell, const std::vector<uint32_t>& cells, EctValueNumberRef& unknown);
  // Resolves the cells a load did not find written above it in its block through the
  // dominating blocks: each gets the node that last wrote it there, or a merge value.
  void ResolveAtEntry(const SmallBitSet& cells, const std::vector<uint32_t>& bytes,
                      std::map<uint32_t, EctMemoryNode::Real*>& writers, std::map<uint32_t, EctValueNumberRef>& values,
                      EctValueNumberRef& unknown, bool imprecise);

  // An isolated load gives a fresh unknown each time, another the bytes written in the
  // dominating blocks or merged at the entry; reads that need no value are nothing to
  // the entry; a write to it is a defect of the caller and stops.
  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) override;
  void UseAliasedMemory() override {}
  void UseMemory(uint32_t, EctValueNumberRef) override {}
  void StoreInd(uint32_t bytes, EctValueNumberRef address, const EctValueNumberRef& value, bool flag) override;
  void DefAliasedMemory() override;
  void DefMemory(uint32_t bytes, EctValueNumberRef address) override;
  void FlushMemory() override;

  using EctPooledObject<EctMemoryBlock, 31>::operator new;
  using EctPooledObject<EctMemoryBlock, 31>::operator delete;

private:
  static SmallBitSet DefinedCells(uint32_t flags, const SmallBitSet& defs, const SmallBitSet& imprecise,
                                  EctMemoryMapper& mapper);
  // The cells whose placement may have moved since the summary was `before`, and those of
  // them the block now writes, go to the graph.
  void Invalidate(const EctMemoryBlockSummary& before, EctMemoryBlockSummary& now);
  // Takes in the nodes from the cursor up to `end`, marking those that read changed cells
  // when `mark`.
  void AccumulateUpTo(const EctMemoryNode* end, bool mark);

  void Link(EctMemoryNode& node, EctMemoryNode* after);
  void Unlink(EctMemoryNode& node);

  EctBasicBlock& owner_;
  uint32_t space_;
  EctMemoryGraph& graph_;
  EctMemoryNode* first_ = nullptr;
  EctMemoryNode* last_ = nullptr;
  EctMemoryBlockSummary summary_;
  EctMemoryBlockSummary saved_;
  SmallBitSet merges_;
  std::map<uint32_t, EctValueNumberRef> entryValues_;
  // Between BeforeNode and AfterNode: the node and its summary from before.
  const EctMemoryNode* evaluated_ = nullptr;
  EctMemorySummary savedNode_;
  std::unique_ptr<EctMemoryDefinerCache> cache_;
  static inline bool checkDefinerCache_ = false;
  // The first node of the pass not yet taken in; whether a pass is on.
  EctMemoryNode* cursor_ = nullptr;
  bool evaluating_ = false;
};
