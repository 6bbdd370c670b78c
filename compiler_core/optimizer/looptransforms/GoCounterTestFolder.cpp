#include "compiler_core/optimizer/looptransforms/GoCounterTestFolder.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/optimizer/looptransforms/GoLoopBlocks.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLinearForm.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <optional>

namespace {

// The conditional jump directly before the block's closing jump, when its condition is a compare.
GoJumpCvm* FolderClosingTest(GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  if (!last || last->Kind() != go_jump) return nullptr;
  GoRootCvm* before = block->PrevRoot(last);
  GoJumpCvm* test = before ? before->AsJump(go_jump_if_true) : nullptr;
  return test && test->Expr() && test->Expr()->AsCmp(go_any_kind) ? test : nullptr;
}

// The value of an integer of at most 32 bits, exactly; nothing for wider types.
std::optional<int64_t> FolderExact(const SsValue& value, PaType* type) {
  const uint64_t size = type->Size();
  if (size == 0 || size > 4) return std::nullopt;
  const unsigned bits = static_cast<unsigned>(size * 8);
  const uint64_t raw = value.ToValue(0) & (bits == 32 ? 0xFFFFFFFFull : ((1ull << bits) - 1));
  if (type->IsSigned() && (raw >> (bits - 1)) != 0) return static_cast<int64_t>(raw) - (int64_t(1) << bits);
  return static_cast<int64_t>(raw);
}

bool FolderInRange(int64_t value, PaType* type) {
  SsValue minimum = SsValue::Zero(*type->SsType());
  SsValue maximum = minimum;
  minimum.SetMin();
  maximum.SetMax();
  const std::optional<int64_t> low = FolderExact(minimum, type);
  const std::optional<int64_t> high = FolderExact(maximum, type);
  return low && high && *low <= value && value <= *high;
}

// The constant a store in the counter's definition puts into it.
const GoConstCvm* FolderStartValue(const GoLoopCounter* counter) {
  const GoRootCvm* definition = counter ? counter->Definition() : nullptr;
  const GoRootExprCvm* root = definition ? definition->AsRootExpr(go_root_expr) : nullptr;
  const GoExprCvm* store = root ? root->Expr() : nullptr;
  if (!store || store->Kind() != go_store || !store->Op2()) return nullptr;
  return store->Op2()->StripNoOps()->AsConst();
}
}  // namespace

bool GoCounterTestFolder::CollectBlocks(std::deque<GoBasicBlock*>& blocks) {
  for (GoBasicBlock* block : GoLoopBlocks(loop_)) blocks.push_back(block);
  exitBlock_ = nullptr;
  for (GoBasicBlock* block : blocks) {
    if (!info_.BlockLeavesLoop(block)) continue;
    GoJumpCvm* test = FolderClosingTest(block);
    if (!test) return false;
    const GoExprCvm* compare = test->Expr();
    GoLinearForm first;
    GoLinearForm second;
    const GoExprCvm* a = compare->Op1()->StripNoOps();
    const GoExprCvm* b = compare->Op2()->StripNoOps();
    const bool counterTest = (info_.CounterFormInRange(a, first) && info_.IsInvariant(b)) ||
                             (info_.CounterFormInRange(b, second) && info_.IsInvariant(a));
    if (!counterTest) continue;
    if (exitBlock_) return false;
    exitBlock_ = block;
  }
  return exitBlock_ != nullptr;
}

