/*
 * Rewrites each outermost loop so that a static or global scalar it stores lives in a temporary
 * while the loop runs. GoPromoteLoopScalars sorts the function's blocks by outermost loop and
 * hands each loop to PromoteLoop, which first asks Preheader, Exits, EndPoint and StartPoint
 * whether there is one place to load and a place at every exit to store back. Collect then splits
 * the loop's accesses into those that can be redirected and the variables something else may
 * touch. The shape checks and the collection come before the first edit, so a loop that is turned
 * down is left as it was.
 */
#include "compiler_core/optimizer/promotion/GoLoopPromotion.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoBlockCollectors.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/promotion/GoPromotionWeb.h"
#include "compiler_core/optimizer/promotion/GoScalarPromotionScan.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

// A block of an inner loop counts as inside the outer one; a block with no loop is outside.
bool InLoop(const GoLoop& loop, const GoBasicBlock* block) {
  return block && block->Loop() && GoTreeNode::IsAncestorOf(&loop, block->Loop());
}

// The one block outside the loop that enters it, when it goes nowhere else.
GoBasicBlock* Preheader(const GoLoop& loop) {
  GoBasicBlock* found = nullptr;
  for (auto it = GoPredecessorIterator::Begin(loop.Header()); GoBasicBlock* from = it.Current(); it.Next()) {
    // Back edges come from inside the loop and do not count as entries. Several edges from the
    // same outside block are accepted, two different outside blocks are not.
    if (InLoop(loop, from)) continue;
    if (found && found != from) return nullptr;
    found = from;
  }
  if (!found) return nullptr;
  // Each way out of the block must lead to the header; otherwise the load placed at its end would
  // also run on paths that skip the loop.
  for (auto it = GoSuccessorIterator::Begin(found, false); GoBasicBlock* to = it.Current(); it.Next())
    if (to != loop.Header()) return nullptr;
  return found;
}

// The blocks the loop is left to, when each is entered from the loop alone and none is the
// function's exit.
bool Exits(const GoLoop& loop, const std::vector<GoBasicBlock*>& blocks, const GoBasicBlock* exit,
           std::map<int32_t, GoBasicBlock*>& out) {
  for (GoBasicBlock* block : blocks)
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* to = it.Current(); it.Next()) {
      if (InLoop(loop, to)) continue;
      if (to == exit) return false;
      // An exit that can also be reached around the loop would store back a temporary that was
      // never loaded on that path.
      for (auto back = GoPredecessorIterator::Begin(to); GoBasicBlock* from = back.Current(); back.Next())
        if (!InLoop(loop, from)) return false;
      // Keyed by block number, so an exit reached from several loop blocks gets one entry and thus
      // one store back per variable, and the walk order is stable.
      out.emplace(to->Number(), to);
    }
  return true;
}

// A variable may be in both `accesses` and `blocked`; PromoteLoop lets `blocked` win.
struct LoopAccesses {
  // By variable number: the loop's whole loads and stores of it, in statement order.
  std::map<int32_t, std::vector<GoIndExprCvm*>> accesses;
  std::set<int32_t> stored;
  // Variables something else in the loop may read or write.
  std::set<int32_t> blocked;
};

void Collect(GoFunction& function, const std::vector<GoBasicBlock*>& blocks, LoopAccesses& out) {
  GoDataFlowImpl& flow = *function.DataFlow();
  for (GoBasicBlock* block : blocks)
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
        GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
        if (!access) continue;
        GoVar* variable = access->Variable();
        // A load may stand in any statement, but a store counts only within an expression
        // statement. A store elsewhere falls through to `blocked`.
        const bool plain = node->Kind() == go_load || (node->Kind() == go_store && root->Kind() == go_root_expr);
        // IsCandidate turns down a null variable, so it must come before IsWholeAccess, which
        // takes the variable by reference.
        const bool whole = plain && GoScalarPromotionScan::IsCandidate(variable) && !access->IsVolatileAccess() &&
                           GoScalarPromotionScan::IsWholeAccess(*access, *variable);
        // What encloses the access, or overlaps it, is touched too.
        SmallBitSet read, write;
        GoNodeAccesses(*access, flow, flow.Universe(), read, write);
        read.UnionWith(write);
        if (whole) {
          out.accesses[variable->Number()].push_back(access);
          if (node->Kind() == go_store) out.stored.insert(variable->Number());
          // A whole access must not block its own variable, but the other numbers in its sets
          // still count: for a store to variable 7 with the set {7, 9}, 7 is erased and 9 is
          // blocked.
          read.Erase(static_cast<uint32_t>(variable->Number()));
        } else if (variable) {
          out.blocked.insert(variable->Number());
        }
        for (uint32_t number : read) out.blocked.insert(static_cast<int32_t>(number));
      }
}

// Where a statement goes at the block's end: before its closing jump, or after its last
// statement when it falls through; null when it closes otherwise.
GoRootCvm* EndPoint(GoBasicBlock& block, bool* before) {
  GoRootCvm* last = block.LastRoot();
  if (!last) return nullptr;
  *before = last->Kind() == go_jump;
  // A block that holds nothing but its jump gives null as well, and the loop is then not promoted.
  if (*before) return last != block.Roots().First() ? last : nullptr;
  return last->AsJump(go_any_kind) || last->Kind() == go_switch || last->AsLeave(go_any_leave) ? nullptr : last;
}

