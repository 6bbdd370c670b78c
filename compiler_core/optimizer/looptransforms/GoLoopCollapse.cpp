// The collapse keeps only the shapes it can prove: both counters local, of one signedness,
// start at 0 and step by 1 to an outer bound N that the nest leaves alone and a constant inner
// bound M; the outer level holds nothing but its test, the inner start and the outer update;
// the counters are read nowhere but in their own tests and updates and in index expressions
// `i * M + j` (or `(i << k) + j` with 2^k = M) or elements `a[i][j]` of rows of M elements of
// size z (the row at `a + i * (M * z)`, the element at its `j * z`); neither is wanted after
// the nest; and N * M * z fits the index type. The combined counter then takes every value of the index in order,
// and the nest leaves when it reaches N * M.
#include "compiler_core/optimizer/looptransforms/GoLoopCollapse.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/looptransforms/GoLoopBlocks.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// A whole-variable load of v, seen through one widening conversion (as an index reads it; the
// counters' own tests and updates read them bare).
bool CollapseLoads(const GoExprCvm* e, const GoVar* v) {
  if (e && e->Kind() == go_convert && e->Op1() && e->Type()->AsInteger() && e->Op1()->Type()->AsInteger() &&
      e->Type()->Size() >= e->Op1()->Type()->Size())
    e = e->Op1();
  const GoIndExprCvm* load = e && e->Kind() == go_load ? e->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() == v && load->IsWholeVariable();
}

// The constant of e, or -1.
int64_t CollapseConstant(const GoExprCvm* e) {
  const GoConstCvm* constant = e ? e->AsConst() : nullptr;
  return constant ? constant->Value64() : -1;
}

// The store `v = value` to the whole of v, or null.
const GoIndExprCvm* CollapseStoreTo(const GoRootCvm* root, const GoVar* v) {
  const GoExprCvm* e = root->Kind() == go_root_expr ? root->Op1() : nullptr;
  const GoIndExprCvm* store = e && e->Kind() == go_store ? e->AsIndExpr(go_store) : nullptr;
  return store && store->Variable() == v && store->IsWholeVariable() ? store : nullptr;
}

// The factor of `v * f` or `v << k` (2^k), 1 for v itself, -1 for anything else.
int64_t CollapseScale(const GoExprCvm* e, const GoVar* v) {
  if (CollapseLoads(e, v)) return 1;
  if (!e || !e->Op1() || !CollapseLoads(e->Op1(), v)) return -1;
  const int64_t factor = CollapseConstant(e->Op2());
  if (e->Kind() == go_mul) return factor > 0 ? factor : -1;
  return e->Kind() == go_shl && factor >= 0 && factor < 31 ? int64_t(1) << factor : -1;
}

// `v = v + 1`.
bool CollapseIncrement(const GoRootCvm* root, const GoVar* v) {
  const GoIndExprCvm* store = CollapseStoreTo(root, v);
  const GoExprCvm* value = store ? root->Op1()->Op2() : nullptr;
  return value && value->Kind() == go_add && CollapseLoads(value->Op1(), v) && value->Op1()->Kind() == go_load &&
         CollapseConstant(value->Op2()) == 1;
}

// `jumpt out (ge (load v) bound)`: the bound, or null.
const GoExprCvm* CollapseExitBound(const GoRootCvm* root, const GoVar* v) {
  const GoJumpCvm* jump = root->AsJump(go_jump_if_true);
  const GoExprCvm* compare = jump ? jump->Expr() : nullptr;
  if (!compare || compare->Kind() != go_ge || !compare->Op1() || compare->Op1()->Kind() != go_load) return nullptr;
  return CollapseLoads(compare->Op1(), v) ? compare->Op2() : nullptr;
}

class GoLoopCollapse {
public:
  GoLoopCollapse(GoLoopOptimizerState& state, GoLoop* outer, GoLoopInfo& info)
      : state_(state), function_(state.Function()), outer_(outer), info_(info) {}

  bool Run();

private:
  bool CheckOuter();
  bool CheckInner();
  // Collects the index expressions of one root; false for another use of a counter.
  bool CollectIndexes(GoRootCvm* root);
  bool IsIndex(const GoExprCvm* e) const;
  // `a[i][j]`: records the row offset, which drops out, and the element's counter; the row's
  // base goes on `pending`, to be checked like any other operand.
  bool TakeRowElement(GoExprCvm* e, std::vector<GoExprCvm*>& pending);
  void Rewrite();

  GoLoopOptimizerState& state_;
  GoFunction& function_;
  GoLoop* outer_;
  GoLoopInfo& info_;
  GoLoop* inner_ = nullptr;
  GoLoopInfo* innerInfo_ = nullptr;
  GoVar* i_ = nullptr;
  GoVar* j_ = nullptr;
  int64_t m_ = 0;
  GoJumpCvm* outerTest_ = nullptr;
  const GoExprCvm* outerBound_ = nullptr;
  GoRootCvm* outerUpdate_ = nullptr;
  GoRootCvm* innerStart_ = nullptr;
  GoJumpCvm* innerTest_ = nullptr;
  GoRootCvm* innerUpdate_ = nullptr;
  std::vector<GoExprCvm*> indexes_;
  std::vector<GoExprCvm*> rowOffsets_;
  // The largest element size of the a[i][j] forms (1 without one).
  int64_t elementSize_ = 1;
};

