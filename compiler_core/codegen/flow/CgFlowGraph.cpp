// Blocks, the exit, regions of normal and exception code, building the final block list, and
// the uses of a variable by block.
#include "compiler_core/codegen/flow/CgFlowGraph.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/flow/CgBlockOrder.h"

CgFlowGraph::~CgFlowGraph() {
  ClearLoopData();
  blocks_.clear();
  for (CgLabelCvm* label : labels_) delete label;
}

CgBasicBlock* CgFlowGraph::AppendBlock(bool link) {
  blocks_.push_back(std::make_unique<CgBasicBlock>(uint32_t(blocks_.size())));
  CgBasicBlock* block = blocks_.back().get();
  if (!link) return block;
  if (last_)
    last_->SetNext(block);
  else
    start_ = block;
  last_ = block;
  return block;
}

CgBasicBlock* CgFlowGraph::InsertBlockAfter(CgBasicBlock* after) {
  CgBasicBlock* block = AppendBlock(false);
  block->SetNext(after->Next());
  after->SetNext(block);
  if (last_ == after) last_ = block;
  return block;
}

void CgFlowGraph::AdoptLabel(CgLabelCvm* label) { labels_.insert(label); }

CgLabelCvm* CgFlowGraph::MakeLabel(CgCvmMaker& maker, int32_t kind) {
  CgLabelCvm* label = maker.MakeLabel(kind);
  label->SetDebug(new CgRootDebug);
  AdoptLabel(label);
  return label;
}

void CgFlowGraph::AppendGoto(CgBasicBlock* block, CgCvmMaker& maker, CgLabelCvm* label) {
  CgRootCvm* jump = maker.MakeGoto(label);
  jump->SetDebug(new CgRootDebug);
  block->Append(jump);
}

void CgFlowGraph::DeleteLabel(CgLabelCvm* label) {
  if (CgBasicBlock* block = label->Block()) block->Remove(label);
  labels_.erase(label);
  delete label;
}

std::vector<CgBasicBlock*> CgFlowGraph::ListOrder() const {
  std::vector<CgBasicBlock*> order;
  for (CgBasicBlock* block = start_; block; block = block->Next()) order.push_back(block);
  return order;
}

void CgFlowGraph::FindExit() {
  CgBasicBlock* returning = nullptr;
  int count = 0;
  for (CgBasicBlock* block = start_; block; block = block->Next()) {
    const CgRootCvm* last = block->LastRoot();
    if (!last || (last->Kind() != 11 && last->Kind() != 95)) continue;
    returning = block;
    ++count;
  }
  exit_ = count == 1 && returning != start_ ? returning : AppendBlock(true);
  for (CgBasicBlock* block = start_; block; block = block->Next()) {
    CgRootCvm* last = block->LastRoot();
    CgLabelCvm* label = block->FirstLabel();
    if (last && label && (last->Kind() == 94 || last->Kind() == 95) && label->NextRoot() == last)
      label->SetLabelFlag();
  }
  RecomputeLoopData();
  MarkNormalCode();
}

void CgFlowGraph::MarkNormalCode() {
  for (const auto& block : blocks_) block->SetExceptionCode(true);
  if (!start_) return;
  start_->SetExceptionCode(false);
  std::vector<CgBasicBlock*> pending{start_};
  while (!pending.empty()) {
    CgBasicBlock* block = pending.back();
    pending.pop_back();
    for (CgBasicBlock* successor : block->Successors()) {
      if (!successor->IsExceptionCode()) continue;
      CgLabelCvm* label = successor->FirstLabel();
      if (!label) BeInternalError("`anonymous-namespace'::VisitNormalCode", "Block does not start with a label");
      if (label->OwnLocation().LabelKind() == 1) continue;
      successor->SetExceptionCode(false);
      pending.push_back(successor);
    }
  }
}

void CgFlowGraph::Build(CgCvmMaker& maker, bool loopLayout, bool moveExceptionCode, bool switchSafe) {
  CgBlockOrder order(*this);
  if (loopLayout) order.LayoutLoops(switchSafe);
  if (moveExceptionCode) order.MoveExceptionCodeToEnd();
  last_ = order.Apply();
  IntroduceVeneers(maker);
  KeepFallThroughs(maker);
  MarkModeChangingJumps();
  RemoveUnusedLabels();
}

namespace {

bool OtherRegion(const CgBasicBlock& block, const CgJumpCvm& jump) {
  const CgBasicBlock* target = jump.Target()->Block();
  return target && target->IsExceptionCode() != block.IsExceptionCode();
}

}  // namespace

namespace {

// The block's way on is its fall-through block unless its last root transfers control itself.
bool UsesFallThrough(const CgBasicBlock& block) {
  const CgRootCvm* last = block.LastRoot();
  if (!last) return true;
  switch (last->Kind()) {
    case 6:
    case 9:
    case 11:
    case 94:
    case 95:
      return false;
    default:
      return true;
  }
}

}  // namespace

void CgFlowGraph::KeepFallThroughs(CgCvmMaker& maker) {
  for (CgBasicBlock* block = start_; block; block = block->Next()) {
    CgBasicBlock* target = block->FallThrough();
    if (!target || target == block->Next() || !UsesFallThrough(*block)) continue;
    CgLabelCvm* label = target->FirstLabel();
    if (!label) {
      label = MakeLabel(maker, 0);
      if (target->FirstRoot())
        target->InsertBefore(target->FirstRoot(), label);
      else
        target->Append(label);
    }
    AppendGoto(block, maker, label);
  }
}

void CgFlowGraph::MarkModeChangingJumps() {
  for (CgBasicBlock* block = start_; block; block = block->Next()) {
    CgRootCvm* last = block->LastRoot();
    if (!last) continue;
    CgRootCvm* before = last->PreviousRoot();
    if (before && (before->Kind() == 7 || before->Kind() == 8 || before->Kind() == 93) &&
        OtherRegion(*block, *before->AsJump()))
      before->AsJump()->SetModeChanging();
    if (last->Kind() == 6 && OtherRegion(*block, *last->AsJump())) last->AsJump()->SetModeChanging();
  }
}

void CgFlowGraph::RemoveUnusedLabels() {
  for (CgBasicBlock* block = start_; block; block = block->Next()) {
    CgLabelCvm* label = block->FirstLabel();
    if (label && !label->FirstUser()) DeleteLabel(label);
  }
}

CgFlowGraph::Uses CgFlowGraph::CollectUses(const CgVariableLocation& location, const CgCvm* ignore) const {
  Uses uses;
  bool first = true;
  for (CgCvm* use : location.Users()) {
    if (use == ignore) continue;
    CgRootCvm* root = use->RawRoot();
    CgBasicBlock* block = root ? root->Block() : nullptr;
    if (!block) continue;
    if (first) {
      uses.commonBlock = block;
      uses.singleUse = use;
      first = false;
    } else {
      CgBasicBlock::Tree* common =
          CgBasicBlock::Tree::CommonAncestor(uses.commonBlock->DominatorNode(), block->DominatorNode());
      // A use the start block does not reach meets the others nowhere but at the start.
      uses.commonBlock = common ? common->TheBlock() : start_;
      uses.singleUse = nullptr;
    }
    if (block == uses.commonBlock) uses.inCommonBlock.emplace_back(root, block);
  }
  std::erase_if(uses.inCommonBlock, [&](const auto& entry) { return entry.second != uses.commonBlock; });
  return uses;
}
