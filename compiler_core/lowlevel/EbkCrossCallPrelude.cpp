// Choosing the prelude of a cross-call sequence and the chains of its occurrences.
#include "compiler_core/lowlevel/EbkCrossCallPrelude.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkCrossCallTree.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

struct InUseOrder {
  bool operator()(const EbkNode* a, const EbkNode* b) const { return a->Number() < b->Number(); }
};

struct PreludeNode {
  EbkCodeNode* representative;
  std::optional<uint32_t> parent;
  std::vector<uint32_t> children;
  // Indices of the occurrences whose prelude reaches this node.
  std::vector<uint32_t> occurrences;
};

// The instructions in front of each occurrence, nearest first; a walk back stops where another
// occurrence's code begins, so that no prelude reaches into a copy of the sequence.
std::vector<std::vector<EbkCodeNode*>> Preludes(EbkCrossCallHandler& handler, const std::vector<EbkNode*>& starts,
                                                const std::vector<EbkNode*>& ends) {
  std::set<const EbkNode*, InUseOrder> inUse;
  for (size_t index = 0; index < starts.size(); ++index)
    for (EbkNode* node = starts[index];; node = node->Next()) {
      inUse.insert(node);
      if (node == ends[index]) break;
    }
  std::vector<std::vector<EbkCodeNode*>> preludes;
  for (EbkNode* start : starts) {
    preludes.emplace_back();
    for (EbkCodeNode* node = EbkCrossCallTree::StepBack(handler, *start);
         node && !inUse.contains(node) && preludes.back().size() < EbkCrossCallTree::kMaxLength;
         node = EbkCrossCallTree::StepBack(handler, *node))
      preludes.back().push_back(node);
  }
  return preludes;
}

}  // namespace

// Each prelude instruction that n occurrences share saves n - 1 copies of it; the deepest path
// of the tree that saves the most wins, the first met of equal ones.
EbkCrossCallPrelude::Chains EbkCrossCallPrelude::Find(EbkCrossCallHandler& handler,
                                                      const std::vector<EbkNode*>& starts,
                                                      const std::vector<EbkNode*>& ends) {
  const std::vector<std::vector<EbkCodeNode*>> preludes = Preludes(handler, starts, ends);
  std::vector<PreludeNode> nodes;
  std::vector<uint32_t> roots;
  for (uint32_t occurrence = 0; occurrence < preludes.size(); ++occurrence) {
    std::optional<uint32_t> parent;
    for (EbkCodeNode* code : preludes[occurrence]) {
      std::vector<uint32_t>& children = parent ? nodes[*parent].children : roots;
      auto equal = std::find_if(children.begin(), children.end(), [&](uint32_t child) {
        EbkCodeNode& other = *nodes[child].representative;
        return handler.InstrEquals(other.Graph(), code->Graph(), &other, code, *other.Instruction(), *code->Instruction());
      });
      std::optional<uint32_t> found;
      if (equal != children.end()) found = *equal;
      if (!found) {
        found = uint32_t(nodes.size());
        nodes.push_back({code, parent, {}, {}});
        (parent ? nodes[*parent].children : roots).push_back(*found);
      }
      nodes[*found].occurrences.push_back(occurrence);
      parent = found;
    }
  }
  // Depth first, with the saving and the path so far.
  struct Pending {
    uint32_t node;
    uint32_t depth;
    uint64_t saved;
  };
  std::vector<Pending> pending;
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.push_back({*root, 1, 0});
  uint64_t bestSaved = 0;
  std::optional<uint32_t> best;
  uint32_t bestDepth = 0;
  while (!pending.empty()) {
    const Pending at = pending.back();
    pending.pop_back();
    const PreludeNode& node = nodes[at.node];
    if (node.occurrences.size() < 2) continue;
    const uint64_t saved = at.saved + uint64_t(node.occurrences.size() - 1) * node.representative->Size();
    if (saved > bestSaved) {
      bestSaved = saved;
      best = at.node;
      bestDepth = at.depth;
    }
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child)
      pending.push_back({*child, at.depth + 1, saved});
  }
  // An occurrence's chain is the depth down to which it stays on the chosen path.
  std::vector<uint32_t> depths(starts.size(), 0);
  if (best) {
    std::vector<uint32_t> path;
    for (std::optional<uint32_t> at = best; at; at = nodes[*at].parent) path.insert(path.begin(), *at);
    for (uint32_t depth = 0; depth < bestDepth; ++depth)
      for (uint32_t occurrence : nodes[path[depth]].occurrences) depths[occurrence] = depth + 1;
  }
  Chains chains;
  for (uint32_t occurrence = 0; occurrence < starts.size(); ++occurrence)
    chains[depths[occurrence]].push_back(starts[occurrence]);
  // An entry that one occurrence alone would call is not made: it joins the next chain.
  if (chains.size() > 1 && chains.rbegin()->second.size() == 1) {
    EbkNode* alone = chains.rbegin()->second.front();
    chains.erase(std::prev(chains.end()));
    chains.rbegin()->second.push_back(alone);
  }
  return chains;
}
