// The tree of the instruction sequences that begin at the start nodes of one cross-call batch:
// each tree node stands for a prefix met at two or more places, counts the occurrences that do
// not overlap, and the choice is the prefix whose replacement by calls of one subroutine saves
// the most bytes. A sequence may hold labels and branches inside a function: a branch and the
// label it goes to are compared by their distance in the sequence, and a prefix can be chosen
// only where every branch in it, and every branch to a label in it, lies inside it. A label
// something outside the sequence also enters ends the sequence and stays behind its call.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class EbkCodeNode;
class EbkCrossCallHandler;
class EbkGraph;
class EbkLabel;
class EbkLabelNode;
class EbkNode;

class EbkCrossCallTree {
public:
  // A chosen sequence: its occurrences in batch order, none overlapping another, and how many
  // code nodes and bytes one copy has.
  struct Choice {
    std::vector<EbkNode*> starts;
    // Each occurrence's last node, by the index of its start.
    std::vector<EbkNode*> ends;
    // The sequence ends at a label that code outside it enters too.
    bool endsAtEntry = false;
    uint32_t length = 0;
    uint32_t bytes = 0;
    uint32_t profit = 0;
  };

  // Sequences grow no longer than this many instructions; a longer repeat is shared in pieces
  // by later rounds.
  static constexpr uint32_t kMaxLength = 64;

  // Each start's position: of two starts in one graph, the earlier in the chain has the lower.
  using Positions = std::unordered_map<const EbkNode*, uint32_t>;

  // How many code nodes name each label of a group's graphs. A label that something else
  // enters (a switch table, an exception) or names through its flags is missing: no sequence
  // holds it.
  using LabelUses = std::unordered_map<const EbkLabel*, uint32_t>;
  static LabelUses CountLabelUses(const std::vector<EbkGraph*>& layout);
  // The label a branch or call goes to, if any.
  static EbkLabel* NamedLabel(const EbkCodeNode& node);
  // The labels the nodes name lose those uses; the labels among the nodes are forgotten.
  static void DropUses(LabelUses& uses, const std::vector<EbkNode*>& removed);

  // Whether each code node walked so far may join a sequence: the target's answer is asked once
  // a group pass (the pass only removes nodes, and puts calls that never join in their place).
  using JoinsCache = std::unordered_map<const EbkNode*, bool>;

  EbkCrossCallTree(EbkCrossCallHandler& handler, const std::vector<EbkNode*>& starts, const Positions& positions,
                   const LabelUses& uses, JoinsCache& joins);

  // The most profitable sequence; none when no sequence pays for its calls and its return.
  std::optional<Choice> Best() const;
  // Whether the straight-line code node may be part of a shared sequence (and start one).
  static bool Joins(EbkCrossCallHandler& handler, const EbkCodeNode& node);
  // The straight-line code node before `node`; null where a prelude cannot go on.
  static EbkCodeNode* StepBack(EbkCrossCallHandler& handler, const EbkNode& node);
  // Whether the label is one a sequence may hold.
  static bool Joins(const LabelUses& uses, const EbkLabelNode& node);

private:
  // A node of an occurrence with what it names: a branch the distance to its label, a label
  // the distances from the branches in the sequence that go to it.
  struct Element {
    EbkNode* node;
    std::vector<int32_t> references;
    bool entry = false;
    bool branch = false;
    // The sequence may end here: what the nodes so far name lies at or before this one.
    bool mayEnd = true;
  };
  struct Node {
    Element element;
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

  // The node after `node` a sequence may go on with; null where none can.
  EbkNode* NextInSequence(const EbkNode& node) const;
  std::vector<Element> Elements(EbkNode* start) const;
  void Insert(uint32_t occurrence);
  bool Equal(const Element& a, const Element& b) const;
  uint32_t ChildFor(std::optional<uint32_t> parent, const Element& element, uint32_t depth, uint32_t bytes);
  // The occurrences of a tree node that can all be replaced: in a graph, each begins at least
  // the sequence's length after the one kept before it.
  std::vector<uint32_t> Disjoint(const Node& node) const;
  uint32_t Profit(uint32_t bytes, uint32_t count) const;

  EbkCrossCallHandler& handler_;
  const LabelUses& uses_;
  JoinsCache& joins_;
  std::vector<EbkNode*> starts_;
  // Each occurrence's nodes, by the index of its start.
  std::vector<std::vector<EbkNode*>> walked_;
  std::vector<Place> places_;
  std::vector<Node> nodes_;
  std::vector<uint32_t> roots_;
  uint32_t callSize_ = 0;
};