void GoCounterTestFolder::FoldCompare(GoExprCvm* e, uint64_t trips) {
  const int32_t kind = e->Kind();
  if (kind != go_lt && kind != go_ge && kind != go_eq && kind != go_ne) return;
  PaType* type = e->Op1() ? e->Op1()->Type() : nullptr;
  if (!type || !type->AsInteger() || !e->Op2()) return;
  const GoConstCvm* bound = e->Op2()->AsConst();
  GoLinearForm form;
  if (!bound || !info_.CounterFormInRange(e->Op1(), form) || !form.IsLinear()) return;
  GoBasicBlock* block = e->RootOf()->Block();
  if (!block || block == exitBlock_) return;
  const GoConstCvm* start = FolderStartValue(form.Counter());
  if (!start || !form.Counter()->HasStep()) return;

  // Counted exactly: the counter from its start by its step (a step past half its type's range
  // counts down), the form over it in the compare's type; a range that leaves either type is
  // left alone, so nothing here relies on wrapping.
  const GoLoopCounter& counter = *form.Counter();
  PaType* counterType = counter.Type();
  if (!counterType || !counterType->AsInteger()) return;
  const std::optional<int64_t> c0 = FolderExact(SsValue::Convert(start->ValueStorage(), *counterType->SsType()), counterType);
  PaType* signedCounter = counterType->SignedType();
  const std::optional<int64_t> s = FolderExact(SsValue::Convert(counter.Step(), *signedCounter->SsType()), signedCounter);
  const SsAbstractType& arithmetic = *type->SsType();
  const std::optional<int64_t> f =
      form.HasFactor() ? FolderExact(SsValue::Convert(*form.Factor(), arithmetic), type) : std::optional<int64_t>(1);
  const std::optional<int64_t> o = form.NonZeroOffset()
                                       ? FolderExact(SsValue::Convert(*form.NonZeroOffset(), arithmetic), type)
                                       : std::optional<int64_t>(0);
  const std::optional<int64_t> g = FolderExact(SsValue::Convert(bound->ValueStorage(), arithmetic), type);
  if (!c0 || !s || !f || !o || !g || *s == 0 || *f == 0 || trips == 0 || trips > (uint64_t(1) << 31)) return;
  const bool afterExitTest = GoTreeNode::IsAncestorOf(GoDominatorNode(exitBlock_), GoDominatorNode(block));
  const int64_t evaluations = static_cast<int64_t>(afterExitTest ? trips - 1 : trips);
  const int64_t cLast = *c0 + evaluations * *s;
  if (!FolderInRange(cLast, counterType)) return;
  const int64_t b = *f * *c0 + *o;
  const int64_t last = *f * cLast + *o;
  const int64_t step = *f * *s;
  if (!FolderInRange(b, type) || !FolderInRange(last, type)) return;
  const int64_t lo = std::min(b, last);
  const int64_t hi = std::max(b, last);

  std::optional<bool> outcome;
  switch (kind) {
  case go_lt:
    if (hi < *g) outcome = true;
    else if (lo >= *g) outcome = false;
    break;
  case go_ge:
    if (lo >= *g) outcome = true;
    else if (hi < *g) outcome = false;
    break;
  default: {
    const bool neverEqual = (*g - b) % step != 0 || *g < lo || *g > hi;
    if (neverEqual) outcome = kind == go_ne;
    break;
  }
  }
  if (!outcome) return;
  GoConstCvm* constant = maker_.MakeConst(*outcome ? 1 : 0, e->Type());
  GoDeferDelete(e->ReplaceWith(constant));
  state_.MarkChanged();
}

bool GoFoldCounterTests(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker) {
  std::unique_ptr<GoExprCvm> count(info.TripCount());
  const GoConstCvm* constant = count ? count->AsConst() : nullptr;
  if (!constant || !info.IsEntered()) return false;
  const uint64_t trips = static_cast<uint64_t>(constant->Value64());
  GoCounterTestFolder folder(state, loop, info, maker);
  std::deque<GoBasicBlock*> blocks;
  if (!folder.CollectBlocks(blocks)) return false;
  bool changed = false;
  for (GoBasicBlock* block : blocks) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      GoJumpCvm* jump = root->AsJump(go_jump_if_true);
      if (!jump || !jump->Expr()) continue;
      const int before = GoDeferredCount();
      folder.FoldCompare(jump->Expr(), trips);
      changed |= GoDeferredCount() != before;
    }
  }
  return changed;
}
