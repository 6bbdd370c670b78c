// The jam moves the second iteration's statements ahead of the first's later ones. It is made
// only where nothing moved can see another value: the outer counter is the only variable both
// levels share that the loop writes; every inner store writes a local of its own, renamed in
// the second iteration and set afresh on every outer trip; the inner loop runs the same trips
// for both iterations; and no two outer statements touch what one of them writes.
#include "compiler_core/optimizer/looptransforms/GoLoopJammer.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"
#include "compiler_core/optimizer/makers/GoLoopMakers.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>
#include <set>
#include <vector>

namespace {

// The loop information is rebuilt after every change, so the copies need no load records.
class JamBookkeeping final : public GoLoopBookkeeping {
public:
  void CopyLoadRecords(const GoExprCvm*, const GoExprCvm*) override {}
};

struct JamRoot {
  GoRootCvm* root;
  std::vector<const GoIndExprCvm*> loads;
  std::vector<const GoIndExprCvm*> stores;
};

bool JamRefusesKind(int32_t kind) {
  return GoIsCallKind(kind) || kind == go_asm || kind == go_stmt_expr || kind == go_dependent_load ||
         kind == go_dependent_store || kind == go_dependent_load_paired || kind == go_paired_store ||
         kind == go_volatile_use;
}

// The accesses of a root's expression; false for what the jam may not move or copy.
bool JamCollect(GoRootCvm* root, JamRoot& record) {
  record.root = root;
  return !GoAnyNode(root->Op1(), [&](const GoExprCvm& node) {
    if (JamRefusesKind(node.Kind())) return true;
    if (node.Kind() != go_load && node.Kind() != go_store) return false;
    const GoIndExprCvm* access = node.AsIndExpr(node.Kind());
    if (!access || access->IsVolatileAccess()) return true;
    (node.Kind() == go_load ? record.loads : record.stores).push_back(access);
    return false;
  });
}

// A local whose address is never used and that no other variable overlaps.
bool JamPrivate(const GoVar* v) {
  return v && v->IsLocal() && !v->UseFlag(true) && !v->AsSub() && !v->AsIndirect() && !v->HasSubVariables() &&
         !v->HasIndirectVariables() && !v->IsIndirectMemory() && v->Type()->AsScalar();
}

// Two accesses that cannot touch one byte in common.
bool JamDisjoint(const GoIndExprCvm* a, const GoIndExprCvm* b) {
  const GoVar* x = a->Variable();
  const GoVar* y = b->Variable();
  if (!x || !y || x == y) return false;
  if (JamPrivate(x) || JamPrivate(y)) return true;
  // Distinct symbols are distinct storage, unless one of them stands for memory a pointer reaches.
  return x->Symbol() && y->Symbol() && x->Symbol() != y->Symbol() && !x->AsIndirect() && !y->AsIndirect() &&
         !x->IsIndirectMemory() && !y->IsIndirectMemory();
}

// The store `v = v + c` of a constant c > 0 to the whole of v.
bool JamCounterUpdate(const GoRootCvm* root, const GoVar* v) {
  const GoExprCvm* e = root->Op1();
  const GoIndExprCvm* store = e && e->Kind() == go_store ? e->AsIndExpr(go_store) : nullptr;
  if (!store || store->Variable() != v || !store->IsWholeVariable()) return false;
  const GoExprCvm* value = e->Op2();
  if (!value || value->Kind() != go_add || !value->Op2() || !value->Op2()->AsConst()) return false;
  const GoExprCvm* load = value->Op1();
  return load && load->Kind() == go_load && load->Op1()->Compare(e->Op1()) == 0 &&
         value->Op2()->AsConst()->Value64() > 0;
}

// The counter itself, or widened to a type that keeps its order.
bool JamCounterOperand(const GoExprCvm* e, const GoVar* v, bool* converted) {
  *converted = false;
  if (e && e->Kind() == go_convert && e->Op1() && e->Type()->AsInteger() && e->Op1()->Type()->AsInteger() &&
      e->Type()->Size() > e->Op1()->Type()->Size()) {
    e = e->Op1();
    *converted = true;
  }
  const GoIndExprCvm* load = e && e->Kind() == go_load ? e->AsIndExpr(go_load) : nullptr;
  return load && load->Variable() == v && load->IsWholeVariable();
}

class GoLoopJammer : public GoLoopUnroller {
public:
  GoLoopJammer(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info) : GoLoopUnroller(state, loop, info) {}