bool GoLoopCollapse::Run() {
  inner_ = outer_->FirstChild();
  if (!inner_ || inner_->NextSibling() || inner_->FirstChild() || !inner_->Attachment()) return false;
  innerInfo_ = inner_->Attachment();
  if (info_.ExitCount() != 1 || innerInfo_->ExitCount() != 1) return false;
  GoLoopCounter* outer = info_.TripCounter();
  GoLoopCounter* inner = innerInfo_->TripCounter();
  if (!outer || !outer->IsValid() || !inner || !inner->IsValid()) return false;
  i_ = outer->Variable();
  j_ = inner->Variable();
  if (!i_ || !j_ || i_ == j_) return false;
  for (const GoVar* v : {i_, j_})
    if (!v->IsLocal() || v->TestFlag() || v->UseFlag(true) || !v->Type()->AsInteger() || !info_.IsDeadAtExits(*v))
      return false;
  if (i_->Type()->IsSigned() != j_->Type()->IsSigned()) return false;
  // The outer counter starts at 0 on the way in.
  const GoRootCvm* start = outer->Definition();
  const GoIndExprCvm* store = start ? CollapseStoreTo(start, i_) : nullptr;
  if (!store || CollapseConstant(start->Op1()->Op2()) != 0 || !start->Block() || !start->Block()->Loop() ||
      GoTreeNode::IsAncestorOf(outer_, start->Block()->Loop()))
    return false;
  if (!CheckOuter() || !CheckInner() || indexes_.empty()) return false;
  // The inner loop leaves for the outer update, and the outer level has no other way back.
  if (innerTest_->Target() != outerUpdate_->Block()->Roots().First()) return false;
  // The start must be the one store of j that every row enters the inner loop with, on the way
  // from the outer test to the inner header: one in the outer update runs only between rows (the
  // first row takes j from before the nest), and the limit and start put there are never set.
  const GoBasicBlock* startBlock = innerStart_->Block();
  if (innerStart_ != inner->Definition() || startBlock == outerUpdate_->Block() ||
      !GoTreeNode::IsAncestorOf(GoDominatorNode(startBlock), GoDominatorNode(inner_->Header())))
    return false;
  // The combined count N * M, N at most the outer counter's top, must fit the index type.
  PaType* type = indexes_.front()->Type();
  for (const GoExprCvm* e : indexes_)
    if (e->Type() != type) return false;
  // Refused before the shifts below, which a 64-bit counter would overflow.
  if (type->BitWidth() > 32 || i_->Type()->BitWidth() > 32) return false;
  const int64_t top = (int64_t(1) << (i_->Type()->BitWidth() - (i_->Type()->IsSigned() ? 1 : 0))) - 1;
  const int64_t room = (int64_t(1) << (type->BitWidth() - 1)) - 1;
  if (m_ > room / elementSize_ || top > room / (m_ * elementSize_)) return false;
  Rewrite();
  state_.MarkChanged();
  return true;
}

bool GoLoopCollapse::CheckOuter() {
  for (GoBasicBlock* block : GoLoopBlocks(outer_)) {
    if (block->Loop() != outer_) continue;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (kind == go_label || kind == go_jump || kind == go_sync) continue;
      if (kind == go_jump_if_true) {
        const GoExprCvm* bound = CollapseExitBound(root, i_);
        if (outerTest_ || block != outer_->Header() || !bound || !info_.IsInvariant(bound) ||
            !info_.JumpLeavesLoop(root->AsJump(go_jump_if_true)))
          return false;
        outerTest_ = root->AsJump(go_jump_if_true);
        outerBound_ = bound;
        continue;
      }
      if (block == outer_->Header()) return false;
      if (CollapseIncrement(root, i_) && !outerUpdate_) {
        outerUpdate_ = root;
      } else if (CollapseStoreTo(root, j_) && CollapseConstant(root->Op1()->Op2()) == 0 && !innerStart_) {
        innerStart_ = root;
      } else {
        return false;
      }
    }
  }
  return outerTest_ && outerUpdate_ && innerStart_;
}

bool GoLoopCollapse::CheckInner() {
  for (GoBasicBlock* block : GoLoopBlocks(inner_)) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (kind == go_label || kind == go_jump || kind == go_sync) continue;
      if (kind == go_jump_if_true) {
        const GoExprCvm* bound = CollapseExitBound(root, j_);
        m_ = CollapseConstant(bound);
        if (innerTest_ || m_ <= 0 || block != inner_->Header() || !innerInfo_->JumpLeavesLoop(root->AsJump(go_jump_if_true)))
          return false;
        innerTest_ = root->AsJump(go_jump_if_true);
        continue;
      }
      // The inner header runs once more than the body: it holds nothing but the test.
      if (kind != go_root_expr || block == inner_->Header()) return false;
      if (CollapseIncrement(root, j_)) {
        if (innerUpdate_) return false;
        innerUpdate_ = root;
        continue;
      }
      if (!CollectIndexes(root)) return false;
    }
  }
  return innerTest_ && innerUpdate_;
}

