// The data-flow analyzer: data-flow nodes and blocks from the rules, the artificial nodes, and
// the analyses it owns by level.
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctDeadCode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEvaluator.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

// Only registers for graph and flow events; no records are made yet. While level_ is 0 the
// insertion, block creation and unreachable events are ignored, and the first SetLevel call builds
// everything from the graph as it stands then. The graph, the flow analyzer and the three rule
// objects are held by reference and must outlive this object.
EctDataFlowAnalyzer::EctDataFlowAnalyzer(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer,
                                         EctResourceRules& resources, EctMemoryRules& memory,
                                         EctInstrRules& instructions)
    : EctFlowGraphAnalyzer::Callback(analyzer),
      graph_(graph),
      analyzer_(analyzer),
      resources_(resources),
      memory_(memory),
      instructions_(instructions) {
  graph_.AddCallback(this);
}

EctDataFlowAnalyzer::~EctDataFlowAnalyzer() {
  // Taken down in the reverse of the order SetLevel builds them. The dead-code analysis holds a
  // reference to the chains and listens to them, so it has to go before they do.
  evaluator_.reset();
  memoryTracker_.reset();
  deadCode_.reset();
  chains_.reset();
  // The artificial nodes go without events: nothing listens for their chains any more.
  auto drop = [](EctBlockNode* node) {
    if (!node) return;
    delete node->DataFlow();
    node->SetDataFlow(nullptr);
    node->Block()->DropNode(node);
  };
  drop(entry_);
  drop(exit_);
  for (EctBlockNode* node : unreachable_) drop(node);
  for (uint32_t number = 0; number < graph_.BlockSlots(); ++number) {
    EctBasicBlock* block = graph_.Block(number);
    if (!block) continue;
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      delete node->DataFlow();
      node->SetDataFlow(nullptr);
    }
    delete block->DataFlow();
    block->SetDataFlow(nullptr);
  }
  graph_.RemoveCallback(this);
}

void EctDataFlowAnalyzer::Initialize() {
  // Set before anything is inserted, so that an insertion event arriving meanwhile already makes a
  // record. The walk below then gets that record back instead of making a second one.
  level_ = 1;
  EctBasicBlock* entry = graph_.Entry();
  EctBasicBlock* exit = graph_.Exit();
  if (entry) entry_ = entry->Insert(entry->First(), nullptr, EctBlockNode::kEntry, false);
  // A function of one block still hands every live value to the exit: the exit node goes in
  // after the entry node.
  if (exit) {
    if (exit->Last() && exit->Last()->NodeKind() == EctBlockNode::kExit)
      exit_ = exit->Last();
    else
      exit_ = exit->Insert(nullptr, nullptr, EctBlockNode::kExit, false);
  }
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    MakeDataFlowBlock(*block);
    // Inserted before the walk over the nodes, so that the walk gives the new node its record as
    // well.
    if (analyzer_.IsUnreachable(*block)) AddUnreachableNode(*block);
    for (EctBlockNode* node = block->First(); node; node = node->Next()) MakeDataFlowNode(*node);
  }
}

void EctDataFlowAnalyzer::MakeDataFlowBlock(EctBasicBlock& block) {
  if (!block.DataFlow()) block.SetDataFlow(new EctDataFlowBlock(resources_.ConcreteCount(), block));
}

// Each block gets at most one such node, kept under its number; for block 7 an empty table grows
// to eight entries. The node defines every resource when the rules do not describe it, so reads
// below it find a definition inside the block.
void EctDataFlowAnalyzer::AddUnreachableNode(EctBasicBlock& block) {
  if (block.Number() >= unreachable_.size()) unreachable_.resize(block.Number() + 1, nullptr);
  if (unreachable_[block.Number()]) return;
  EctBlockNode* first = block.First();
  // The label has to stay first, since phis hang on it. In an empty block, or one holding just a
  // label, this is null and the node goes to the end.
  EctBlockNode* at = first && first->IsLabel() ? first->Next() : first;
  unreachable_[block.Number()] = block.Insert(at, nullptr, EctBlockNode::kUnreachable, false);
}