  bool Run();

private:
  bool CanJam();
  bool CollectLevels();
  // The outer test stays true only while the next iteration also runs: the counter, rising
  // without wrapping, below an invariant bound.
  bool OuterTestSound();
  // Where the counter's range cannot rule out a wrap of the next iteration's counter, the
  // jammed test adds the step in a type wide enough for no wrap; answers that type or null.
  PaType* WideTestType(const GoCmpCvm* compare, bool converted) const;
  GoExprCvm* WideExitTest(GoSimpleMaker& maker) const;
  bool InnerTripsShared();
  bool RenamedLocalsSound();
  bool LevelsApart() const;
  bool OuterStatementsApart() const;
  void Jam(GoRootCvm* copyHeader);

  GoLoop* inner_ = nullptr;
  GoLoopInfo* innerInfo_ = nullptr;
  GoVar* outerCounter_ = nullptr;
  GoVar* innerCounter_ = nullptr;
  GoRootCvm* outerUpdate_ = nullptr;
  GoRootCvm* innerUpdate_ = nullptr;
  GoRootCvm* innerDefinition_ = nullptr;
  int64_t step_ = 0;
  bool entered_ = false;
  PaType* wideTest_ = nullptr;
  std::vector<JamRoot> outer_;
  std::vector<JamRoot> innerRoots_;
  std::set<const GoVar*> renamed_;
};

bool GoLoopJammer::Run() {
  GoBasicBlock* header = loop_->Header();
  const GoRootCvm* label = header->Roots().First();
  if (!label || !label->AsLabel() || label->AsLabel()->LabelFlag()) return false;
  inner_ = loop_->FirstChild();
  if (!inner_ || inner_->NextSibling() || inner_->FirstChild() || !inner_->Attachment()) return false;
  innerInfo_ = inner_->Attachment();
  if (function_.Settings().Goal() != go_goal_speed) return false;
  if (info_.ExitCount() != 1 || innerInfo_->ExitCount() != 1) return false;
  if (!info_.BlockLeavesLoop(header) || info_.ExitBlock() != header) return false;
  bool topTested = false;
  // Tested at the top, the loop need not be known entered: the jammed test runs first.
  const Shape shape = RecogniseShape(&topTested);
  if ((shape != Shape::recognised && shape != Shape::unentered) || !topTested) return false;
  entered_ = shape == Shape::recognised;
  if (!CollectBlocks() || backEdges_.size() != 1 || !CanJam()) return false;

  Normalise();
  // The copy behind finishes what is left: entered where the jammed loop leaves, it tests
  // and advances as the source loop did.
  GoSimpleMaker& maker = function_.SimpleMaker();
  GoLabelCvm* copyHeader = maker.MakeLabel(0);
  GoVariableMap unchanged;
  UnrollCopier copier(header->Roots().First()->AsLabel(), blocks_, function_, exitLabels_, unchanged, info_);
  UnrollCopyArgs args;
  args.after = BackEdgeBlock();
  args.headerReplacement = copyHeader;
  args.backEdge = backEdge_;
  args.backEdgeTarget = copyHeader;
  args.maker = &maker;
  copier.CopyBlocks(args);
  Jam(copyHeader);
  state_.MarkChanged();
  return true;
}

bool GoLoopJammer::CanJam() {
  GoLoopCounter* outer = info_.TripCounter();
  GoLoopCounter* inner = innerInfo_->TripCounter();
  if (!outer || !outer->IsValid() || !inner || !inner->IsValid() || !inner->Definition()) return false;
  outerCounter_ = outer->Variable();
  innerCounter_ = inner->Variable();
  innerDefinition_ = inner->Definition();
  if (!outerCounter_ || !innerCounter_ || outerCounter_ == innerCounter_) return false;
  return CollectLevels() && OuterTestSound() && InnerTripsShared() && RenamedLocalsSound() && LevelsApart() &&
         OuterStatementsApart();
}

bool GoLoopJammer::CollectLevels() {
  GoJumpCvm* innerTest = nullptr;
  for (GoBasicBlock* block : blocks_) {
    const bool outer = block->Loop() == loop_;
    if (!outer && block->Loop() != inner_) return false;
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      const int32_t kind = root->Kind();
      if (kind == go_label || kind == go_jump || kind == go_sync) continue;
      if (kind == go_jump_if_true) {
        if (outer ? root != exitTest_ : innerTest != nullptr) return false;
        if (!outer) innerTest = root->AsJump(go_jump_if_true);
        JamRoot test;
        if (!JamCollect(root, test) || !test.stores.empty()) return false;
        continue;
      }
      // The header runs once more than the body, and the copy's header once again after it.
      if (kind != go_root_expr || block == loop_->Header()) return false;
      JamRoot record;
      if (!JamCollect(root, record)) return false;
      GoVar* counter = outer ? outerCounter_ : innerCounter_;
      GoRootCvm*& update = outer ? outerUpdate_ : innerUpdate_;
      if (JamCounterUpdate(root, counter)) {
        if (update) return false;
        update = root;
        continue;
      }
      (outer ? outer_ : innerRoots_).push_back(std::move(record));
    }
  }
  if (!outerUpdate_ || !innerUpdate_ || !innerTest || innerTest->Block() != innerInfo_->ExitBlock()) return false;
  // Statements behind the update would read the counter two steps on in the jammed loop.
  if (outerUpdate_->Block() != BackEdgeBlock()) return false;
  GoBasicBlock* latch = BackEdgeBlock();
  for (GoRootCvm* root = latch->NextRoot(outerUpdate_); root; root = latch->NextRoot(root))
    if (root->Kind() == go_root_expr) return false;
  step_ = outerUpdate_->Op1()->Op2()->Op2()->AsConst()->Value64();
  return true;
}

