// The flow graph: blocks and arcs, the label map, the exit block and the orders, and the
// changes of blocks that keep them exact.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphCallback.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <map>

namespace {

// One flow graph per code graph. Never destroyed: a flow graph that a run's exit tears down
// (a tracker held by a static) leaves it after any static map would be gone.
std::map<uint64_t, const EctFlowGraph*>& Connected() {
  static auto* graphs = new std::map<uint64_t, const EctFlowGraph*>;
  return *graphs;
}

uint64_t KeyOf(const EbkGraph& graph) { return reinterpret_cast<uintptr_t>(&graph); }

}  // namespace

EctFlowGraph::EctFlowGraph(EbkGraph& graph, EctFlowRules& rules) : graph_(graph), rules_(rules) {
  if (!Connected().emplace(KeyOf(graph), this).second)
    MsConsole::Instance().InternalError("EctFlowGraph::EctFlowGraph",
                                        "Multiple EctFlowGraphs connected to the same EbkGraph");
}

EctFlowGraph::~EctFlowGraph() {
  analyzer_.reset();
  Connected().erase(KeyOf(graph_));
  for (auto& block : blocks_) {
    if (!block) continue;
    RemoveHook(block->firstHook_);
    RemoveHook(block->lastHook_);
  }
  // Hooks of partitions that never became blocks.
  std::vector<EbkNode*> left;
  for (EbkNode* node = graph_.First(); node; node = node->Next())
    if (IsHook(node)) left.push_back(node);
  for (EbkNode* hook : left) RemoveHook(hook);
}

EbkNode* EctFlowGraph::NewHook(EbkNode* node, bool before) {
  const std::string text = "EctBasicBlock - hook " + std::to_string(hooks_.size() + 1);
  EbkNode* hook = nullptr;
  if (node) {
    hook = EctEbkInterface::InsertComment(graph_, node, text, before);
  } else {
    graph_.StopPatching();
    hook = graph_.EmitComment(text);
  }
  hooks_.insert(hook);
  return hook;
}

void EctFlowGraph::RemoveHook(EbkNode* node) {
  if (!node || !hooks_.erase(node)) return;
  graph_.RemoveNodeAndFlows(node);
}

EctBasicBlock* EctFlowGraph::NewBlock(EbkLabel* label, EbkNode* firstHook, EbkNode* lastHook) {
  const auto number = static_cast<uint32_t>(blocks_.size());
  blocks_.push_back(std::make_unique<EctBasicBlock>(*this, number, firstHook, lastHook));
  flows_.emplace_back();
  EctBasicBlock* block = blocks_.back().get();
  if (label) labels_[label] = block;
  Tell(false, [block](EctFlowGraphCallback& listener) { listener.BlockCreated(*block); });
  return block;
}

void EctFlowGraph::AddArcRaw(EctBasicBlock& from, EctBasicBlock& to) {
  flows_[from.Number()].successors.Insert(to.Number());
  flows_[to.Number()].predecessors.Insert(from.Number());
}

void EctFlowGraph::RemoveArcRaw(EctBasicBlock& from, EctBasicBlock& to) {
  flows_[from.Number()].successors.Erase(to.Number());
  flows_[to.Number()].predecessors.Erase(from.Number());
}

void EctFlowGraph::AddArc(EctBasicBlock& from, EctBasicBlock& to) {
  if (Successors(from).Contains(to.Number())) return;
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.AddFlowArc(from, to); });
  AddArcRaw(from, to);
  ordersValid_ = false;
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.FlowArcAdded(from, to); });
}

void EctFlowGraph::RemoveArc(EctBasicBlock& from, EctBasicBlock& to) {
  if (!Successors(from).Contains(to.Number())) return;
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.RemovingFlowArc(from, to); });
  RemoveArcRaw(from, to);
  ordersValid_ = false;
  Tell(false, [&](EctFlowGraphCallback& listener) { listener.FlowArcRemoved(from, to); });
}

void EctFlowGraph::Finish(EctBasicBlock* entry, EctBasicBlock* exit, bool separateExit) {
  entry_ = entry;
  exit_ = exit;
  separateExit_ = separateExit;
  std::unordered_map<const EbkNode*, EctBasicBlock*> byHook;
  for (auto& block : blocks_) byHook[block->firstHook_] = block.get();
  EctBasicBlock* previous = nullptr;
  for (EctBasicBlock* block = entry; block;) {
    LinkAfter(*block, previous);
    previous = block;
    block = nullptr;
    for (EbkNode* node = previous->lastHook_->Next(); node; node = node->Next()) {
      auto found = byHook.find(node);
      if (found != byHook.end()) {
        block = found->second;
        break;
      }
      if (!node->AsCommentNode()) FatalGeneralErrorF("Block hook not found!");
    }
  }
  ordersValid_ = false;
}

void EctFlowGraph::LinkAfter(EctBasicBlock& block, EctBasicBlock* after) {
  block.prev_ = after;
  block.next_ = after ? after->next_ : layoutFirst_;
  if (block.next_) block.next_->prev_ = &block;
  else layoutLast_ = &block;
  if (after) after->next_ = &block;
  else layoutFirst_ = &block;
}

void EctFlowGraph::UnlinkLayout(EctBasicBlock& block) {
  if (block.prev_) block.prev_->next_ = block.next_;
  else layoutFirst_ = block.next_;
  if (block.next_) block.next_->prev_ = block.prev_;
  else layoutLast_ = block.prev_;
  block.next_ = block.prev_ = nullptr;
}

const std::vector<EctBasicBlock*>& EctFlowGraph::ForwardOrder() const {
  if (!ordersValid_) BuildOrders();
  return forward_;
}

