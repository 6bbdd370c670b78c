// The merge sets and the merge-definition table. The merge sets are computed child by child as
// the walk of the dominator tree climbs back to each parent. A block with several predecessors
// collects what is written on the dominator-tree paths from each predecessor up to (not
// including) its own immediate dominator, and what is merged at the blocks of those paths; the
// block at the top of such a path is computed in the same visit, and every block met in one
// visit shares the union (the blocks of one cycle see each other's merges).
#include "compiler_core/optimizer/blocktrees/GoMergeTable.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

class MergeSets {
public:
  MergeSets(const std::vector<SmallBitSet>& mayWrite, int32_t blockCount)
      : mayWrite_(mayWrite),
        results_(static_cast<size_t>(blockCount)),
        done_(static_cast<size_t>(blockCount), 0),
        climbedFor_(static_cast<size_t>(blockCount), -1) {}

  void Compute(BlockTree* node) {
    if (Done(node)) return;
    visited_.clear();
    Visit(node);
    if (visited_.size() <= 1) return;
    SmallBitSet& shared = Result(node);
    for (BlockTree* member : visited_) shared.UnionWith(Result(member));
    for (BlockTree* member : visited_)
      if (member != node) Result(member).CopyFrom(shared);
  }

  std::vector<SmallBitSet> Take() { return std::move(results_); }

private:
  struct Frame {
    BlockTree* node;
    std::vector<GoBasicBlock*> predecessors;
    size_t next;
  };

  static size_t Index(const BlockTree* node) { return static_cast<size_t>(node->Block()->Number()); }
  bool Done(const BlockTree* node) const { return done_[Index(node)]; }
  SmallBitSet& Result(const BlockTree* node) { return results_[Index(node)]; }
  void AddWrites(SmallBitSet& to, const BlockTree* node) {
    if (Index(node) < mayWrite_.size()) to.UnionWith(mayWrite_[Index(node)]);
  }

  void Start(BlockTree* node) {
    done_[Index(node)] = 1;
    visited_.push_back(node);
    std::vector<GoBasicBlock*> predecessors;
    for (auto it = GoPredecessorIterator::Begin(node->Block()); GoBasicBlock* previous = it.Current(); it.Next())
      predecessors.push_back(previous);
    if (predecessors.size() >= 2) stack_.push_back({node, std::move(predecessors), 0});
  }

  void Visit(BlockTree* start) {
    Start(start);
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.next == frame.predecessors.size()) {
        stack_.pop_back();
        continue;
      }
      BlockTree* node = frame.node;
      BlockTree* dominator = node->Parent();
      BlockTree* at = GoDominatorNode(frame.predecessors[frame.next++]);
      if (!at || at == dominator) continue;
      SmallBitSet& result = Result(node);
      // A path that meets one climbed before for the same block goes on as that one did: the
      // rest was added then (one merge block of many predecessors deep in the tree costs its
      // paths once, not once per predecessor).
      const int32_t climber = node->Block()->Number();
      bool joined = false;
      while (at && at->Parent() != dominator) {
        if ((joined = Climbed(at, climber))) break;
        AddWrites(result, at);
        result.UnionWith(Result(at));
        at = at->Parent();
      }
      if (!at || joined || Climbed(at, climber)) continue;
      AddWrites(result, at);
      if (!Done(at))
        Start(at);
      else if (at != node)
        result.UnionWith(Result(at));
    }
  }

  // Marks the node as climbed for the block; whether it was already.
  bool Climbed(const BlockTree* at, int32_t block) {
    int32_t& mark = climbedFor_[Index(at)];
    if (mark == block) return true;
    mark = block;
    return false;
  }

  const std::vector<SmallBitSet>& mayWrite_;
  std::vector<SmallBitSet> results_;
  std::vector<char> done_;
  // By block number: the block whose predecessor paths last climbed through it.
  std::vector<int32_t> climbedFor_;
  std::vector<BlockTree*> visited_;
  std::vector<Frame> stack_;
};

}  // namespace

std::vector<SmallBitSet> GoMergeSets(BlockTree* dominatorRoot, const std::vector<SmallBitSet>& mayWrite,
                                     int32_t blockCount) {
  MergeSets sets(mayWrite, blockCount);
  // As the walk leaves a node, its children are computed in order.
  for (BlockTree* node : GoPostorder(dominatorRoot))
    for (BlockTree* child = node->FirstChild(); child; child = child->NextSibling()) sets.Compute(child);
  return sets.Take();
}

GoMergeTable::~GoMergeTable() { Release(); }

void GoMergeTable::Release() {
  // A merge node outside every statement list may outlive its block (unreachable code removed,
  // the function torn down): it must not look the block up on its way out.
  for (auto& entry : entries_)
    for (GoPhiCvm* phi : entry) {
      if (!phi->IsInserted()) phi->SetBlock(nullptr);
      delete phi;
    }
  entries_.clear();
  dead_.clear();
}

void GoMergeTable::Build(GoFunction& function, const std::vector<SmallBitSet>& mayWrite,
                         const DeadAtEntry& deadAtEntry) {
  Release();
  GoBasicBlock* first = function.Blocks().First();
  const int32_t count = function.Blocks().NumberCount();
  entries_.resize(static_cast<size_t>(count));
  dead_.resize(static_cast<size_t>(count));
  if (!first || !first->DominatorNode()) return;
  std::vector<SmallBitSet> sets = GoMergeSets(GoDominatorNode(first), mayWrite, count);
  // By variable number: the variables asked whether they are address constants (no merge), and
  // those that are; each asked once, and the sets taken apart a word at a time, not a member at a
  // time (a nest's headers merge every later loop's temporaries: about n^2/2 members).
  SmallBitSet asked;
  SmallBitSet constant;
  SmallBitSet dead;
  for (GoBasicBlock* block = first; block; block = block->NextBlock()) {
    const size_t number = static_cast<size_t>(block->Number());
    const SmallBitSet& set = sets[number];
    if (set.Empty()) continue;
    const SmallBitSet fresh = SmallBitSet::Difference(set, asked);
    for (uint32_t v = fresh.NextAtOrAfter(0); v != SmallBitSet::kNoMember; v = fresh.NextAtOrAfter(v + 1)) {
      asked.Insert(v);
      const GoVar* variable = function.VarTab().At(static_cast<int32_t>(v));
      if (variable->Symbol() && variable->Symbol()->IsAddressConstant()) constant.Insert(v);
    }
    deadAtEntry(dead, *block);
    SmallBitSet merged = SmallBitSet::Difference(set, constant);
    dead_[number] = SmallBitSet::Intersection(merged, dead);
    merged.Subtract(dead);
    for (uint32_t v = merged.NextAtOrAfter(0); v != SmallBitSet::kNoMember; v = merged.NextAtOrAfter(v + 1))
      entries_[number].push_back(function.SimpleMaker().MakePhi(function.VarTab().At(static_cast<int32_t>(v)), block));
  }
}

const std::vector<GoPhiCvm*>& GoMergeTable::At(int32_t blockNumber) const {
  static const std::vector<GoPhiCvm*> none;
  if (blockNumber < 0 || static_cast<size_t>(blockNumber) >= entries_.size()) return none;
  return entries_[static_cast<size_t>(blockNumber)];
}

const SmallBitSet& GoMergeTable::DeadAt(int32_t blockNumber) const {
  static const SmallBitSet none;
  if (blockNumber < 0 || static_cast<size_t>(blockNumber) >= dead_.size()) return none;
  return dead_[static_cast<size_t>(blockNumber)];
}
