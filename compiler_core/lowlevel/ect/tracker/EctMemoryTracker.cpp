// The memory tracker: building the graphs and handing the evaluation steps on to them.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

namespace {

bool TouchesMemory(const EctDataFlowNode* data) { return data && (data->ReadsMemory() || data->WritesMemory()); }

}  // namespace

EctMemoryTracker::EctMemoryTracker(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer, EctDataFlowAnalyzer& owner)
    : graph_(graph), analyzer_(analyzer), owner_(owner), spaceCount_(owner.MemoryRules().HighestSpace() + 1) {
  graph_.AddCallback(this);
}

EctMemoryTracker::~EctMemoryTracker() {
  graphs_.clear();
  graph_.RemoveCallback(this);
}

void EctMemoryTracker::Build(bool precise) {
  graphs_.resize(spaceCount_);
  uint8_t byteOrder = 0;
  int32_t addressWidth = 0;
  for (uint32_t space = 0; space < spaceCount_; ++space)
    if (owner_.MemoryRules().LookUpSpace(space, byteOrder, addressWidth))
      graphs_[space] = std::make_unique<EctMemoryGraph>(graph_, analyzer_, owner_, space, precise);
  accesses_ = false;
  for (EctBasicBlock* block = graph_.FirstInLayout(); block && !accesses_; block = block->NextInLayout())
    for (EctBlockNode* node = block->First(); node && !accesses_; node = node->Next())
      accesses_ = node->NodeKind() == EctBlockNode::kInstruction && TouchesMemory(node->DataFlow());
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    block->DataFlow()->Memory().Make(spaceCount_);
    bool first = true;
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!accesses_ || !TouchesMemory(data)) continue;
      data->Memory().Make(spaceCount_);
      for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_) {
        if (!memory) continue;
        if (first) memory->EnsureBlock(*block);
        memory->AddNode(*node);
      }
      first = false;
    }
  }
}

void EctMemoryTracker::EnableMemoryTracking(EctEvaluator& evaluator) {
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->SetPrecise(true, evaluator);
}

void EctMemoryTracker::DisableMemoryTracking(EctEvaluator& evaluator) {
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->SetPrecise(false, evaluator);
}

void EctMemoryTracker::BeginPass() {
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->ResetChanges();
}

void EctMemoryTracker::EndPass(EctEvaluator& evaluator) {
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->AfterPass(evaluator);
}

void EctMemoryTracker::BeginBlock(EctBasicBlock& block) {
  if (!block.DataFlow() || !block.DataFlow()->Memory().Made()) return;
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->BeginBlock(block);
}

void EctMemoryTracker::EndBlock(EctBasicBlock& block) {
  if (!block.DataFlow() || !block.DataFlow()->Memory().Made()) return;
  for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
    if (memory) memory->EndBlock(block);
}

void EctMemoryTracker::BeginNode(EctDataFlowNode& node) {
  if (!node.Memory().Made()) return;
  const EctDataFlowBlock& block = *node.Owner().Block()->DataFlow();
  for (uint32_t space = 0; space < spaceCount_; ++space)
    if (EctMemoryBlock* memory = block.MemoryBlock(space))
      if (EctMemoryNode* at = node.MemoryNode(space)) memory->BeforeNode(*at);
}

void EctMemoryTracker::EndNode(EctDataFlowNode& node) {
  if (!node.Memory().Made()) return;
  const EctDataFlowBlock& block = *node.Owner().Block()->DataFlow();
  for (uint32_t space = 0; space < spaceCount_; ++space)
    if (EctMemoryBlock* memory = block.MemoryBlock(space))
      if (EctMemoryNode* at = node.MemoryNode(space)) memory->AfterNode(*at);
}

void EctMemoryTracker::NodeReadsMemory(EctDataFlowNode& node) {
  for (uint32_t space = 0; space < spaceCount_; ++space)
    if (EctMemoryNode* memory = node.MemoryNode(space)) memory->UseAliasedMemory();
}

void EctMemoryTracker::NodeWritesMemory(EctDataFlowNode& node) {
  for (uint32_t space = 0; space < spaceCount_; ++space)
    if (EctMemoryNode* memory = node.MemoryNode(space)) memory->FlushMemory();
}

EctMemoryInterface* EctMemoryTracker::FindNode(uint32_t space, EctDataFlowNode& node, bool before) {
  EctMemoryGraph* memory = Graph(space);
  if (!memory) {
    MsConsole::Instance().InternalError("EctMemoryTracker::FindNode", "No valid node found");
    return nullptr;
  }
  return memory->FindNode(node, before);
}

void EctMemoryTracker::NodeInserted(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  const bool instruction = node.NodeKind() == EctBlockNode::kInstruction;
  if (!TouchesMemory(data) || (!instruction && !accesses_)) return;
  node.Block()->DataFlow()->Memory().Make(spaceCount_);
  data->Memory().Make(spaceCount_);
  if (instruction && !accesses_) AddTheEnds();
}

void EctMemoryTracker::AddTheEnds() {
  accesses_ = true;
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout())
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (node->NodeKind() == EctBlockNode::kInstruction || !TouchesMemory(data)) continue;
      block->DataFlow()->Memory().Make(spaceCount_);
      data->Memory().Make(spaceCount_);
      for (const std::unique_ptr<EctMemoryGraph>& memory : graphs_)
        if (memory) memory->AddNode(*node);
    }
}

void EctMemoryTracker::BlockCreated(EctBasicBlock& block) {
  if (EctDataFlowBlock* data = block.DataFlow()) data->Memory().Make(spaceCount_);
}
