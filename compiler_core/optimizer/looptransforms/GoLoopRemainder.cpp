// Unrolling by 2 or 4 when the trip count is known only at run time. The count goes into a
// temporary where the loop is entered; a remainder loop runs count mod 2^k bodies one at a
// time, then the main loop runs 2^k bodies a round. Neither keeps the body's exit test: both
// count their temporaries down to zero.
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/inductions/GoWidenCount.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/looptransforms/GoUnrollMessages.h"
#include "compiler_core/optimizer/looptransforms/UnrollCopier.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The exponent of a power of two known to divide the count.
int32_t GoTripCountShift(const GoExprCvm* count) {
  while (count->Kind() == go_convert && count->Op1()) count = count->Op1();
  const GoConstCvm* constant = count->Op2() ? count->Op2()->AsConst() : nullptr;
  if (!constant) return 0;
  const int64_t value = constant->Value64();
  if (count->Kind() == go_shl) return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 63));
  if (count->Kind() != go_mul) return 0;
  // The low bits of a negative factor tell the same.
  const uint64_t bits = static_cast<uint64_t>(value);
  if (bits & 1) return 0;
  if ((bits & 3) == 2) return 1;
  if ((bits & 7) == 4) return 2;
  return 3;
}

}  // namespace

bool GoLoopUnroller::UnrollRuntime(const GoExprCvm* count, bool topTested, bool onlyReadingAhead) {
  if (function_.Settings().Goal() != go_goal_speed) return false;
  if (info_.ExitCount() != 1 || backEdges_.size() != 1) return false;
  // Code in the header before its test runs once more than the body, which the copies cannot.
  if (topTested && GoLeadingStatement(loop_->Header()) != exitTest_) return false;
  if (!GoIsSideEffectFree(exitTest_)) return false;
  FindPromotions(topTested);
  if ((!onlyReadingAhead || !promotions_.empty()) && UnrollCountedRounds(count, topTested)) return true;
  // A declined loop keeps no loads to read ahead: it may yet be copied whole.
  promotions_.clear();
  return false;
}

bool GoLoopUnroller::UnrollCountedRounds(const GoExprCvm* count, bool topTested) {
  GoBasicBlock* header = loop_->Header();
  GoJumpCvm* entry = EntryJump(header);
  if (!entry) return false;
  int32_t k = std::min(controller_->SecondaryFactor(), 2);
  const uint32_t requested = pragma_ ? info_.UnrollPragmaFactor() : 0;
  if (pragma_) k = requested >= 4 ? 2 : 1;
  if (info_.HasTripBound()) {
    if (info_.TripBound() <= 1) return false;
    if (info_.TripBound() <= 8) k = std::min(k, 1);
  }
  if (k == 0) return false;
  // The count holds only when the first test goes on; the body then runs it (at least once).
  // A bottom-tested loop not known to go on decides it by its entry test behind the first
  // body: like the count, the test reads only the limit and the start's operands, none of
  // which the loop writes.
  GoExprCvm* entryTest = nullptr;
  if (!info_.IsEntered() && (topTested || !(entryTest = info_.EntryTest()))) return false;
  if (pragma_ && requested != (1u << k))
    GoReportUnrollTruncated(info_.UnrollPragmaPosition(), requested, 1u << k, true);
  // The loop information's count holds at the entry jump: a start whose operands change
  // after the counter took it gives no count from them.
  UnrollWithRemainder(count->Clone(function_.SimpleMaker()), entry, k, topTested, entryTest);
  return true;
}

