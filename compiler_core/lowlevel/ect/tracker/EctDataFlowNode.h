// The per-node and per-block records of the tracker's data flow: which resources a block node
// reads and writes, its side-effect flags, the chains that reach it and that it defines; and
// per block the last definition and the chain live at its end for every resource.
#pragma once

#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <memory>
#include <vector>

class EctBasicBlock;
class EctBlockNode;
class EctDUChain;
class EctMemoryBlock;
class EctMemoryNode;

// One entry per memory space, all null when made: what the memory tracker keeps with a
// data-flow node or block.
template <class T>
class EctMemoryTable {
public:
  bool Made() const { return entries_ != nullptr; }
  void Make(uint32_t spaces) {
    if (entries_) return;
    entries_ = std::make_unique<T*[]>(spaces);
    spaces_ = spaces;
  }
  T* Get(uint32_t space) const { return space < spaces_ ? entries_[space] : nullptr; }
  void Set(uint32_t space, T* entry) {
    if (space < spaces_) entries_[space] = entry;
  }

private:
  std::unique_ptr<T*[]> entries_;
  uint32_t spaces_ = 0;
};

// Blocks of N chain pointers, handed out and taken back without general allocation once the
// pool has grown to what a function needs.
class EctChainTablePool {
public:
  explicit EctChainTablePool(uint32_t size) : size_(size) {}
  EctChainTablePool(const EctChainTablePool&) = delete;
  EctChainTablePool& operator=(const EctChainTablePool&) = delete;

  uint32_t TableSize() const { return size_; }
  // All entries null.
  EctDUChain** Take();
  void Give(EctDUChain** table);

private:
  static constexpr uint32_t kTablesPerChunk = 127;
  uint32_t size_;
  std::vector<std::unique_ptr<EctDUChain*[]>> chunks_;
  std::vector<EctDUChain**> free_;
};

class EctDataFlowNode final : public EctPooledObject<EctDataFlowNode, 127> {
public:
  EctDataFlowNode(EctBlockNode& owner, const SmallBitSet& uses, const SmallBitSet& defs, bool sideEffect,
                  bool readsMemory, bool writesMemory);
  EctDataFlowNode(const EctDataFlowNode&) = delete;
  EctDataFlowNode& operator=(const EctDataFlowNode&) = delete;
  ~EctDataFlowNode() override;

  EctBlockNode& Owner() const { return owner_; }
  const SmallBitSet& UseSet() const { return uses_; }
  const SmallBitSet& DefSet() const { return defs_; }
  bool HasChainTables() const { return useChains_ != nullptr; }
  EctDUChain* UseChain(uint32_t r) const { return useChains_ ? useChains_[r] : nullptr; }
  EctDUChain* DefChain(uint32_t r) const { return defChains_ ? defChains_[r] : nullptr; }
  // A chain puts the resource into the set, null takes it out.
  void SetUseChain(uint32_t r, EctDUChain* chain);
  void SetDefChain(uint32_t r, EctDUChain* chain);
  void AllocateChainTables(EctChainTablePool& pool);
  void FreeChainTables(EctChainTablePool& pool);

  bool HasSideEffect() const { return sideEffect_; }
  void SetHasSideEffect(bool on) { sideEffect_ = on; }
  bool ReadsMemory() const { return readsMemory_; }
  bool WritesMemory() const { return writesMemory_; }
  // A new mark counts once in the block's pending nodes.
  uint8_t SetEvaluationMark(uint8_t value);
  uint8_t EvaluationMark() const { return evaluationMark_; }
  bool Removable() const { return removable_; }
  void SetRemovable(bool on) { removable_ = on; }
  EctMemoryTable<EctMemoryNode>& Memory() { return memory_; }
  EctMemoryNode* MemoryNode(uint32_t space) const { return memory_.Get(space); }
  void SetMemoryNode(uint32_t space, EctMemoryNode* node) { memory_.Set(space, node); }

private:
  EctBlockNode& owner_;
  SmallBitSet uses_;
  SmallBitSet defs_;
  EctDUChain** useChains_ = nullptr;
  EctDUChain** defChains_ = nullptr;
  bool sideEffect_;
  bool readsMemory_;
  bool writesMemory_;
  uint8_t evaluationMark_ = 0;
  bool removable_ = false;
  EctMemoryTable<EctMemoryNode> memory_;
};

class EctDataFlowBlock final : public EctPooledObject<EctDataFlowBlock, 127> {
public:
  EctDataFlowBlock(uint32_t resources, EctBasicBlock& owner) : resources_(resources), owner_(owner) {}
  EctDataFlowBlock(const EctDataFlowBlock&) = delete;
  EctDataFlowBlock& operator=(const EctDataFlowBlock&) = delete;
  ~EctDataFlowBlock() override = default;

  uint32_t ResourceCount() const { return resources_; }
  EctBasicBlock& Owner() const { return owner_; }
  // Null for a resource out of range and while the tables are absent.
  EctDUChain* ReachingChain(uint32_t r) const { return reaching_ && r < resources_ ? reaching_[r] : nullptr; }
  EctDUChain* DefinedChain(uint32_t r) const { return defined_ && r < resources_ ? defined_[r] : nullptr; }
  void SetReachingChain(uint32_t r, EctDUChain* chain);
  void SetDefinedChain(uint32_t r, EctDUChain* chain);
  void AllocateChainTables(EctChainTablePool& pool);
  void FreeChainTables(EctChainTablePool& pool);
  bool HasChainTables() const { return defined_ && reaching_; }
  int32_t PendingCount() const { return pending_; }
  void AddPending() { ++pending_; }
  void ClearPending() { pending_ = 0; }
  EctMemoryTable<EctMemoryBlock>& Memory() { return memory_; }
  EctMemoryBlock* MemoryBlock(uint32_t space) const { return memory_.Get(space); }
  void SetMemoryBlock(uint32_t space, EctMemoryBlock* block) { memory_.Set(space, block); }

private:
  uint32_t resources_;
  EctBasicBlock& owner_;
  EctDUChain** defined_ = nullptr;
  EctDUChain** reaching_ = nullptr;
  int32_t pending_ = 0;
  EctMemoryTable<EctMemoryBlock> memory_;
};
