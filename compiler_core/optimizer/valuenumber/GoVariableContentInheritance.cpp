// Values a block inherits from its immediate dominator: the value a place held at the end of
// the dominator is the one it holds at the block's entry when no path between may write its
// variable. An unknown value gets one number per block entry (or end), so that every block
// that inherits it shares it.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/valuenumber/GoVariableContentTable.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"
#include "compiler_core/util/SmallBitSet.h"

#include <set>

uint32_t GoVariableContentTable::Unknown(const Place& place, PaType* type, int32_t block, bool end) {
  auto [at, added] = unknowns_.try_emplace(std::make_tuple(place, type, block, end), 0);
  if (added) at->second = dictionary_.NewNumber();
  return at->second;
}

namespace {

void AddWritten(SmallBitSet& set, const GoBitSetArray& mayWrite, const GoBasicBlock* block) {
  if (static_cast<size_t>(block->Number()) < mayWrite.size()) set.UnionWith(mayWrite[size_t(block->Number())]);
}

}  // namespace

const SmallBitSet& GoVariableContentTable::WrittenOnTheWay(const GoBasicBlock* dominator, const GoBasicBlock* block) {
  if (const std::unique_ptr<SmallBitSet>& known = onTheWay_[block->Number()]) return *known;
  // A nest's headers each reach every block of the loops inside: the sets come from those of
  // the blocks on the dominator chains in between, each made once. Blocks whose sets wait on
  // each other (only in an irreducible region) and chains that leave the tree take the walk.
  std::vector<std::pair<const GoBasicBlock*, const GoBasicBlock*>> pending{{dominator, block}};
  std::set<int32_t> waiting;
  while (!pending.empty()) {
    const auto [over, current] = pending.back();
    std::unique_ptr<SmallBitSet>& set = onTheWay_[current->Number()];
    if (set) {
      pending.pop_back();
      continue;
    }
    const GoBasicBlock* missing = nullptr;
    std::unique_ptr<SmallBitSet> climbed = ClimbOnTheWay(over, current, missing);
    if (!climbed && missing && !waiting.count(missing->Number())) {
      waiting.insert(current->Number());
      pending.push_back({GoImmediateDominator(missing), missing});
      continue;
    }
    set = climbed ? std::move(climbed) : WalkOnTheWay(over, current);
    waiting.erase(current->Number());
    pending.pop_back();
  }
  return *onTheWay_[block->Number()];
}

std::unique_ptr<SmallBitSet> GoVariableContentTable::ClimbOnTheWay(const GoBasicBlock* dominator,
                                                                   const GoBasicBlock* block,
                                                                   const GoBasicBlock*& missing) const {
  const GoBitSetArray& mayWrite = function_.DataFlow()->MayWrite();
  auto written = std::make_unique<SmallBitSet>();
  bool around = false;
  for (auto it = GoPredecessorIterator::Begin(block); const GoBasicBlock* predecessor = it.Current(); it.Next()) {
    // What reaches a predecessor either avoids its immediate dominator (that block's own set)
    // or passes it first: the climb ends at the dominator, or at the block when it dominates
    // the predecessor (a way around into it).
    for (const GoBasicBlock* step = predecessor; step != dominator; step = GoImmediateDominator(step)) {
      if (!step || !GoDominatorNode(step)) return nullptr;
      if (step == block) {
        around = true;
        break;
      }
      auto known = onTheWay_.find(step->Number());
      if (known == onTheWay_.end() || !known->second) {
        missing = step;
        return nullptr;
      }
      AddWritten(*written, mayWrite, step);
      written->UnionWith(*known->second);
    }
  }
  // A way around into the block runs all of it before the entry.
  if (around) AddWritten(*written, mayWrite, block);
  return written;
}

std::unique_ptr<SmallBitSet> GoVariableContentTable::WalkOnTheWay(const GoBasicBlock* dominator,
                                                                  const GoBasicBlock* block) const {
  const GoBitSetArray& mayWrite = function_.DataFlow()->MayWrite();
  auto written = std::make_unique<SmallBitSet>();
  std::set<int32_t> seen{block->Number(), dominator->Number()};
  std::vector<const GoBasicBlock*> pending{block};
  while (!pending.empty()) {
    const GoBasicBlock* current = pending.back();
    pending.pop_back();
    for (auto it = GoPredecessorIterator::Begin(current); const GoBasicBlock* predecessor = it.Current(); it.Next()) {
      // A way around into the block runs all of it before the entry.
      if (predecessor == block) AddWritten(*written, mayWrite, block);
      if (!seen.insert(predecessor->Number()).second) continue;
      AddWritten(*written, mayWrite, predecessor);
      pending.push_back(predecessor);
    }
  }
  return written;
}

uint32_t GoVariableContentTable::Inherited(const Place& place, PaType* type, const GoBasicBlock* block) {
  if (!function_.DataFlow()) return 0;
  const GoBitSetArray& mayWrite = function_.DataFlow()->MayWrite();
  const uint32_t variable = static_cast<uint32_t>(std::get<0>(place));
  for (const GoBasicBlock* current = block;;) {
    const GoBasicBlock* dominator = GoImmediateDominator(current);
    if (!dominator) return Unknown(place, type, current->Number(), false);
    if (WrittenOnTheWay(dominator, current).Contains(variable)) return Unknown(place, type, current->Number(), false);
    const size_t number = static_cast<size_t>(dominator->Number());
    if (number >= ends_.size() || !ends_[number]) return 0;
    auto there = ends_[number]->find(place);
    if (there != ends_[number]->end()) return there->second.type == type ? there->second.number : 0;
    if (number < mayWrite.size() && mayWrite[number].Contains(variable)) return Unknown(place, type, dominator->Number(), true);
    current = dominator;
  }
}