EctDataFlowNode& EctDataFlowAnalyzer::MakeDataFlowNode(EctBlockNode& node) {
  if (EctDataFlowNode* made = node.DataFlow()) return *made;
  const bool reads = instructions_.ReadsMemory(node);
  const bool writes = instructions_.WritesMemory(node);
  // Below level 5 every memory write counts as a side effect. The answer depends on the level at
  // the time the record is made.
  const bool sideEffect = instructions_.HasSideEffect(node) || (writes && level_ < 5);
  const uint32_t count = resources_.ConcreteCount();
  SmallBitSet uses;
  SmallBitSet defs;
  if (!instructions_.UseDef(node, uses, defs)) {
    // The rules could not describe the node and may have filled the sets partly, so they start
    // over with the cautious answer. Entry and unreachable nodes define everything and read
    // nothing, labels do neither, and any other node is taken to read and write everything.
    uses.Clear();
    defs.Clear();
    const uint8_t kind = node.NodeKind();
    if (kind == EctBlockNode::kEntry || kind == EctBlockNode::kUnreachable) {
      defs.Fill(count);
    } else if (!node.IsLabel()) {
      uses.Fill(count);
      defs.Fill(count);
    }
  }
  resources_.ExpandVirtuals(uses);
  resources_.ExpandVirtuals(defs);
  // Expansion has to come first, since it works from the virtual resources this cuts off. What
  // stays is below the concrete count, the size of each block's resource range.
  uses.Truncate(count);
  defs.Truncate(count);
  auto* made = new EctDataFlowNode(node, uses, defs, sideEffect, reads, writes);
  node.SetDataFlow(made);
  return *made;
}

// Each analysis rests on the one before: chains, then dead code, then memory tracker and
// evaluator. Going from 0 to 3 initializes, builds the chains and marks dead code. Going from 0 to
// 1 only initializes, because level_ is then already 1 and the lowering branch finds nothing to
// drop. Chains once built stay when the level falls, while dead code goes at 2 or below.
void EctDataFlowAnalyzer::SetLevel(int32_t level) {
  if (level == level_) return;
  if (level_ == 0) Initialize();
  if (level > level_) {
    if (!chains_) {
      chains_ = std::make_unique<EctDUChainAnalyzer>(graph_, analyzer_, *this);
      chains_->Build();
    }
    if (level > 2 && !deadCode_) {
      deadCode_ = std::make_unique<EctDeadCode>(*this);
      deadCode_->Analyze();
    }
    if (level >= kEvaluatedLevel && !evaluator_) {
      // Raised ahead of the builds, because records made or changed meanwhile read level_ to
      // decide whether a memory write is a side effect.
      level_ = level;
      memory_.RegisterSpaces();
      memoryTracker_ = std::make_unique<EctMemoryTracker>(graph_, analyzer_, *this);
      memoryTracker_->Build(level > kEvaluatedLevel);
      evaluator_ = std::make_unique<EctEvaluator>(*this);
      // Between levels 4 and 5 the evaluator is kept. Memory tracking is switched on or off and
      // the values are computed again, since they depend on it.
      evaluator_->Run();
    } else if (level > kEvaluatedLevel && level_ == kEvaluatedLevel) {
      memoryTracker_->EnableMemoryTracking(*evaluator_);
      evaluator_->Reevaluate();
    }
  } else {
    if (level < kEvaluatedLevel && evaluator_) {
      evaluator_->ClearValues();
      evaluator_.reset();
      memoryTracker_.reset();
    } else if (level == kEvaluatedLevel && level_ > kEvaluatedLevel) {
      memoryTracker_->DisableMemoryTracking(*evaluator_);
      evaluator_->Reevaluate();
    }
    if (level <= 2) deadCode_.reset();
  }
  level_ = level;
}

// The level is tested besides the pointer because on the way from 2 to 3 the analysis exists while
// level_ is still 2, and its marks are not finished until Analyze returns.
bool EctDataFlowAnalyzer::RemoveDeadCode() { return deadCode_ && level_ >= 3 && deadCode_->RemoveDeadCode(); }

