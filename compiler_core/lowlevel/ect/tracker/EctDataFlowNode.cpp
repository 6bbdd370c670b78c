// Data-flow nodes and blocks, and the pool their chain tables come from.
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"

#include <algorithm>

// Tables are cut from chunks of 127 that live as long as the pool, so giving one back only puts it
// on the free list. With a table size of 10 a chunk holds 1270 pointers. Entries are cleared here,
// not in Give, because a returned table still holds its old chains.
EctDUChain** EctChainTablePool::Take() {
  if (free_.empty()) {
    chunks_.push_back(std::make_unique<EctDUChain*[]>(size_t(size_) * kTablesPerChunk));
    EctDUChain** chunk = chunks_.back().get();
    // Handed out from the chunk's start.
    for (uint32_t table = kTablesPerChunk; table-- > 0;) free_.push_back(chunk + size_t(table) * size_);
  }
  EctDUChain** table = free_.back();
  free_.pop_back();
  std::fill(table, table + size_, nullptr);
  return table;
}

// Null is accepted, so records that never had tables can be freed too. Nothing detects a table
// given back twice, which would later be handed to two owners.
void EctChainTablePool::Give(EctDUChain** table) {
  if (table) free_.push_back(table);
}

EctDataFlowNode::EctDataFlowNode(EctBlockNode& owner, const SmallBitSet& uses, const SmallBitSet& defs, bool sideEffect,
                                 bool readsMemory, bool writesMemory)
    : owner_(owner),
      uses_(uses),
      defs_(defs),
      sideEffect_(sideEffect),
      readsMemory_(readsMemory),
      writesMemory_(writesMemory) {}

EctDataFlowNode::~EctDataFlowNode() = default;

// The set follows the chain even while there are no tables. Since this changes the set, a loop
// over UseSet that may end up here has to walk a copy. No range check is made on r.
void EctDataFlowNode::SetUseChain(uint32_t r, EctDUChain* chain) {
  if (useChains_) useChains_[r] = chain;
  if (chain)
    uses_.Insert(r);
  else
    uses_.Erase(r);
}

void EctDataFlowNode::SetDefChain(uint32_t r, EctDUChain* chain) {
  if (defChains_) defChains_[r] = chain;
  if (chain)
    defs_.Insert(r);
  else
    defs_.Erase(r);
}

void EctDataFlowNode::AllocateChainTables(EctChainTablePool& pool) {
  if (!useChains_) useChains_ = pool.Take();
  if (!defChains_) defChains_ = pool.Take();
}

// Must get the pool the tables were taken from. The destructor does not return them.
void EctDataFlowNode::FreeChainTables(EctChainTablePool& pool) {
  pool.Give(useChains_);
  pool.Give(defChains_);
  useChains_ = defChains_ = nullptr;
}

uint8_t EctDataFlowNode::SetEvaluationMark(uint8_t value) {
  // Counts each change to another nonzero mark: 0 to 2 and 2 to 3 count, 2 to 2 and 2 to 0 do not.
  // The count never goes down here; ClearPending resets it.
  if (value && value != evaluationMark_)
    if (EctDataFlowBlock* block = owner_.Block() ? owner_.Block()->DataFlow() : nullptr) block->AddPending();
  evaluationMark_ = value;
  return value;
}

void EctDataFlowBlock::SetReachingChain(uint32_t r, EctDUChain* chain) {
  if (r >= resources_)
    MsConsole::Instance().InternalError("EctDataFlowBlock::SetReachingChain", "Resource index out of range");
  if (reaching_) reaching_[r] = chain;
}

void EctDataFlowBlock::SetDefinedChain(uint32_t r, EctDUChain* chain) {
  if (r >= resources_)
    MsConsole::Instance().InternalError("EctDataFlowBlock::SetDefinedChain", "Resource index out of range");
  if (defined_) defined_[r] = chain;
}

void EctDataFlowBlock::AllocateChainTables(EctChainTablePool& pool) {
  if (!defined_) defined_ = pool.Take();
  if (!reaching_) reaching_ = pool.Take();
}

void EctDataFlowBlock::FreeChainTables(EctChainTablePool& pool) {
  pool.Give(defined_);
  pool.Give(reaching_);
  defined_ = reaching_ = nullptr;
}