void GoLoopUnroller::UnrollWithRemainder(GoExprCvm* count, GoJumpCvm* entry, int32_t k, bool topTested,
                                         GoExprCvm* entryTest) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  GoCtrlFlow& flow = *function_.ControlFlow();
  GoRootCvm* headerLabel = loop_->Header()->Roots().First();
  Normalise();
  GoRootCvm* exitLabel = exitTest_->Target();
  // A power of two below 2^k that divides the count lowers k to it and lets the remainder
  // go; a count that 2^k divides keeps the remainder code, whose count is then always 0.
  // Reading ahead, the rounds are one fewer than the count, which no power of two divides.
  const bool promoting = !promotions_.empty();
  const int32_t shift = GoTripCountShift(count);
  const bool remainder = promoting || !(shift > 0 && shift < k);
  if (!remainder) k = shift;
  count = GoWidenCount(count, maker, *function_.TargetControl());
  if (GoCanonicalize* canonical = info_.Canonicalizer()) count = canonical->Expression(count);
  PaType* type = count->Type()->Unqualified();
  GoVarAddrCvm* rounds = maker.MakeTemporaryAddress(type, 0, 0);
  GoVarAddrCvm* singles = remainder ? maker.MakeTemporaryAddress(type, 0, 0) : nullptr;

  const auto load = [&](GoVarAddrCvm* temporary) { return maker.MakeLoad(type, temporary->Clone(maker), nullptr); };
  const auto assign = [&](GoVarAddrCvm* temporary, GoExprCvm* value) -> GoRootCvm* {
    return maker.MakeRootExpr(maker.MakeStore(type, temporary->Clone(maker), value, nullptr));
  };
  const auto decrement = [&](GoVarAddrCvm* temporary) {
    return assign(temporary, maker.MakeBinaryTyped(go_add, type, load(temporary), maker.MakeConst(-1, type)));
  };
  const auto jumpOnZero = [&](int32_t compare, GoVarAddrCvm* temporary, GoRootCvm* target) -> GoRootCvm* {
    GoExprCvm* test = maker.MakeCompareTyped(compare, type, load(temporary), maker.MakeConst(0, type));
    return maker.MakeJumpOfKind(go_jump_if_true, target, test);
  };
  const auto block = [&](GoBasicBlock* after, std::initializer_list<GoRootCvm*> roots) {
    GoCvmList list;
    for (GoRootCvm* root : roots) list.Splice(root);
    return flow.NewBlock(list, after);
  };

  GoLabelCvm* singleHead = remainder ? maker.MakeLabel(0) : nullptr;
  GoLabelCvm* countBlock = maker.MakeLabel(0);
  GoLabelCvm* singleEntry = maker.MakeLabel(0);
  GoLabelCvm* mainEntry = maker.MakeLabel(0);
  GoLabelCvm* counting = maker.MakeLabel(0);
  // Reading ahead, the loops leave through a last body that reads nothing ahead.
  GoLabelCvm* last = promoting ? maker.MakeLabel(0) : nullptr;
  GoRootCvm* done = promoting ? static_cast<GoRootCvm*>(last) : exitLabel;
  UnrollCopier copier(headerLabel->AsLabel(), blocks_, function_, exitLabels_, variables_, info_);
  UnrollCopyArgs args = BodyCopyArgs();

  // Read before the first run: the count may read the counter's start.
  assign(rounds, count)->InsertBefore(entry);
  PromoteLoads();
  if (promoting) {
    EmitPromotionCopies(entry);
    decrement(rounds)->InsertBefore(entry);
  }
  GoBasicBlock* cursor = entry->Block();
  GoJumpCvm* into = entry;
  if (!topTested) {
    // The body before the first test of the bottom runs once in front; the count is of the
    // runs after it.
    GoLabelCvm* first = maker.MakeLabel(0);
    GoLabelCvm* rest = maker.MakeLabel(0);
    args.after = cursor;
    args.headerReplacement = first;
    args.backEdgeTarget = entryTest ? maker.MakeLabel(0) : rest;
    cursor = copier.CopyBlocks(args);
    entry->SetTarget(first);
    if (entryTest)
      cursor = block(cursor, {args.backEdgeTarget, maker.MakeJumpOfKind(go_jump_if_true, rest, entryTest),
                              maker.MakeJump(exitLabel)});
    into = maker.MakeJump(singleEntry);
    cursor = block(cursor, {rest, into});
  }
  if (remainder) {
    const int64_t mask = (int64_t(1) << k) - 1;
    assign(singles, maker.MakeBinaryTyped(go_and, type, load(rounds), maker.MakeConst(mask, type)))->InsertBefore(into);
    jumpOnZero(go_eq, singles, countBlock)->InsertBefore(into);
  }
  into->SetTarget(singleEntry);
  cursor = block(cursor, {singleEntry, maker.MakeJump(remainder ? singleHead : countBlock)});
  cursor->SetMark(0, true);
  if (remainder) {
    GoLabelCvm* down = maker.MakeLabel(0);
    args.after = cursor;
    args.headerReplacement = singleHead;
    args.backEdgeTarget = down;
    cursor = copier.CopyBlocks(args);
    GoRootCvm* step = decrement(singles);
    cursor = block(cursor, {down, step, jumpOnZero(go_ne, singles, singleHead), maker.MakeJump(countBlock)});
    EmitPromotionCopies(step);
  }
  GoExprCvm* shifted = maker.MakeBinaryTyped(go_shr, type, load(rounds), maker.MakeConst(k, PaShiftCountType()));
  if (remainder) {
    cursor = block(cursor, {countBlock, assign(rounds, shifted), jumpOnZero(go_eq, rounds, done),
                            maker.MakeJump(mainEntry)});
  } else {
    cursor = block(cursor, {countBlock, assign(rounds, shifted), maker.MakeJump(mainEntry)});
  }
  cursor = block(cursor, {mainEntry, maker.MakeJump(headerLabel)});
  cursor->SetMark(0, true);
  if (promoting) {
    args.after = cursor;
    args.headerReplacement = last;
    args.backEdgeTarget = exitLabel;
    copier.CopyBlocks(args);
    // Each body of the main loop reads its successor's values.
    EmitPromotionCopies(backEdge_);
  }

  // The main loop: the body and 2^k - 1 copies behind it, then the round's count.
  GoLabelCvm* firstCopy = maker.MakeLabel(0);
  GoRootCvm* current = firstCopy;
  GoBasicBlock* after = BackEdgeBlock();
  const int32_t copies = (1 << k) - 1;
  for (int32_t j = 1; j <= copies; ++j) {
    GoRootCvm* next = j == copies ? static_cast<GoRootCvm*>(counting) : maker.MakeLabel(0);
    args.after = after;
    args.headerReplacement = current;
    args.backEdgeTarget = next;
    after = copier.CopyBlocks(args);
    current = next;
  }
  block(after, {counting, decrement(rounds), jumpOnZero(go_ne, rounds, headerLabel), maker.MakeJump(done)});
  backEdge_->SetTarget(firstCopy);
  exitTest_->Unlink();
  GoDeferDelete(exitTest_);
  GoDeferDelete(rounds);
  if (singles) GoDeferDelete(singles);
  for (const Promotion& promotion : promotions_) {
    GoDeferDelete(promotion.load);
    if (promotion.step) GoDeferDelete(promotion.step);
    GoDeferDelete(promotion.temporary);
  }
  promotions_.clear();

  GoLoopOptimizerData& data = state_.Data();
  data.remainderLoops.insert(headerLabel->CreationNumber());
  if (singleHead) data.remainderLoops.insert(singleHead->CreationNumber());
  state_.MarkChanged();
  info_.DisableUnrollPragma();
}
