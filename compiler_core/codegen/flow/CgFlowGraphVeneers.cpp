// Veneers: exception code never jumps into normal code directly. Each normal-code target of
// exception code gets one veneer block of exception code (a label and a goto to the target),
// placed where it splits no fall-through, and the exception code's jumps and switches are
// rebuilt to go through it.
#include "compiler_core/codegen/flow/CgFlowGraph.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <map>

namespace {

using VeneerMap = std::map<const CgLabelCvm*, CgLabelCvm*>;

bool IsConditionalJump(const CgRootCvm* root) {
  return root && (root->Kind() == 7 || root->Kind() == 8 || root->Kind() == 93);
}

CgLabelCvm* Mapped(const VeneerMap& veneers, CgLabelCvm* label) {
  auto found = veneers.find(label);
  return found == veneers.end() ? label : found->second;
}

// The block after which the veneers of `block` go: the first from it on that does not fall
// through into the block after it.
CgBasicBlock* InsertionBlock(CgBasicBlock* block, const VeneerMap& veneers) {
  for (CgBasicBlock* after = block;; after = after->Next()) {
    CgBasicBlock* next = after->Next();
    if (!next) return after;
    const CgRootCvm* last = after->LastRoot();
    if (!last || next->IsEmpty()) continue;
    const int32_t kind = last->Kind();
    if (kind == 9 || kind == 11 || kind == 94 || kind == 95) return after;
    if (kind != 6) continue;
    CgRootCvm* before = last->PreviousRoot();
    CgLabelCvm* nextLabel = next->FirstLabel();
    if (!IsConditionalJump(before)) {
      if (!nextLabel || !veneers.count(nextLabel)) return after;
      continue;
    }
    CgRootCvm* goTo = const_cast<CgRootCvm*>(last);
    if (!nextLabel || (nextLabel != before->AsJump()->Target() && nextLabel != goTo->AsJump()->Target()))
      return after;
  }
}

void ReplaceRoot(CgBasicBlock& block, CgRootCvm* old, CgRootCvm* replacement) {
  replacement->SetDebug(old->ReleaseDebug());
  block.Replace(old, replacement);
  delete old;
}

void RetargetJump(CgBasicBlock& block, CgRootCvm* root, const VeneerMap& veneers, CgCvmMaker& maker) {
  CgJumpCvm* jump = root->AsJump();
  CgLabelCvm* target = Mapped(veneers, jump->Target());
  if (target == jump->Target()) return;
  CgCvm* condition = jump->RawOp1() ? jump->RawOp1()->Detach() : nullptr;
  ReplaceRoot(block, root, maker.MakeJump(root->Kind(), target, condition));
}

void RebuildSwitch(CgBasicBlock& block, CgVSwitchCvm* old, const VeneerMap& veneers, CgCvmMaker& maker) {
  const CgSwitchTable& table = old->Table();
  auto* rebuilt = new CgSwitchTable;
  rebuilt->SetDefault(Mapped(veneers, table.DefaultLabel()));
  for (uint64_t i = 0; i < table.Size(); ++i) rebuilt->AddCase(Mapped(veneers, table.CaseLabel(i)), table.CaseValue(i));
  CgCvm* selector = old->RawOp1() ? old->RawOp1()->Detach() : nullptr;
  ReplaceRoot(block, old, maker.MakeVSwitch(old->Type(), selector, rebuilt));
}

void RebuildExceptionSwitch(CgBasicBlock& block, CgExceptionSwitchCvm* old, const VeneerMap& veneers,
                            CgCvmMaker& maker) {
  const CgExceptionSwitchTable& table = old->Table();
  CgLabelCvm* elseLabel = nullptr;
  bool elseKind = false;
  std::vector<uint64_t> entries;
  for (uint64_t i = 0; i < table.EntryCount(); ++i) {
    uint8_t kind = 0;
    uint32_t word = 0;
    table.EntryKind(i, kind, word);
    if (kind == 2 || kind == 3) {
      elseLabel = table.EntryLabelNode(i);
      elseKind = kind == 3;
    } else {
      entries.push_back(i);
    }
  }
  // The else label is mapped too: a veneer was made for it when it leads into normal code.
  auto* rebuilt = new CgExceptionSwitchTable(elseLabel ? Mapped(veneers, elseLabel) : nullptr, table.CreationFlag(),
                                             elseKind ? 1 : 0);
  for (uint64_t i : entries) {
    uint8_t kind = 0;
    uint32_t word = 0;
    table.EntryKind(i, kind, word);
    rebuilt->AddEntry(Mapped(veneers, table.EntryLabelNode(i)), word, kind != 0, table.EntryCatchType(i));
  }
  ReplaceRoot(block, old, maker.MakeExceptionSwitch(rebuilt));
}

void Retarget(CgBasicBlock& block, const VeneerMap& veneers, CgCvmMaker& maker) {
  CgRootCvm* last = block.LastRoot();
  switch (last->Kind()) {
    case 6: {
      CgRootCvm* before = last->PreviousRoot();
      RetargetJump(block, last, veneers, maker);
      while (IsConditionalJump(before)) {
        CgRootCvm* earlier = before->PreviousRoot();
        RetargetJump(block, before, veneers, maker);
        before = earlier;
      }
      return;
    }
    case 9:
      RebuildSwitch(block, last->AsVSwitch(), veneers, maker);
      return;
    case 94:
      RebuildExceptionSwitch(block, static_cast<CgExceptionSwitchCvm*>(last), veneers, maker);
      return;
    case 11:
    case 95:
      return;
    default:
      BeInternalError("CgFlowGraph::IntroduceVeneers", "Unexpected end of block");
  }
}

}  // namespace

void CgFlowGraph::IntroduceVeneers(CgCvmMaker& maker) {
  VeneerMap veneers;
  bool made = false;
  for (CgBasicBlock* block : ListOrder()) {
    if (!block->IsExceptionCode()) continue;
    bool retarget = false;
    for (CgBasicBlock* successor : block->Successors()) {
      if (successor->IsExceptionCode()) continue;
      CgLabelCvm* target = successor->FirstLabel();
      if (!target) FatalGeneralError("Label expected at beginning of block");
      retarget = true;
      if (veneers.count(target)) continue;
      CgBasicBlock* veneer = InsertBlockAfter(InsertionBlock(block, veneers));
      veneer->SetExceptionCode(true);
      CgLabelCvm* label = MakeLabel(maker, 1);
      veneer->Append(label);
      AppendGoto(veneer, maker, target);
      veneers.emplace(target, label);
      made = true;
    }
    if (retarget) Retarget(*block, veneers, maker);
  }
  if (made) OrderBlocks();
}
