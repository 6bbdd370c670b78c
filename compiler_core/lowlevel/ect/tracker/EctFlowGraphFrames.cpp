// Dominance frontiers and the loop nesting, made from the dominator tree when first asked
// after a change.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

void EctFlowGraphAnalyzer::EnsureFrames() {
  if (framesValid_) return;
  EnsureDominators();
  const uint32_t slots = graph_.BlockSlots();
  frontiers_.assign(slots, SmallBitSet());
  for (uint32_t number = 0; number < slots; ++number) {
    if (order_[number] == kNone) continue;
    const SmallBitSet& predecessors = graph_.Predecessors(*graph_.Block(number));
    // The entry counts the function's own entry as one more.
    if (predecessors.Count() < (graph_.Entry() && number == graph_.Entry()->Number() ? 1u : 2u)) continue;
    EctForEachMember(predecessors, [&](uint32_t from) {
      if (order_[from] == kNone) return;
      for (uint32_t runner = from; runner != kNone && runner != idom_[number]; runner = idom_[runner])
        frontiers_[runner].Insert(number);
    });
  }

  loops_.clear();
  innermost_.assign(slots, nullptr);
  auto root = std::make_unique<EctLoopInfo>();
  root->header = graph_.Entry();
  for (uint32_t number = 0; number < slots; ++number)
    if (order_[number] != kNone) root->blocks.Insert(number);
  loops_.push_back(std::move(root));
  for (uint32_t header = 0; header < slots; ++header) {
    if (order_[header] == kNone) continue;
    EctBasicBlock& block = *graph_.Block(header);
    std::unique_ptr<EctLoopInfo> loop;
    EctForEachMember(graph_.Predecessors(block), [&](uint32_t latch) {
      if (order_[latch] == kNone || !Dominates(block, *graph_.Block(latch))) return;
      if (!loop) {
        loop = std::make_unique<EctLoopInfo>();
        loop->header = &block;
        loop->blocks.Insert(header);
      }
      std::vector<uint32_t> work;
      if (loop->blocks.Insert(latch)) work.push_back(latch);
      while (!work.empty()) {
        const uint32_t current = work.back();
        work.pop_back();
        EctForEachMember(graph_.Predecessors(*graph_.Block(current)), [&](uint32_t from) {
          if (order_[from] != kNone && loop->blocks.Insert(from)) work.push_back(from);
        });
      }
    });
    if (loop) loops_.push_back(std::move(loop));
  }
  // Larger loops first: each loop's parent is the smallest loop before it that holds its
  // header, the outermost record when none does (a loop headed by the entry holds as many
  // blocks as that record).
  std::vector<EctLoopInfo*> bySize;
  for (auto& loop : loops_) bySize.push_back(loop.get());
  std::stable_sort(bySize.begin() + 1, bySize.end(),
                   [](const EctLoopInfo* a, const EctLoopInfo* b) { return a->blocks.Count() > b->blocks.Count(); });
  for (size_t index = 1; index < bySize.size(); ++index) {
    EctLoopInfo* loop = bySize[index];
    EctLoopInfo* parent = bySize[0];
    for (size_t outer = 1; outer < index; ++outer)
      if (bySize[outer]->blocks.Contains(loop->header->Number()) &&
          (parent == bySize[0] || bySize[outer]->blocks.Count() < parent->blocks.Count()))
        parent = bySize[outer];
    loop->parent = parent;
    parent->children.push_back(loop);
    EctForEachMember(loop->blocks, [&](uint32_t member) { innermost_[member] = loop; });
  }
  framesValid_ = true;
}

const SmallBitSet& EctFlowGraphAnalyzer::Frontier(const EctBasicBlock& block) {
  EnsureFrames();
  return frontiers_[block.Number()];
}

SmallBitSet EctFlowGraphAnalyzer::IteratedFrontier(const SmallBitSet& blocks) {
  EnsureFrames();
  SmallBitSet result;
  std::vector<uint32_t> work;
  EctForEachMember(blocks, [&](uint32_t member) { work.push_back(member); });
  while (!work.empty()) {
    const uint32_t current = work.back();
    work.pop_back();
    if (current >= frontiers_.size()) continue;
    EctForEachMember(frontiers_[current], [&](uint32_t member) {
      if (result.Insert(member)) work.push_back(member);
    });
  }
  return result;
}

const EctLoopInfo& EctFlowGraphAnalyzer::LoopRoot() {
  EnsureFrames();
  if (loops_.empty()) FatalGeneralErrorF("Loop analysis failed");
  return *loops_.front();
}

const EctLoopInfo* EctFlowGraphAnalyzer::InnermostLoop(const EctBasicBlock& block) {
  EnsureFrames();
  return block.Number() < innermost_.size() ? innermost_[block.Number()] : nullptr;
}
