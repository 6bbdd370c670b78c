// The def-use chain analyzer: building the chains and phis over the whole flow graph, finding
// the chain that reaches a node, its listeners, and taking everything down again.
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

EctDUChainCallback::EctDUChainCallback(EctDUChainAnalyzer& analyzer) : analyzer_(analyzer) {
  analyzer_.AddListener(this);
}

EctDUChainCallback::~EctDUChainCallback() { analyzer_.RemoveListener(this); }

EctDUChainAnalyzer::EctDUChainAnalyzer(EctFlowGraph& graph, EctFlowGraphAnalyzer& analyzer,
                                       EctDataFlowAnalyzer& dataFlow)
    : EctFlowGraphAnalyzer::Callback(analyzer),
      graph_(graph),
      analyzer_(analyzer),
      resources_(dataFlow.ResourceRules()),
      count_(resources_.ConcreteCount()),
      pool_(count_),
      definitionBlocks_(count_) {
  graph_.AddCallback(this);
}

EctDUChainAnalyzer::~EctDUChainAnalyzer() {
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      for (uint32_t r = 0; r < count_; ++r) {
        if (EctDUChain* chain = data->DefChain(r)) {
          chain->ClearReferences();
          if (EctPhiNode* phi = chain->AsPhi()) phi->ClearOperands();
          delete chain;
          data->SetDefChain(r, nullptr);
        }
        if (data->UseChain(r)) data->SetUseChain(r, nullptr);
      }
      node->SetPhiHolder(false);
      data->FreeChainTables(pool_);
    }
    if (EctDataFlowBlock* data = block->DataFlow()) data->FreeChainTables(pool_);
  }
  graph_.RemoveCallback(this);
}

EctDataFlowBlock* EctDUChainAnalyzer::BlockData(const EctFlowGraph& graph, uint32_t number) {
  EctBasicBlock* block = graph.Block(number);
  return block ? block->DataFlow() : nullptr;
}

bool EctDUChainAnalyzer::IsUnreachable(const EctBasicBlock& block) const { return analyzer_.IsUnreachable(block); }

EctBlockNode* EctDUChainAnalyzer::FirstAfterLabel(const EctBasicBlock& block) {
  EctBlockNode* first = block.First();
  return first && first->IsLabel() ? first->Next() : first;
}

EctPhiNode* EctDUChainAnalyzer::PhiOf(const EctBasicBlock& block, uint32_t r) {
  const EctBlockNode* first = block.First();
  if (!first || first->NodeKind() != EctBlockNode::kPhiHolder || !first->DataFlow()) return nullptr;
  EctDUChain* chain = first->DataFlow()->DefChain(r);
  return chain ? chain->AsPhi() : nullptr;
}

void EctDUChainAnalyzer::AddListener(EctDUChainCallback* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void EctDUChainAnalyzer::RemoveListener(EctDUChainCallback* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void EctDUChainAnalyzer::TellAdded(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  const std::vector<EctDUChainCallback*> listeners = listeners_;
  for (EctDUChainCallback* listener : listeners) listener->ReferenceAdded(r, chain, node);
}

void EctDUChainAnalyzer::TellRemoved(uint32_t r, EctDUChain& chain, EctBlockNode& node) {
  const std::vector<EctDUChainCallback*> listeners = listeners_;
  for (EctDUChainCallback* listener : listeners) listener->ReferenceRemoved(r, chain, node);
}

void EctDUChainAnalyzer::TellMoved(EctBlockNode& node, EctDUChain& from, EctDUChain& to) {
  const std::vector<EctDUChainCallback*> listeners = listeners_;
  for (EctDUChainCallback* listener : listeners) listener->ReferenceMoved(node, from, to);
}

void EctDUChainAnalyzer::TellPhiChanged(EctPhiNode& phi) {
  const std::vector<EctDUChainCallback*> listeners = listeners_;
  for (EctDUChainCallback* listener : listeners) listener->PhiChanged(phi);
}

void EctDUChainAnalyzer::NotifyValueChanged(EctDUChain& chain) {
  const std::vector<EctDUChainCallback*> listeners = listeners_;
  for (EctDUChainCallback* listener : listeners) listener->ValueChanged(chain);
}

void EctDUChainAnalyzer::Build() {
  CreateDefinitionChains();
  PlacePhiNodes();
  for (uint32_t r = 0; r < count_; ++r) ComputeReachingChains(r, true);
  LinkReferences();
}

void EctDUChainAnalyzer::CreateNodeChains(EctBlockNode& node) {
  EctDataFlowNode* data = node.DataFlow();
  if (!data || node.IsLabel()) return;
  const SmallBitSet defs = data->DefSet();
  for (uint32_t r : defs) data->SetDefChain(r, new EctDUChainConcrete(&node));
}

void EctDUChainAnalyzer::UpdateDefinitionBlocks(uint32_t r, const EctBasicBlock& block, const EctDUChain* chain) {
  if (chain && !const_cast<EctDUChain*>(chain)->AsPhi())
    definitionBlocks_[r].Insert(block.Number());
  else
    definitionBlocks_[r].Erase(block.Number());
}

void EctDUChainAnalyzer::CreateDefinitionChains() {
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    EctDataFlowBlock* blockData = block->DataFlow();
    blockData->AllocateChainTables(pool_);
    SmallBitSet pending(count_, true);
    for (EctBlockNode* node = block->Last(); node; node = node->Prev()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      data->AllocateChainTables(pool_);
      CreateNodeChains(*node);
      if (pending.Empty()) continue;
      for (uint32_t r : data->DefSet()) {
        if (!pending.Erase(r)) continue;
        EctDUChain* chain = data->DefChain(r);
        UpdateDefinitionBlocks(r, *block, chain);
        blockData->SetDefinedChain(r, chain);
      }
    }
  }
}

SmallBitSet EctDUChainAnalyzer::Frontier(const EctBasicBlock& block) {
  SmallBitSet start;
  start.Insert(block.Number());
  return analyzer_.IteratedFrontier(start);
}

void EctDUChainAnalyzer::PlacePhiNodes() {
  const SmallBitSet& unreachable = analyzer_.UnreachableSet();
  std::vector<SmallBitSet> wanted(graph_.BlockSlots());
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    const uint32_t number = block->Number();
    if (graph_.Predecessors(*block).Count() > 1 && unreachable.Contains(number)) {
      wanted[number].Fill(count_);
      continue;
    }
    SmallBitSet defined;
    for (uint32_t r = 0; r < count_; ++r)
      if (block->DataFlow()->DefinedChain(r)) defined.Insert(r);
    defined.Subtract(wanted[number]);
    if (defined.Empty()) continue;
    for (uint32_t member : Frontier(*block)) wanted[member].UnionWith(defined);
  }
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout())
    for (uint32_t r : wanted[block->Number()]) GetOrCreatePhi(*block, r);
}

