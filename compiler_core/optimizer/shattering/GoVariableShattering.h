// Variable shattering: a scalar local whose definitions and uses fall into independent webs
// (def-use groups, joined where a use or a merge point meets two of them) gets one variable
// per web, so that later phases may keep the pieces apart. The web of a parameter's entry
// value keeps the parameter; a variable ever accessed in part keeps its variable everywhere.
#pragma once

#include "compiler_core/util/SmallBitSet.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class BlockTree;
class GoBasicBlock;
class GoCvm;
class GoExprCvm;
class GoFunction;
class GoVar;

class GoVariableShattering {
public:
  // Needs a current data flow (its merge definitions) and the dominator tree. Marks the
  // function changed when a web got a variable of its own.
  static void Run(GoFunction& function);

private:
  struct Web {
    uint32_t variable;
    // The definitions and uses, by creation number.
    std::map<uint64_t, GoCvm*> nodes;
    bool keep = false;
    bool alive = true;
    // The web a dead one was merged into: webOf_ keeps the old numbers, which lead here.
    size_t mergedInto = 0;
  };
  // A definition or use as the webs see it: a node, or a merge of a variable dead at its block,
  // which has no merge definition (and nothing to rename) but still joins the webs meeting
  // there, as any merge does.
  struct Point {
    static Point Of(GoCvm* node);
    static Point DeadMerge(const GoBasicBlock& block);
    bool Empty() const { return !node && !key; }
    uint64_t key = 0;
    GoCvm* node = nullptr;
  };
  // The current definition of each variable (a default point when there is none) and the
  // variables that have one.
  struct Definitions {
    explicit Definitions(uint32_t count) : points(count), defined(count + 1) {}
    std::vector<Point> points;
    SmallBitSet defined;
  };
  // A definition's change of a variable's point along the dominator path being walked, and the
  // variable's change before it there (kNoChange when none).
  struct Change {
    uint32_t variable;
    Point previous;
    size_t before;
  };
  static constexpr size_t kNoChange = SIZE_MAX;
  // The dead merges of a block whose immediate dominator is also its predecessor, once that
  // dominator's end has been seen: those still taken (variables without a point there) and those
  // left out.
  struct DeadSplit {
    SmallBitSet kept;
    SmallBitSet left;
  };

  explicit GoVariableShattering(GoFunction& function);
  ~GoVariableShattering();

  void Walk(BlockTree* root);
  void ProcessBlock(const GoBasicBlock& block, Definitions& current);
  void WalkExpr(GoExprCvm* tree, Definitions& current);
  void NoteEntryDefinitions(GoCvm* entry, Definitions& current);
  void NoteDefinition(Point point, uint32_t variable, Definitions& current);
  void NoteUse(Point point, uint32_t variable, Definitions& current);
  // The merges at the block's entry, live and the given dead ones, in increasing variable number;
  // each a definition, or a use when seen from a predecessor's end.
  void NoteMerges(const GoBasicBlock& block, const SmallBitSet& dead, bool asUses, Definitions& current);
  // Seen from a predecessor's end: the merges of a block whose immediate dominator is also its
  // predecessor.
  void NoteMergesBelowDominator(const GoBasicBlock& block, const GoBasicBlock& dominator, Definitions& current);
  // Joins the variable's current web to that of its point at the dominator's end, which a
  // left-out dead merge stands for.
  void JoinToDominatorsPoint(uint32_t variable, Point atDominator, Definitions& current);
  // Back to the first `length` changes, each variable's last change with them.
  void CutChanges(size_t length);
  size_t WebOf(Point point, uint32_t variable);
  void MergeWebs(size_t into, size_t from);
  // The live web the numbered one is or was merged into.
  size_t LiveWeb(size_t web);
  void AssignVariables();
  int32_t ReplaceAccesses(GoCvm* node, GoVar& from, GoVar& to);
  // The eligible variable the address designates, or null.
  GoVar* EligibleAddressed(const GoExprCvm* address) const;
  bool IsEligible(const GoVar* variable) const;
  void FindLooseAddresses();

  GoFunction& function_;
  uint32_t count_;
  std::vector<Web> webs_;
  // A dead merge at a block whose immediate dominator is one of its predecessors, of a variable
  // with a point at the dominator's end, only joins that point's web: it is left out (the point
  // stays current), and another predecessor's end joins the webs of just the variables changed
  // since the dominator's end. A nest's headers hold such merges of every later loop's
  // temporaries (about n^2/2). deadSplit_ by block number; endOfChanges_: where each walked
  // block's changes end in changes_.
  std::unordered_map<int32_t, DeadSplit> deadSplit_;
  std::unordered_map<int32_t, size_t> endOfChanges_;
  // The changes on the dominator path to the block being walked, and each variable's last one.
  std::vector<Change> changes_;
  std::vector<size_t> lastChange_;
  struct PointKeyHash {
    size_t operator()(const std::pair<uint64_t, uint32_t>& key) const {
      return std::hash<uint64_t>()(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
    }
  };
  // (point key, variable number) -> web, perhaps merged since; only looked up, never walked, so
  // its order is of no account (a nest's dead merges make about n^2/2 entries).
  std::unordered_map<std::pair<uint64_t, uint32_t>, size_t, PointKeyHash> webOf_;
  SmallBitSet partial_;
  SmallBitSet excluded_;
  // IsEligible of each numbered variable, asked once: a nest's dead merges ask about n^2/2 times.
  SmallBitSet eligible_;
  // Removed access nodes, deleted at the end.
  std::vector<GoCvm*> discarded_;
};
