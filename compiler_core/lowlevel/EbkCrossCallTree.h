// The tree of the straight-line instruction sequences that begin at the start nodes of one
// cross-call batch: each tree node stands for a prefix met at two or more places, counts the
// occurrences that do not overlap, and the choice is the prefix whose replacement by calls of
// one subroutine saves the most bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class EbkCodeNode;
class EbkCrossCallHandler;
class EbkGraph;
class EbkNode;

class EbkCrossCallTree {
public:
  // A chosen sequence: its occurrences in batch order, none overlapping another, and how many
  // code nodes and bytes one copy has.
  struct Choice {
    std::vector<EbkCodeNode*> starts;
    uint32_t length = 0;
    uint32_t bytes = 0;
    uint32_t profit = 0;
  };

  // Sequences grow no longer than this many instructions; a longer repeat is shared in pieces
  // by later rounds.
  static constexpr uint32_t kMaxLength = 64;

  // Each start's position: of two starts in one graph, the earlier in the chain has the lower.
  using Positions = std::unordered_map<const EbkNode*, uint32_t>;

  EbkCrossCallTree(EbkCrossCallHandler& handler, const std::vector<EbkCodeNode*>& starts, const Positions& positions);

  // The most profitable sequence; none when no sequence pays for its calls and its return.
  std::optional<Choice> Best() const;
  // Whether the node may be part of a shared sequence.
  static bool Joins(EbkCrossCallHandler& handler, const EbkCodeNode& node);
  // The code node after (before) `node` in its sequence; null where a sequence cannot go on.
  static EbkCodeNode* StepInSequence(EbkCrossCallHandler& handler, const EbkCodeNode& node, bool forward);
  static EbkCodeNode* NextInSequence(EbkCrossCallHandler& handler, const EbkCodeNode& node) {
    return StepInSequence(handler, node, true);
  }

private:
  struct Node {
    EbkCodeNode* representative;
    uint32_t depth;
    uint32_t bytes;
    std::vector<uint32_t> children;
    // Indices into starts_ of the occurrences through this node.
    std::vector<uint32_t> occurrences;
  };
  struct Place {
    const EbkGraph* graph;
    uint32_t graphIndex;
    uint32_t ordinal;
  };

  void Insert(uint32_t occurrence);
  uint32_t ChildFor(std::optional<uint32_t> parent, EbkCodeNode& node, uint32_t depth, uint32_t bytes);
  // The occurrences of a tree node that can all be replaced: in a graph, each begins at least
  // the sequence's length after the one kept before it.
  std::vector<uint32_t> Disjoint(const Node& node) const;
  uint32_t Profit(uint32_t bytes, uint32_t count) const;

  EbkCrossCallHandler& handler_;
  std::vector<EbkCodeNode*> starts_;
  std::vector<Place> places_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> roots_;
  uint32_t callSize_ = 0;
};