bool GoLoopJammer::OuterTestSound() {
  GoCmpCvm* compare = exitTest_->Expr() ? exitTest_->Expr()->AsCmp(go_any_kind) : nullptr;
  if (!compare || compare->Kind() < go_gt || compare->Kind() > go_ne) return false;
  // The test once normalised leaves when its compare holds: the loop stays while it fails.
  int32_t stay = compare->Kind();
  if (!normalise_) {
    static const int32_t negated[] = {go_le, go_ge, go_lt, go_gt, go_ne, go_eq};
    stay = negated[stay - go_gt];
  }
  bool converted = false;
  const GoExprCvm* bound = nullptr;
  if ((stay == go_lt || stay == go_le) && JamCounterOperand(compare->Op1(), outerCounter_, &converted)) {
    bound = compare->Op2();
  } else if ((stay == go_gt || stay == go_ge) && JamCounterOperand(compare->Op2(), outerCounter_, &converted)) {
    bound = compare->Op1();
  }
  if (!bound || !info_.IsInvariant(bound)) return false;
  // The jammed loop's counter reaches one step past the last it runs and then tests the
  // value one step further: both must stay within the counter's type. The range speaks only
  // of a loop known entered: a start past the bound is not in it.
  GoLoopCounter* counter = info_.TripCounter();
  SsValue step = SsValue::Zero(*counter->ValueType());
  step.AssignS64(step_);
  SsValue furthest = counter->MaxValue().Add(step).Add(step);
  if (entered_ && !(converted && counter->MinValue().IsNegative()) && furthest > counter->MaxValue() &&
      furthest <= counter->TypeMax())
    return true;
  // A constant count whose range fails keeps its narrow test, and is left alone.
  const std::unique_ptr<GoExprCvm> trips(info_.TripCount());
  if (trips && trips->AsConst()) return false;
  wideTest_ = WideTestType(compare, converted);
  return wideTest_ != nullptr;
}

PaType* GoLoopJammer::WideTestType(const GoCmpCvm* compare, bool converted) const {
  // Counter + step cannot wrap in a type of twice the counter's width: the compare's own
  // type when it widens the counter, else the next larger one. Then the jammed test holds
  // only where the source test holds for both iterations, as long as a wrapped counter
  // compares below its unwrapped value; a signed counter seen as unsigned wraps to the top.
  PaType* type = compare->Op1()->Type();
  if (!outerCounter_->Type()->AsInteger() || !type || !type->AsInteger()) return nullptr;
  if (converted) return outerCounter_->Type()->IsSigned() && !type->IsSigned() ? nullptr : type->Unqualified();
  return type->NextLargerInteger();
}

GoExprCvm* GoLoopJammer::WideExitTest(GoSimpleMaker& maker) const {
  GoCmpCvm* compare = exitTest_->Expr()->AsCmp(go_any_kind);
  bool converted = false;
  const bool counterFirst = JamCounterOperand(compare->Op1(), outerCounter_, &converted);
  const auto widened = [&](const GoExprCvm* e) {
    GoExprCvm* copy = e->Clone(maker);
    return e->Type()->Unqualified() == wideTest_ ? copy : maker.MakeUnary(copy, wideTest_, 0);
  };
  GoExprCvm* next = maker.MakeBinaryTyped(go_add, wideTest_, widened(counterFirst ? compare->Op1() : compare->Op2()),
                                          maker.MakeConst(step_, wideTest_));
  GoExprCvm* bound = widened(counterFirst ? compare->Op2() : compare->Op1());
  return maker.MakeCompare(compare->Kind(), compare->Flag(), counterFirst ? next : bound, counterFirst ? bound : next);
}