EctPhiNode& EctDUChainAnalyzer::GetOrCreatePhi(EctBasicBlock& block, uint32_t r) {
  if (EctPhiNode* phi = PhiOf(block, r)) return *phi;
  EctBlockNode* holder = block.First();
  if (!holder || !holder->IsLabel() || !holder->DataFlow())
    MsConsole::Instance().InternalError("EctDUChainAnalyzer::GetOrCreatePhi", "Join without a leading label");
  holder->SetPhiHolder(true);
  auto* phi = new EctPhiNode(holder);
  holder->DataFlow()->SetDefChain(r, phi);
  EctDataFlowBlock& data = *block.DataFlow();
  if (!data.DefinedChain(r)) {
    data.SetDefinedChain(r, phi);
    data.SetReachingChain(r, phi);
  }
  TellPhiChanged(*phi);
  return *phi;
}

void EctDUChainAnalyzer::PlacePhis(uint32_t r, const SmallBitSet& blocks) {
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout())
    if (blocks.Contains(block->Number())) GetOrCreatePhi(*block, r);
}

SmallBitSet EctDUChainAnalyzer::PhiBlocks(uint32_t r) const {
  SmallBitSet blocks;
  for (uint32_t number = 0; number < graph_.BlockSlots(); ++number)
    if (EctBasicBlock* block = graph_.Block(number); block && PhiOf(*block, r)) blocks.Insert(number);
  return blocks;
}

void EctDUChainAnalyzer::ComputeReachingChains(uint32_t r, bool store) {
  const uint32_t slots = graph_.BlockSlots();
  std::vector<EctDUChain*> reaching(slots, nullptr);
  SmallBitSet defining;
  for (uint32_t number = 0; number < slots; ++number)
    if (EctDataFlowBlock* data = BlockData(graph_, number))
      if ((reaching[number] = data->DefinedChain(r))) defining.Insert(number);
  const std::vector<EctBasicBlock*>& order = graph_.ForwardOrder();
  for (bool repeat = true; repeat;) {
    repeat = false;
    SmallBitSet visited;
    for (EctBasicBlock* block : order) {
      const uint32_t number = block->Number();
      if (!defining.Contains(number)) {
        EctDUChain* incoming = nullptr;
        for (uint32_t predecessor : graph_.Predecessors(*block)) {
          EctDUChain* chain = BlockData(graph_, predecessor) ? reaching[predecessor] : nullptr;
          if (!chain || chain == incoming) continue;
          if (incoming) FatalGeneralErrorF("More than one incomming chain");
          incoming = chain;
        }
        if (incoming != reaching[number]) {
          for (uint32_t successor : graph_.Successors(*block))
            if (visited.Contains(successor)) repeat = true;
        }
        if (incoming) reaching[number] = incoming;
      }
      visited.Insert(number);
    }
  }
  if (!store) return;
  for (uint32_t number = 0; number < slots; ++number)
    if (EctDataFlowBlock* data = BlockData(graph_, number)) data->SetReachingChain(r, reaching[number]);
}

