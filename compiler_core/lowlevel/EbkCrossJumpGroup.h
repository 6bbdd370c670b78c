// Cross-jumping across the functions of one group of the module order: the flow-ending tails
// of every graph that takes part are collected, equal ones are matched in classes, and the
// largest common tail moves into a graph of its own that every copy jumps to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class EbkCodeNode;
class EbkCrossCallHandler;
class EbkGraph;
class EbkInterproceduralCrossJumpHelper;
class EbkNode;

class EbkCrossJumpGraphEntry {
public:
  explicit EbkCrossJumpGraphEntry(EbkGraph& graph) : graph_(&graph) {}

  // The graph's tail ends, from its last node to its first. A tail end that is the graph's
  // first object node counts only when it is larger than `minSize`.
  void CollectTails(uint32_t minSize, bool jumpsOut);

  EbkGraph* Graph() const { return graph_; }
  bool Changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  std::vector<EbkCodeNode*>& Tails() { return tails_; }

private:
  EbkGraph* graph_;
  bool changed_ = false;
  std::vector<EbkCodeNode*> tails_;
};

class EbkCrossJumpGroup {
public:
  // Two equal tails, side A and side B, as the matcher paired them.
  struct Candidate {
    uint32_t byteSize = 0;
    uint32_t count = 0;
    EbkCodeNode* endNodeA = nullptr;
    EbkCodeNode* endNodeB = nullptr;
    EbkNode* startA = nullptr;
    EbkNode* endA = nullptr;
    EbkNode* startB = nullptr;
    EbkNode* endB = nullptr;
  };

  static constexpr uint32_t kOptionMask = 0xD38F;

  EbkCrossJumpGroup(EbkCrossCallHandler& handler, uint32_t mask) : handler_(handler), mask_(mask) {}
  EbkCrossJumpGroup(const EbkCrossJumpGroup&) = delete;
  EbkCrossJumpGroup& operator=(const EbkCrossJumpGroup&) = delete;
  // Cleans up the branches of every graph that changed, under the group's options.
  ~EbkCrossJumpGroup();

  // The debug switch (EBK_CROSSJUMP_PAIRWISE, or set here) that runs the pairwise search of
  // every class beside the bucketed one and stops when their candidates differ.
  static bool& ComparePairwise();

  void AddGraph(EbkGraph& graph) { entries_.emplace_back(graph); }
  bool Run(EbkInterproceduralCrossJumpHelper& plugin);
  // Whether the tails ending at the two nodes are worth sharing and can move as one copy.
  bool MatchPair(EbkCodeNode* endA, EbkCodeNode* endB, uint32_t minSize, Candidate& out);
  // Both tails go into a new graph; each copy becomes a jump to its entry.
  EbkGraph* CreateTailGraph(const Candidate& candidate);
  // A further copy of the whole moved tail, ending at `end`, becomes a jump to the new graph.
  bool RedirectTail(EbkGraph& tail, EbkCodeNode* end);

private:
  // Cuts the match back to the longest tail, from its end, that can move as one copy: a run
  // of code and plain labels in step on both sides, with equal frame records, whose labels
  // and nodes after its start are entered from inside it alone; it holds no sync node (their
  // outlines and return points keep their places). False when nothing is left.
  bool TrimToMovable(Candidate& match);
  // The pairs of a class worth matching, in the order of the pairwise search. Ends are bucketed
  // by the instruction before them: two ends after different instructions share the end alone,
  // which is never a candidate; an end after anything else, or larger than the match minimum,
  // is paired with every end.
  std::vector<std::pair<size_t, size_t>> PairsToMatch(const std::vector<EbkCodeNode*>& members);
  EbkCrossJumpGraphEntry& EntryOf(const EbkGraph* graph);
  bool CarryOutClass(EbkInterproceduralCrossJumpHelper& plugin, std::vector<EbkCodeNode*>& members);

  EbkCrossCallHandler& handler_;
  uint32_t mask_;
  std::vector<EbkCrossJumpGraphEntry> entries_;
  std::unordered_set<const EbkNode*> used_;
};