bool GoLoopJammer::InnerTripsShared() {
  // Not cloned, the inner start must be the same for both iterations.
  const GoExprCvm* start = innerDefinition_->Op1();
  if (innerDefinition_->Block() == nullptr || innerDefinition_->Block()->Loop() != loop_ || !start ||
      start->Kind() != go_store || !info_.IsInvariant(start->Op2()))
    return false;
  GoRootCvm* last = innerInfo_->ExitBlock()->LastRoot();
  GoRootCvm* before = last ? innerInfo_->ExitBlock()->PrevRoot(last) : nullptr;
  const GoExprCvm* compare = before ? before->Op1() : nullptr;
  if (!compare || !compare->AsCmp(go_any_kind)) return false;
  const GoExprCvm* a = compare->Op1();
  const GoExprCvm* b = compare->Op2();
  return (innerInfo_->IsCounterExpr(a) && info_.IsInvariant(b)) || (innerInfo_->IsCounterExpr(b) && info_.IsInvariant(a));
}

bool GoLoopJammer::RenamedLocalsSound() {
  const GoDataFlowImpl* flow = function_.DataFlow();
  if (!flow) return false;
  for (const JamRoot& record : innerRoots_) {
    for (const GoIndExprCvm* store : record.stores) {
      const GoVar* v = store->Variable();
      if (!store->IsWholeVariable() || !JamPrivate(v) || v->TestFlag() || v == innerCounter_ || v == outerCounter_)
        return false;
      // Set afresh on every outer trip, and not wanted after the nest.
      if (!info_.IsDeadAtExits(*v) || !flow->IsDeadAtEntry(*loop_->Header(), *v)) return false;
      renamed_.insert(v);
    }
  }
  return true;
}

bool GoLoopJammer::LevelsApart() const {
  // The second iteration's outer statements run before the first's inner loop.
  for (const JamRoot& outer : outer_) {
    if (outer.root == innerDefinition_) continue;
    for (const GoIndExprCvm* store : outer.stores) {
      if (renamed_.count(store->Variable())) continue;
      if (store->Variable() == innerCounter_) return false;
      for (const JamRoot& inner : innerRoots_)
        for (const GoIndExprCvm* load : inner.loads)
          if (!JamDisjoint(store, load)) return false;
    }
    for (const GoIndExprCvm* load : outer.loads)
      if (load->Variable() == innerCounter_) return false;
  }
  return true;
}

bool GoLoopJammer::OuterStatementsApart() const {
  for (const JamRoot& x : outer_) {
    if (x.root == innerDefinition_) continue;
    for (const GoIndExprCvm* store : x.stores) {
      if (renamed_.count(store->Variable())) continue;
      if (store->Variable() == outerCounter_) return false;
      for (const JamRoot& y : outer_) {
        if (&y == &x) continue;
        for (const auto* list : {&y.loads, &y.stores})
          for (const GoIndExprCvm* access : *list)
            if (!JamDisjoint(store, access)) return false;
      }
    }
  }
  return true;
}

void GoLoopJammer::Jam(GoRootCvm* copyHeader) {
  GoVariableMap renames;
  for (const GoVar* v : renamed_) {
    GoVarAddrCvm* address = function_.SimpleMaker().MakeTemporaryAddress(v->Type(), 0, 0);
    renames[v] = address->Variable();
    GoDeferDelete(address);
  }
  JamBookkeeping bookkeeping;
  std::unique_ptr<GoUnrollAndJamMaker> maker =
      GoUnrollAndJamMaker::New(&function_, &bookkeeping, outerCounter_, step_, renames);
  // The second iteration's counter is the first's plus the step: folding it into the
  // expressions around it keeps the clones from computing the step again at every use.
  GoPeephole peephole(function_);
  std::vector<GoRootCvm*> roots;
  for (GoBasicBlock* block : blocks_)
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) roots.push_back(root);
  for (GoRootCvm* root : roots) {
    if (root == exitTest_ && wideTest_) {
      GoJumpCvm* test = function_.SimpleMaker().MakeJumpOfKind(go_jump_if_true, copyHeader,
                                                                WideExitTest(function_.SimpleMaker()));
      root->ReplaceWith(test);
      GoDeferDelete(root);
      continue;
    }
    if (root == exitTest_ || root == outerUpdate_) {
      // The loop tests the next iteration's counter and advances by two steps.
      GoRootCvm* copy = root->Clone(*maker);
      root->ReplaceWith(copy);
      GoDeferDelete(root);
      if (root == exitTest_) static_cast<GoJumpCvm*>(copy)->SetTarget(copyHeader);
      continue;
    }
    if (root->Kind() != go_root_expr || root == innerUpdate_ || root == innerDefinition_) continue;
    GoRootCvm* copy = root->Clone(*maker);
    copy->InsertAfter(root);
    peephole.Simplify(copy);
  }
}

}  // namespace

bool GoUnrollAndJamLoop(GoLoop* outer, GoLoopInfo& info, GoLoopOptimizerState& state) {
  GoLoopJammer jammer(state, outer, info);
  return jammer.Run();
}
