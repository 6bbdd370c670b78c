// Tail merging: the predecessors of a block that end in the same statements keep one copy of
// them. Their closing statements are grouped by structural equality, and each group with two
// members or more is followed backwards one statement at a time, the members that still agree
// forming a deeper group. Where the members of a group part, the blocks that hold nothing but
// the common tail are shared within each loop: the first keeps its copy and the others jump to
// it (at the size goal, blocks with other code before the tail jump there too).
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// A tail longer than this many weight units is merged where it is, not followed further.
constexpr int32_t kWeightLimit = 10;
constexpr int32_t kDepthLimit = 2;

struct Member {
  GoRootCvm* root;
  GoBasicBlock* block;
};

struct StructuralLess {
  bool operator()(const GoRootCvm* a, const GoRootCvm* b) const { return a->Compare(b) < 0; }
};

struct TailGroup {
  std::vector<Member> members;
  // The groups of the statements before the members; a member that starts its block has none
  // and forms a group of its own.
  std::map<const GoRootCvm*, TailGroup*, StructuralLess> before;
  int32_t parts = 0;
  int32_t depth = 1;
  bool mergeable = true;
};

bool MarksCallPoint(const GoRootCvm* root) {
  const GoSyncCvm* sync = root->AsSync();
  return sync->AsSyncInlineCall() || (sync->Step() && sync->Step()->Kind() == di_continuation);
}

class TailMerge {
public:
  TailMerge(GoCtrlFlow& flow) : flow_(flow) {}

  bool Run(GoBasicBlock* block) {
    std::vector<GoBasicBlock*> predecessors;
    std::set<int32_t> seen;
    for (auto it = block->Predecessors(); GoBasicBlock* previous = it.Current(); it.Next())
      if (seen.insert(previous->Number()).second) predecessors.push_back(previous);
    if (predecessors.size() < 2) return false;
    std::map<const GoRootCvm*, TailGroup*, StructuralLess> closing;
    for (GoBasicBlock* previous : predecessors) Add(closing, {previous->LastRoot(), previous}, 1);
    bool changed = false;
    while (!queue_.empty()) {
      TailGroup* group = queue_.front();
      queue_.pop_front();
      changed |= Merge(*group);
    }
    return changed;
  }

private:
  // The statement before the member's, past debug statements; null at the start of the block
  // or, through `givesUp`, at a debug statement that marks a call.
  GoRootCvm* Before(const Member& member, bool* givesUp) const {
    GoRootCvm* root = member.block->PrevRoot(member.root);
    while (root && root->AsSync()) {
      if (givesUp && MarksCallPoint(root)) *givesUp = true;
      root = member.block->PrevRoot(root);
    }
    return root;
  }

  void Add(std::map<const GoRootCvm*, TailGroup*, StructuralLess>& groups, const Member& member, int32_t depth) {
    TailGroup*& group = groups[member.root];
    if (!group) {
      groups_.push_back(std::make_unique<TailGroup>());
      group = groups_.back().get();
      group->depth = depth;
      group->mergeable = depth <= kDepthLimit;
    }
    if (member.root->Weight() > kWeightLimit) group->mergeable = false;
    group->members.push_back(member);
    if (group->members.size() == 2) queue_.push_back(group);
  }

  bool Merge(TailGroup& group) {
    std::vector<Member> members;
    for (const Member& member : group.members)
      if (!rewritten_.count(member.block->Number())) members.push_back(member);
    for (const Member& member : members) {
      bool givesUp = false;
      GoRootCvm* before = Before(member, &givesUp);
      if (givesUp) return false;
      if (!before) {
        ++group.parts;
        continue;
      }
      const size_t known = group.before.size();
      Add(group.before, {before, member.block}, group.depth + 1);
      if (group.before.size() != known) ++group.parts;
    }
    if (group.parts <= 1) return false;
    if (group.mergeable) {
      if (group.depth <= 1) return false;
      bool branchArm = false;
      for (const Member& member : members) branchArm |= GoBasicBlock::IsConditionalArm(member.block);
      if (branchArm && !flow_.Settings().IsEnabled(27)) return false;
    }
    return Share(members);
  }

  // Within each loop, the blocks that are only the tail jump to the first of them.
  bool Share(const std::vector<Member>& members) {
    std::map<int32_t, std::vector<const Member*>> onlyTail;
    for (const Member& member : members) {
      GoRootCvm* before = Before(member, nullptr);
      if (before && before->AsLabel() && member.block->Loop())
        onlyTail[member.block->Loop()->Order()].push_back(&member);
    }
    bool changed = false;
    const bool sizeGoal = flow_.Settings().Goal() == go_goal_size;
    for (const auto& [loop, blocks] : onlyTail) {
      if (blocks.size() < 2) continue;
      GoLabelCvm* target = GoBlockLabel(blocks.front()->block);
      for (const Member& member : members) {
        if (!member.block->Loop() || member.block->Loop()->Order() != loop || rewritten_.count(member.block->Number()))
          continue;
        GoRootCvm* before = Before(member, nullptr);
        if (!before || before == target || (!before->AsLabel() && !sizeGoal)) continue;
        GoJumpCvm* jump = flow_.Maker().MakeJump(target);
        jump->InsertAfter(before);
        while (GoRootCvm* copy = member.block->NextRoot(jump)) delete copy;
        rewritten_.insert(member.block->Number());
        changed = true;
      }
    }
    return changed;
  }

  GoCtrlFlow& flow_;
  std::vector<std::unique_ptr<TailGroup>> groups_;
  std::deque<TailGroup*> queue_;
  std::set<int32_t> rewritten_;
};

}  // namespace

bool GoCtrlFlow::MergePredecessorTails(GoBasicBlock* block) { return TailMerge(*this).Run(block); }

bool GoCtrlFlow::MergeTails() {
  // Without the loop tree no merge could keep to its loop.
  if (!loopTree_) return false;
  bool changed = false;
  for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) changed |= MergePredecessorTails(block);
  return changed;
}