// The label a statement goes after at the block's start, or null.
GoRootCvm* StartPoint(GoBasicBlock& block) {
  GoRootCvm* first = block.Roots().First();
  return first && first->AsLabel() ? first : nullptr;
}

// For a loop with `sum = sum + i` this makes `t = sum` before the loop, `t = t + i` inside it and
// `sum = t` at the start of each exit.
bool PromoteLoop(GoFunction& function, const GoLoop& loop, const std::vector<GoBasicBlock*>& blocks,
                 const GoPromotionWebMap& webs) {
  GoBasicBlock* preheader = Preheader(loop);
  if (!preheader) return false;
  std::map<int32_t, GoBasicBlock*> exits;
  if (!Exits(loop, blocks, function.ControlFlow()->ExitBlock(), exits)) return false;
  bool before = false;
  GoRootCvm* end = EndPoint(*preheader, &before);
  if (!end) return false;
  // Each new statement goes after the one made before it, in the order of the variables.
  std::map<int32_t, GoRootCvm*> after;
  for (auto& [number, exit] : exits) {
    after[number] = StartPoint(*exit);
    if (!after[number]) return false;
  }
  LoopAccesses found;
  Collect(function, blocks, found);
  GoSimpleMaker& maker = function.SimpleMaker();
  bool changed = false;
  for (auto& [number, accesses] : found.accesses) {
    GoVar& variable = *accesses.front()->Variable();
    // A variable the loop only reads is not promoted, nor is one with a volatile access anywhere
    // in the function, even outside this loop.
    if (!found.stored.count(number) || found.blocked.count(number) || webs.IsExcluded(variable)) continue;
    PaType* type = variable.DeclaredType()->Unqualified();
    // The first access serves as the pattern for the new load and stores. It is deleted when the
    // accesses are replaced below, so everything made from it has to be made before that.
    const GoIndExprCvm& model = *accesses.front();
    // Owned here and never put into a statement itself: each use takes a clone, and the pattern is
    // freed at the end of the iteration.
    std::unique_ptr<GoVarAddrCvm> temporary(maker.MakeTemporaryAddress(type, 0, 0));
    GoExprCvm* load = maker.MakeAccessLike(go_load, type, model.Op1()->Clone(maker), nullptr, &model);
    GoRootCvm* entering = maker.MakeRootExpr(maker.MakeStore(type, temporary->Clone(maker), load, nullptr));
    // With a closing jump `end` stays put and each load lands directly before it; without one
    // `end` moves on to the new load. Both keep the loads in variable order.
    if (before) {
      entering->InsertBefore(end);
    } else {
      entering->InsertAfter(end);
      end = entering;
    }
    // `point` is a reference into the map, so moving it on also places the next variable's store
    // after this one.
    for (auto& [key, point] : after) {
      GoExprCvm* value = maker.MakeLoad(type, temporary->Clone(maker), nullptr);
      GoRootCvm* leaving =
          maker.MakeRootExpr(maker.MakeAccessLike(go_store, type, model.Op1()->Clone(maker), value, &model));
      leaving->InsertAfter(point);
      point = leaving;
    }
    for (GoIndExprCvm* access : accesses) {
      GoExprCvm* replacement = nullptr;
      // The stored value is detached before the old store is deleted, because loads inside it may
      // still be listed in `found.accesses` and are replaced through those pointers.
      if (access->Kind() == go_load)
        replacement = maker.MakeLoad(type, temporary->Clone(maker), nullptr);
      else
        replacement = maker.MakeStore(type, temporary->Clone(maker), access->Op2()->Detach(), nullptr);
      delete access->ReplaceWith(replacement);
    }
    changed = true;
  }
  return changed;
}

}  // namespace

bool GoPromoteLoopScalars(GoFunction& function, const GoPromotionWebMap& webs) {
  GoCtrlFlow* flow = function.ControlFlow();
  // The root of the tree stands for no loop to promote; its children are the outermost loops.
  GoLoop* root = flow ? flow->LoopTree() : nullptr;
  if (!root) return false;
  // The outermost loops: a variable promoted there is held through the loops inside.
  std::vector<const GoLoop*> loops;
  std::unordered_map<const GoLoop*, size_t> indices;
  for (const GoLoop* loop = root->FirstChild(); loop; loop = loop->NextSibling()) {
    indices.emplace(loop, loops.size());
    loops.push_back(loop);
  }
  // Each block once, with the outermost loop it lies in.
  std::vector<std::vector<GoBasicBlock*>> blocks(loops.size());
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock()) {
    // Climbs until the parent is the root. A block in no loop, or directly under the root, is not
    // found in `indices` and is skipped.
    const GoLoop* outermost = block->Loop();
    while (outermost && outermost->Parent() && outermost->Parent() != root) outermost = outermost->Parent();
    const auto found = indices.find(outermost);
    if (found != indices.end()) blocks[found->second].push_back(block);
  }
  bool changed = false;
  // The call stands before `|| changed` so that later loops are still processed once one has
  // changed.
  for (size_t i = 0; i < loops.size(); ++i) changed = PromoteLoop(function, *loops[i], blocks[i], webs) || changed;
  return changed;
}
