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
#include "compiler_core/util/FatalGeneralError.h"

EctMemoryGraph::EctMemoryGraph(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& owner,
                               uint32_t space, bool precise)
    : graph_(graph), analyzer_(analyzer), owner_(owner), space_(space), precise_(precise) {
  if (precise_) FatalGeneralError("EctMemoryGraph: precise memory tracking not built yet");
  int32_t addressWidth = 0;
  owner_.MemoryRules().LookUpSpace(space_, byteOrder_, addressWidth);
  blocks_.assign(graph_.BlockSlots(), nullptr);
  mapper_ = std::make_unique<EctMemoryMapper>(owner_.MemoryRules(), space_);
  graph_.AddCallback(this);
}

EctMemoryGraph::~EctMemoryGraph() {
  for (uint32_t number = 0; number < blocks_.size(); ++number)
    if (EctBasicBlock* block = graph_.Block(number); block && blocks_[number]) DeleteBlock(*block);
  graph_.RemoveCallback(this);
}

const EctMemoryRules& EctMemoryGraph::Rules() const { return owner_.MemoryRules(); }

EctMemoryBlock* EctMemoryGraph::Block(const EctBasicBlock& block) const {
  return block.Number() < blocks_.size() ? blocks_[block.Number()] : nullptr;
}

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

bool EctMemoryGraph::EndBlock(EctBasicBlock& block) {
  EctMemoryBlock* memory = Block(block);
  return memory && memory->EndBlock();
}

void EctMemoryGraph::NodeReadChangedCells(EctMemoryNode& node) {
  if (EctEvaluator* evaluator = owner_.Evaluator()) evaluator->MarkForEvaluation(node.DataFlow().Owner(), false);
}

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

EctMemoryNode* EctMemoryGraph::CreateMemoryNode(EctDataFlowNode& node, EctMemoryBlock& block, bool precise) {
  if (precise) return new EctMemoryNode::Real(node, block, *this);
  return new EctMemoryNode::Plugged(node, block);
}

void EctMemoryGraph::SetPrecise(bool on, EctEvaluator& evaluator) {
  if (on == precise_) return;
  if (on) FatalGeneralError("EctMemoryGraph: precise memory tracking not built yet");
  for (EctMemoryBlock* block : blocks_)
    if (block)
      for (EctMemoryNode* node = block->First(); node; node = node->Next())
        evaluator.MarkForEvaluation(node->DataFlow().Owner(), on);
  precise_ = on;
}

EctMemoryInterface* EctMemoryGraph::FindNode(EctDataFlowNode& node, bool before) {
  EctBlockNode& owner = node.Owner();
  EctBasicBlock* block = owner.Block();
  if (Block(*block))
    for (EctBlockNode* at = before ? owner.Prev() : &owner; at; at = at->Prev())
      if (EctDataFlowNode* data = at->DataFlow())
        if (EctMemoryNode* memory = data->MemoryNode(space_)) return memory;
  for (EctBasicBlock* above = analyzer_.ImmediateDominator(*block); above; above = analyzer_.ImmediateDominator(*above))
    if (EctMemoryBlock* memory = Block(*above); memory && !memory->Empty()) return memory->Last();
  MsConsole::Instance().InternalError("EctMemoryGraph::FindNode", "No valid node found");
  return nullptr;
}

void EctMemoryGraph::NodeInserted(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data || !(data->ReadsMemory() || data->WritesMemory()) || data->MemoryNode(space_)) return;
  AddNode(node);
}

void EctMemoryGraph::NodeRemoved(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  EctMemoryNode* memory = data ? data->MemoryNode(space_) : nullptr;
  if (!memory) return;
  EctMemoryBlock& block = memory->Block();
  block.RemoveNode(*memory, precise_ && data->WritesMemory());
  if (block.Empty()) DeleteBlock(block.Owner());
}

void EctMemoryGraph::BlockCreated(EctBasicBlock& block) {
  if (block.Number() >= blocks_.size()) blocks_.resize(block.Number() + 1, nullptr);
}

void EctMemoryGraph::RemovingBasicBlock(EctBasicBlock& block) {
  if (Block(block)) DeleteBlock(block);
}

void EctMemoryGraph::BlockSplit(EctBasicBlock& old, EctBasicBlock& created) {
  BlockCreated(created);
  EctMemoryBlock* before = Block(old);
  if (!before) return;
  // The nodes below the split point went with their instructions.
  EnsureBlock(created).Collect();
  before->Collect();
  if (before->Empty()) DeleteBlock(old);
  if (Block(created)->Empty()) DeleteBlock(created);
}

void EctMemoryGraph::MergingBlocks(EctBasicBlock& first, EctBasicBlock& second) {
  EctMemoryBlock* absorbed = Block(second);
  if (!absorbed) return;
  EnsureBlock(first).Append(*absorbed);
  DeleteBlock(second);
}