bool EctDataFlowAnalyzer::IsDead(const EctBlockNode& node) const {
  return deadCode_ && level_ >= 3 && deadCode_->IsDead(node);
}

bool EctDataFlowAnalyzer::ChainDead(EctBlockNode& node, uint32_t r) {
  if (!deadCode_ || level_ < 3) return false;
  const EctDataFlowNode* data = node.DataFlow();
  EctDUChain* chain = data ? data->UseChain(r) : nullptr;
  // The node need not read r itself; in that case the chain reaching it is looked up. With no
  // chain found the answer is false, so an unknown value counts as live.
  if (!chain) chain = chains_->FindChain(node, r);
  return chain && deadCode_->ChainDead(node, *chain, r);
}

bool EctDataFlowAnalyzer::ChainsDead(EctBlockNode& node, const SmallBitSet& resources) {
  if (!deadCode_ || level_ < 3 || resources.Empty()) return false;
  static std::vector<EctDUChain*> chains;
  // The table outlives the call to save allocations, so every entry is reset here. An entry still
  // null after the lookup below means that no chain was found, and the answer is then false.
  chains.assign(resources.UpperBound(), nullptr);
  SmallBitSet missing;
  const EctDataFlowNode* data = node.DataFlow();
  for (uint32_t r : resources) {
    if (data && data->UseChain(r))
      chains[r] = data->UseChain(r);
    else
      missing.Insert(r);
  }
  if (!missing.Empty()) chains_->FindChains(node, missing, chains);
  for (uint32_t r : resources)
    if (!chains[r] || !deadCode_->ChainDead(node, *chains[r], r)) return false;
  return true;
}

void EctDataFlowAnalyzer::NodeInserted(EctBlockNode& node) {
  if (level_ > 0) MakeDataFlowNode(node);
}

void EctDataFlowAnalyzer::NodeRemoved(EctBlockNode& node) {
  delete node.DataFlow();
  node.SetDataFlow(nullptr);
  // The recorded pointers are cleared along with the node, because the destructor drops whatever
  // they still name.
  if (node.NodeKind() == EctBlockNode::kUnreachable)
    for (EctBlockNode*& recorded : unreachable_)
      if (recorded == &node) recorded = nullptr;
  if (&node == entry_) entry_ = nullptr;
  if (&node == exit_) exit_ = nullptr;
}

// Only the side-effect flag is worked out again; the use and definition sets and the memory flags
// stay as they were made. Losing the effect may leave the node dead, so it is rechecked then.
void EctDataFlowAnalyzer::NodeChanged(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data) return;
  const bool had = data->HasSideEffect();
  const bool has = instructions_.HasSideEffect(node) || (data->WritesMemory() && level_ < 5);
  data->SetHasSideEffect(has);
  // A node that gained a side effect keeps its dead mark: the flag alone keeps it.
  if (had && !has && deadCode_ && level_ >= 3) deadCode_->Recheck(node);
}

void EctDataFlowAnalyzer::BlockCreated(EctBasicBlock& block) {
  if (level_ > 0) MakeDataFlowBlock(block);
}

void EctDataFlowAnalyzer::RemovingBasicBlock(EctBasicBlock& block) {
  // What is left in the block (its unreachable node) goes with it.
  for (EctBlockNode* node = block.First(); node; node = node->Next()) {
    if (node == entry_) entry_ = nullptr;
    if (node == exit_) exit_ = nullptr;
    delete node->DataFlow();
    node->SetDataFlow(nullptr);
  }
  // Without this the destructor would drop a node that went with its block, and AddUnreachableNode
  // would take the slot as filled.
  if (block.Number() < unreachable_.size()) unreachable_[block.Number()] = nullptr;
  delete block.DataFlow();
  block.SetDataFlow(nullptr);
}

void EctDataFlowAnalyzer::BlockUnreachable(EctBasicBlock& block) {
  if (level_ > 0) AddUnreachableNode(block);
}
