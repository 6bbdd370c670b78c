/*
 * Clones a loop's blocks root by root and links each new block behind the previous one. CopyBlocks
 * first renumbers the inline calls, then, if asked, enters fresh temporaries into the shared
 * variable map, and only then clones, because the copying maker works from both maps. The header
 * label, the skipped root and the back edge are handled apart; every other root is cloned through
 * the maker.
 */
#include "compiler_core/optimizer/looptransforms/UnrollCopier.h"

#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/blocktrees/GoMergeTable.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/makers/GoInlineNumbers.h"
#include "compiler_core/optimizer/makers/GoLabelMapper.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <utility>

namespace {

bool CopierKeepsKind(int32_t kind) {
  switch (kind) {
  case go_label:
  case go_jump:
  case go_jump_if_true:
  case go_call_with_exit:
  case go_switch:
  case go_root_expr:
  case go_sync:
    return true;
  default:
    return false;
  }
}

// Roots gathered for one new block, as a ring headed by the first.
class CopiedChain {
public:
  void Append(GoRootCvm* root) {
    if (!root) return;
    // In a ring the head's Prev is the last root, so this appends at the end.
    if (head_) root->LinkAfter(head_->Prev());
    else head_ = root;
  }
  GoRootCvm* Take() { return std::exchange(head_, nullptr); }

private:
  GoRootCvm* head_ = nullptr;
};

}  // namespace

UnrollCopier::UnrollCopier(GoLabelCvm* headerLabel, const std::vector<GoBasicBlock*>& blocks, GoFunction& function,
                           const std::vector<GoRootCvm*>& exitLabels, GoVariableMap& variableMap, GoLoopInfo& info)
    : headerLabel_(headerLabel), blocks_(blocks), function_(function), exitLabels_(exitLabels),
      variableMap_(variableMap), info_(info) {}

void UnrollCopier::ReplacePerIterationVariables(GoMakerBase& maker) {
  GoDataFlowImpl* flow = function_.DataFlow();
  GoBasicBlock* header = headerLabel_->Block();
  if (!flow || !header) return;
  // Written in the loop and dead at its head: each round's value is its own.
  for (uint32_t number : flow->MergeTable().DeadAt(header->Number())) {
    GoVar* variable = function_.VarTab().At(static_cast<int32_t>(number));
    // The map is shared by the copies of one unrolling, so a variable replaced for an earlier copy
    // keeps that temporary.
    if (!variable || variableMap_.count(variable)) continue;
    PaType* type = variable->Type();
    // A variable still read after the loop must keep its own storage, or the code behind the exits
    // would miss the value written by a copy; a volatile one must be accessed itself.
    if (!info_.IsDeadAtExits(*variable) || variable->TestFlag() || !type->AsScalar() || type->IsVolatile())
      continue;
    GoVarAddrCvm* address = maker.MakeTemporaryAddress(type, 0, 0);
    variableMap_[variable] = address->Variable();
    // Only the variable behind the address is wanted; the address node was just the means of
    // making it.
    GoDeferDelete(address);
  }
}

GoBasicBlock* UnrollCopier::CopyBlocks(const UnrollCopyArgs& args) {
  std::vector<GoBasicBlock*> blocks;
  if (args.extraBlocks) blocks = *args.extraBlocks;
  blocks.insert(blocks.end(), blocks_.begin(), blocks_.end());
  GoInlineNumbers numbers = GoRenumberInlineCalls(function_, blocks);
  numberMap_ = std::move(numbers.numberMap);
  if (args.renameVariables && args.maker) ReplacePerIterationVariables(*args.maker);

  // The exits keep their labels; a jump to the header inside the body is one to the copy's head.
  GoLabelPairs preset;
  for (GoRootCvm* exit : exitLabels_) preset.emplace_back(exit, exit);
  preset.emplace_back(headerLabel_, args.headerReplacement);
  auto maker = std::make_unique<GoBlockCopyMaker>(&function_, numberMap_, preset, &variableMap_);
  GoInlineContextFollower follower(*maker, numbers.startContext);

  GoBasicBlock* last = args.after;
  bool stopped = false;
  for (GoBasicBlock* block : blocks) {
    if (stopped) break;
    CopiedChain chain;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (!CopierKeepsKind(kind)) GoInternalError("UnrollCopier::CopyBlocks", "Illegal CVM");
      if (kind == go_sync && args.stopAtSkip) continue;
      if (root == headerLabel_) {
        // Append ignores null, so without a replacement the header label simply disappears from
        // the copy.
        chain.Append(args.headerReplacement);
        continue;
      }
      // Comes before the back-edge tests, so a root that is both the skipped one and the back edge
      // is treated as skipped.
      if (root == args.skip) {
        if (args.stopAtSkip) {
          chain.Append(maker->MakeJump(args.backEdgeTarget));
          // Ends the outer loop as well: blocks behind the one with the skipped root are not
          // copied.
          stopped = true;
          break;
        }
        continue;
      }
      // The back edge is rebuilt, not cloned: a clone would follow the preset label pair to this
      // copy's own head instead of backEdgeTarget.
      if (root == args.backEdge && kind == go_jump) {
        chain.Append(maker->MakeJump(args.backEdgeTarget));
        continue;
      }
      if (root == args.backEdge && kind == go_jump_if_true) {
        GoExprCvm* condition = static_cast<const GoJumpCvm*>(root)->Expr()->Clone(*maker);
        chain.Append(maker->MakeJumpOfKind(go_jump_if_true, args.backEdgeTarget, condition));
        continue;
      }
      GoRootCvm* copy = root->Clone(*maker);
      follower.Copied(root, copy);
      chain.Append(copy);
    }
    last = function_.Blocks().NewBlock(chain.Take(), last);
    // Either mark on the source block becomes mark 0 on the copy; mark 1 itself is not set here.
    if (block->HasMark(0) || block->HasMark(1)) last->SetMark(0, true);
    if (args.newBlocks) args.newBlocks->push_back(last);
  }
  return last;
}
