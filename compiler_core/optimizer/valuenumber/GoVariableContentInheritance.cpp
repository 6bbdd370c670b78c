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

const SmallBitSet& GoVariableContentTable::WrittenOnTheWay(const GoBasicBlock* dominator, const GoBasicBlock* block) {
  std::unique_ptr<SmallBitSet>& known = onTheWay_[block->Number()];
  if (known) return *known;
  known = std::make_unique<SmallBitSet>();
  const GoBitSetArray& mayWrite = function_.DataFlow()->MayWrite();
  auto add = [&](const GoBasicBlock* written) {
    if (static_cast<size_t>(written->Number()) < mayWrite.size()) known->UnionWith(mayWrite[size_t(written->Number())]);
  };
  std::set<int32_t> seen{block->Number(), dominator->Number()};
  std::vector<const GoBasicBlock*> pending{block};
  while (!pending.empty()) {
    const GoBasicBlock* current = pending.back();
    pending.pop_back();
    for (auto it = GoPredecessorIterator::Begin(current); const GoBasicBlock* predecessor = it.Current(); it.Next()) {
      // A way around into the block runs all of it before the entry.
      if (predecessor == block) add(block);
      if (!seen.insert(predecessor->Number()).second) continue;
      add(predecessor);
      pending.push_back(predecessor);
    }
  }
  return *known;
}

uint32_t GoVariableContentTable::Inherited(const Place& place, PaType* type, const GoBasicBlock* block) {
  if (!function_.DataFlow()) return 0;
  const GoBitSetArray& mayWrite = function_.DataFlow()->MayWrite();
  const uint32_t variable = static_cast<uint32_t>(std::get<0>(place));
  for (const GoBasicBlock* current = block;;) {
    const BlockTree* node = GoDominatorNode(current);
    const BlockTree* parent = node ? node->Parent() : nullptr;
    if (!parent) return Unknown(place, type, current->Number(), false);
    const GoBasicBlock* dominator = parent->Block();
    if (WrittenOnTheWay(dominator, current).Contains(variable)) return Unknown(place, type, current->Number(), false);
    const size_t number = static_cast<size_t>(dominator->Number());
    if (number >= ends_.size() || !ends_[number]) return 0;
    auto there = ends_[number]->find(place);
    if (there != ends_[number]->end()) return there->second.type == type ? there->second.number : 0;
    if (number < mayWrite.size() && mayWrite[number].Contains(variable)) return Unknown(place, type, dominator->Number(), true);
    current = dominator;
  }
}