const std::vector<EctBasicBlock*>& EctFlowGraph::BackwardOrder() const {
  if (!ordersValid_) BuildOrders();
  return backward_;
}

void EctFlowGraph::BuildOrders() const {
  // Depth-first pre-orders, kept iterative: a function may hold tens of thousands of blocks.
  auto walk = [this](EctBasicBlock* start, bool forward, std::vector<EctBasicBlock*>& order, std::vector<bool>& seen) {
    struct Frame {
      uint32_t block;
      uint32_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](uint32_t number) {
      seen[number] = true;
      order.push_back(blocks_[number].get());
      stack.push_back({number, 0});
    };
    enter(start->Number());
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const SmallBitSet& arcs = forward ? flows_[frame.block].successors : flows_[frame.block].predecessors;
      const uint32_t member = arcs.NextAtOrAfter(frame.next);
      if (member == SmallBitSet::kNoMember) {
        stack.pop_back();
        continue;
      }
      frame.next = member + 1;
      if (!seen[member]) enter(member);
    }
  };
  forward_.clear();
  backward_.clear();
  std::vector<bool> seen(blocks_.size(), false);
  if (entry_) walk(entry_, true, forward_, seen);
  for (auto& block : blocks_)
    if (block && !seen[block->Number()]) walk(block.get(), true, forward_, seen);
  seen.assign(blocks_.size(), false);
  if (exit_) walk(exit_, false, backward_, seen);
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (*it && !seen[(*it)->Number()]) walk(it->get(), false, backward_, seen);
  ordersValid_ = true;
}

EctFlowGraphAnalyzer& EctFlowGraph::CreateAnalyzer() {
  analyzer_ = std::make_unique<EctFlowGraphAnalyzer>(*this);
  return *analyzer_;
}

void EctFlowGraph::AddCallback(EctFlowGraphCallback* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void EctFlowGraph::RemoveCallback(EctFlowGraphCallback* listener) {
  auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found != listeners_.end()) listeners_.erase(found);
}

bool EctFlowGraph::FallsThrough(const EctBasicBlock& block) const {
  if (&block == exit_) return false;
  const EctBlockNode* last = block.Last();
  if (!last || !last->IsInstruction()) return true;
  return rules_.FallsThrough(*last->Code());
}

bool EctFlowGraph::MayReturn(const EctBasicBlock& block) const {
  const EctBlockNode* last = block.Last();
  if (last && last->NodeKind() == EctBlockNode::kExit) last = last->Prev();
  return last && last->IsInstruction() && rules_.MayExitFunction(*last->Code());
}

uint32_t EctFlowGraph::FlowCount(const EctBasicBlock& block) const {
  const EctBlockNode* last = block.Last();
  return last && last->IsInstruction() ? rules_.FlowCount(*last->Code()) : 0;
}

EctBasicBlock* EctFlowGraph::LabelBlock(const EbkLabel* label) const {
  auto found = labels_.find(label);
  return found == labels_.end() ? nullptr : found->second;
}

EctBasicBlock* EctFlowGraph::FlowTarget(const EctBasicBlock& block, uint32_t index) const {
  const EctBlockNode* last = block.Last();
  if (!last || last->NodeKind() == EctBlockNode::kExit || !last->Code()) return nullptr;
  return LabelBlock(rules_.GetFlow(*last->Code(), index));
}

SmallBitSet EctFlowGraph::CalculateFlow(const EctBlockNode& node) const {
  return CalculateFlowOf(*node.Code(), *node.Block());
}

SmallBitSet EctFlowGraph::CalculateFlowOf(const EbkNode& code, const EctBasicBlock& block) const {
  SmallBitSet result;
  const bool mayReturn = rules_.MayExitFunction(code);
  const bool fallsThrough = rules_.FallsThrough(code);
  const uint32_t count = rules_.FlowCount(code);
  if (mayReturn || !fallsThrough || count > 0) {
    for (uint32_t index = 0; index < count; ++index) {
      EctBasicBlock* target = LabelBlock(rules_.GetFlow(code, index));
      if (!target) {
        MsConsole::Instance().InternalError("EctFlowGraphImpl::CalculateFlow", "Flow to label not present in graph");
        continue;
      }
      result.Insert(target->Number());
    }
    if (mayReturn && &block != exit_ && exit_) result.Insert(exit_->Number());
    if (!fallsThrough) return result;
  }
  if (block.NextInLayout()) result.Insert(block.NextInLayout()->Number());
  return result;
}

void EctFlowGraph::UpdateFlow(EctBasicBlock& block, const SmallBitSet& add, const SmallBitSet& remove) {
  if (add.Empty() && remove.Empty()) return;
  const bool reachable = !analyzer_ || !analyzer_->IsUnreachable(block);
  if (reachable) EctForEachMember(add, [&](uint32_t member) { AddArc(block, *blocks_[member]); });
  EctForEachMember(remove, [&](uint32_t member) {
    EctBasicBlock& target = *blocks_[member];
    if (reachable && analyzer_ && analyzer_->CutOffWithout(block, target)) {
      // The region the target dominates loses its arcs out before it is cut off.
      const SmallBitSet region = analyzer_->DominatedSet(target);
      EctForEachMember(region, [&](uint32_t inside) {
        const SmallBitSet successors = flows_[inside].successors;
        EctForEachMember(successors, [&](uint32_t to) {
          if (!region.Contains(to)) RemoveArc(*blocks_[inside], *blocks_[to]);
        });
      });
    }
    RemoveArc(block, target);
  });
  ordersValid_ = false;
}