EctDUChain* EctDUChainAnalyzer::FirstPredecessorReaching(const EctBasicBlock& block, uint32_t r) const {
  const SmallBitSet& predecessors = graph_.Predecessors(block);
  if (predecessors.Empty()) return nullptr;
  const EctDataFlowBlock* data = BlockData(graph_, predecessors.NextAtOrAfter(0));
  return data ? data->ReachingChain(r) : nullptr;
}

void EctDUChainAnalyzer::LinkReferences() {
  std::vector<EctDUChain*> current(count_, nullptr);
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    for (uint32_t r = 0; r < count_; ++r) current[r] = FirstPredecessorReaching(*block, r);
    const bool reachable = !IsUnreachable(*block);
    EctBlockNode* node = block->First();
    if (node && node->NodeKind() == EctBlockNode::kPhiHolder) {
      EctDataFlowNode& holder = *node->DataFlow();
      for (uint32_t r : holder.DefSet()) {
        EctPhiNode* phi = holder.DefChain(r)->AsPhi();
        if (reachable)
          for (uint32_t predecessor : graph_.Predecessors(*block)) {
            EctDUChain* incoming = BlockData(graph_, predecessor)->ReachingChain(r);
            if (incoming && phi->AddOperand(*incoming)) {
              incoming->AddReference(*node, r);
              TellAdded(r, *incoming, *node);
            }
          }
        current[r] = phi;
      }
      node = node->Next();
    }
    for (; node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      if (reachable) {
        const SmallBitSet uses = data->UseSet();
        for (uint32_t r : uses)
          if (EctDUChain* chain = current[r]) {
            chain->AddReference(*node, r);
            TellAdded(r, *chain, *node);
          }
      }
      for (uint32_t r : data->DefSet()) current[r] = data->DefChain(r);
    }
  }
}

void EctDUChainAnalyzer::FindChains(EctBlockNode& node, const SmallBitSet& set, std::vector<EctDUChain*>& table) {
  if (set.Empty()) return;
  if (table.size() < set.UpperBound()) table.resize(set.UpperBound(), nullptr);
  SmallBitSet missing;
  for (uint32_t r : set)
    if (!table[r]) missing.Insert(r);
  EctBasicBlock& block = *node.Block();
  if (IsUnreachable(block)) {
    EctBlockNode* unreachable = FirstAfterLabel(block);
    EctDataFlowNode* data = unreachable ? unreachable->DataFlow() : nullptr;
    for (uint32_t r : missing)
      if (data) table[r] = data->DefChain(r);
    return;
  }
  if (EctDataFlowNode* data = node.DataFlow())
    for (uint32_t r : SmallBitSet(missing))
      if (EctDUChain* chain = data->UseChain(r)) {
        table[r] = chain;
        missing.Erase(r);
      }
  for (EctBlockNode* before = node.Prev(); before && !missing.Empty(); before = before->Prev()) {
    EctDataFlowNode* data = before->DataFlow();
    if (!data) continue;
    for (uint32_t r : SmallBitSet(missing)) {
      EctDUChain* chain = data->DefChain(r);
      if (!chain) chain = data->UseChain(r);
      if (chain) {
        table[r] = chain;
        missing.Erase(r);
      }
    }
  }
  for (uint32_t r : SmallBitSet(missing))
    if (EctDUChain* chain = FirstPredecessorReaching(block, r)) {
      table[r] = chain;
      missing.Erase(r);
    }
  if (!missing.Empty()) FatalGeneralErrorF("EctDUChainAnalyzer::FindChains - All chains not found");
}

EctDUChain* EctDUChainAnalyzer::FindChain(EctBlockNode& node, uint32_t r) {
  EctBasicBlock& block = *node.Block();
  EctDUChain* chain = nullptr;
  if (IsUnreachable(block)) {
    EctBlockNode* unreachable = FirstAfterLabel(block);
    chain = unreachable && unreachable->DataFlow() ? unreachable->DataFlow()->DefChain(r) : nullptr;
  } else {
    if (node.DataFlow()) chain = node.DataFlow()->UseChain(r);
    for (EctBlockNode* before = node.Prev(); !chain && before; before = before->Prev())
      if (EctDataFlowNode* data = before->DataFlow()) chain = data->DefChain(r) ? data->DefChain(r) : data->UseChain(r);
    if (!chain) chain = FirstPredecessorReaching(block, r);
  }
  if (!chain) MsConsole::Instance().InternalError("EctDUChainAnalyzer::FindChain", "No chain found");
  return chain;
}

void EctDUChainAnalyzer::TransferLocalReferences(EctBlockNode& node, uint32_t r, EctDUChain& from, EctDUChain& to) {
  if (&from == &to)
    MsConsole::Instance().InternalError("EctDUChainAnalyzer::TransferLocalReferences", "Same chain transfer");
  for (EctBlockNode* after = node.Next(); after; after = after->Next()) {
    if (!from.HasReference(*after)) continue;
    from.MoveReference(*after, to, r);
    TellAdded(r, to, *after);
    TellMoved(*after, from, to);
    TellRemoved(r, from, *after);
  }
}