bool GoLoopCollapse::IsIndex(const GoExprCvm* e) const {
  if (!e || e->Kind() != go_add || !e->Type()->AsInteger() || !CollapseLoads(e->Op2(), j_)) return false;
  const GoExprCvm* scaled = e->Op1();
  if (!scaled || !CollapseLoads(scaled->Op1(), i_)) return false;
  const int64_t factor = CollapseConstant(scaled->Op2());
  if (scaled->Kind() == go_mul) return factor == m_;
  return scaled->Kind() == go_shl && factor >= 0 && factor < 31 && (int64_t(1) << factor) == m_;
}

bool GoLoopCollapse::TakeRowElement(GoExprCvm* e, std::vector<GoExprCvm*>& pending) {
  if (!e || e->Kind() != go_addr_add || !e->Op1() || !e->Op2()) return false;
  const int64_t size = CollapseScale(e->Op2(), j_);
  if (size <= 0) return false;
  GoExprCvm* column = size == 1 && CollapseLoads(e->Op2(), j_) ? e->Op2() : e->Op2()->Op1();
  GoExprCvm* row = e->Op1()->Kind() == go_convert ? e->Op1()->Op1() : e->Op1();
  if (!row || row->Kind() != go_addr_add || !row->Op2()) return false;
  GoExprCvm* offset = row->Op2();
  // A row offset of i alone would be a row of one byte: only the scaled forms.
  if (offset->Kind() != go_mul && offset->Kind() != go_shl) return false;
  if (CollapseScale(offset, i_) != m_ * size || offset->Type() != column->Type()) return false;
  indexes_.push_back(column);
  rowOffsets_.push_back(offset);
  // The base may itself read a counter (`a[i][i][j]`, a call given i), which the combined
  // counter no longer steps.
  pending.push_back(row->Op1());
  if (size > elementSize_) elementSize_ = size;
  return true;
}

bool GoLoopCollapse::CollectIndexes(GoRootCvm* root) {
  std::vector<GoExprCvm*> pending{root->Op1()};
  while (!pending.empty()) {
    GoExprCvm* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    if (IsIndex(node)) {
      indexes_.push_back(node);
      continue;
    }
    if (TakeRowElement(node, pending)) continue;
    if (node->Kind() == go_load || node->Kind() == go_store) {
      const GoIndExprCvm* access = node->AsIndExpr(node->Kind());
      if (!access || access->Variable() == i_ || access->Variable() == j_) return false;
    }
    pending.push_back(node->Op2());
    pending.push_back(node->Op1());
  }
  return true;
}

void GoLoopCollapse::Rewrite() {
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* index = indexes_.front()->Type();
  PaType* type = i_->Type()->IsSigned() ? index->SignedType() : index->UnsignedType();
  GoVarAddrCvm* combined = maker.MakeTemporaryAddress(type, 0, 0);
  GoVarAddrCvm* limit = maker.MakeTemporaryAddress(type, 0, 0);
  const auto load = [&](GoVarAddrCvm* temporary) { return maker.MakeLoad(type, temporary->Clone(maker), nullptr); };
  const auto assign = [&](GoVarAddrCvm* temporary, GoExprCvm* value) -> GoRootCvm* {
    return maker.MakeRootExpr(maker.MakeStore(type, temporary->Clone(maker), value, nullptr));
  };
  const auto replace = [](GoRootCvm* old, GoRootCvm* replacement) {
    old->ReplaceWith(replacement);
    GoDeferDelete(old);
  };
  GoExprCvm* trips = maker.MakeUnary(outerBound_->Clone(maker), type, 0);
  assign(limit, maker.MakeBinaryTyped(go_mul, type, trips, maker.MakeConst(m_, type)))->InsertBefore(innerStart_);
  replace(innerStart_, assign(combined, maker.MakeConst(0, type)));
  // The inner loop's way out is now the nest's: the outer update is no longer reached.
  GoExprCvm* done = maker.MakeCompareTyped(go_eq, type, load(combined), load(limit));
  replace(innerTest_, maker.MakeJumpOfKind(go_jump_if_true, outerTest_->Target(), done));
  replace(innerUpdate_, assign(combined, maker.MakeBinaryTyped(go_add, type, load(combined), maker.MakeConst(1, type))));
  for (GoExprCvm* e : indexes_) {
    GoExprCvm* value = load(combined);
    if (type != index) value = maker.MakeUnary(value, index, 0);
    GoDeferDelete(e->ReplaceWith(value));
  }
  // Each element is the array's start plus the combined counter's element.
  for (GoExprCvm* e : rowOffsets_) GoDeferDelete(e->ReplaceWith(maker.MakeConst(0, e->Type())));
  GoDeferDelete(combined);
  GoDeferDelete(limit);
}

}  // namespace

bool GoCollapseLoops(GoLoop* outer, GoLoopInfo& info, GoLoopOptimizerState& state) {
  GoLoopCollapse collapse(state, outer, info);
  return collapse.Run();
}
