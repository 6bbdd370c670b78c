// The loop information: building it from the loop's exits and exit test, and the queries
// the loop passes make.
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalize.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoCounterTable.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTypeCompare.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

GoBasicBlock* TargetBlock(const GoJumpCvm* jump) {
  GoRootCvm* target = jump ? jump->Target() : nullptr;
  return target ? target->Block() : nullptr;
}

const GoPragmaUnroll* UnrollPragmaOf(const GoLoop* loop) {
  const GoRootCvm* first = loop ? loop->Header()->Roots().First() : nullptr;
  const GoLabelCvm* label = first ? first->AsLabel() : nullptr;
  return label ? dynamic_cast<const GoPragmaUnroll*>(label->Pragma()) : nullptr;
}

}  // namespace

GoLoopInfoImpl::GoLoopInfoImpl(GoLoopAnalysis* analysis, GoLoopInfo* outer, GoFunction& function,
                               GoLoopOptimizerState* state)
    : analysis_(analysis),
      outer_(outer ? &dynamic_cast<GoLoopInfoImpl&>(*outer) : nullptr),
      function_(function),
      canonicalizer_(std::make_unique<GoCanonicalize>(function)),
      dataFlow_(function.DataFlow()),
      optimizerState_(state) {}

GoLoopInfoImpl::~GoLoopInfoImpl() {
  GoDeferDelete(tripCount_);
  GoDeferDelete(entryTest_);
  GoDeferDelete(replacementExpr_);
  GoDeferDelete(replacementValue_);
  for (const auto& [entry, object] : objectMemo_) GoDeferDelete(entry.second);
}

GoMakerBase& GoLoopInfoImpl::Maker() const { return function_.SimpleMaker(); }

bool GoLoopInfoImpl::Inside(const GoLoop* loop, const GoBasicBlock* block) const {
  if (!loop || !block || !block->Loop()) return false;
  return analysis_ ? analysis_->Encloses(loop, block->Loop()) : GoTreeNode::IsAncestorOf(loop, block->Loop());
}

void GoLoopInfoImpl::Build(GoLoop* loop) {
  loop_ = loop;
  exitCount_ = 0;
  flaggedExitCount_ = 0;
  std::vector<GoBasicBlock*> exiting;
  CollectExits(loop, exiting);
  if (exitCount_ == 0) return;
  if (exitCount_ == 1) {
    GoBasicBlock* block = exiting.front();
    if (!DominatesAllLatches(block)) return;
    exitBlock_ = block;
    const GoRootCvm* last = block->LastRoot();
    if (last && last->Kind() == go_jump) last = block->PrevRoot(last);
    const GoJumpCvm* jump = last ? last->AsJump(go_jump_if_true) : nullptr;
    if (!jump) return;
    GoExitTest test;
    test.loop = loop;
    test.jump = jump;
    if (AnalyseExitTest(test, JumpLeavesLoop(jump))) {
      FindTripCount(test, true);
      // A guard in front of the loop (one the preparing step made) decides what the ranges
      // could not; a constant count already knows.
      if (!entered_ && tripCount_ && !tripCount_->AsConst() && IsFirstStatement(jump))
        entered_ = FindEntryGuard(block, jump);
    } else if (IsFirstStatement(jump)) {
      entered_ = FindEntryGuard(block, jump);
    }
    return;
  }
  GoBasicBlock* header = loop->Header();
  auto found = std::find(exiting.begin(), exiting.end(), header);
  if (found == exiting.end() || !HasSingleLatch()) return;
  exitBlock_ = header;
  if (const GoJumpCvm* jump = ClosingTest(header)) {
    GoExitTest test;
    test.loop = loop;
    test.jump = jump;
    if (AnalyseExitTest(test, JumpLeavesLoop(jump))) {
      FindTripCount(test, true);
      return;
    }
  }
  exiting.erase(found);
  if (exiting.size() != 1) return;
  const GoJumpCvm* jump = ClosingTest(exiting.front());
  if (!jump) return;
  GoExitTest test;
  test.loop = loop;
  test.jump = jump;
  if (AnalyseExitTest(test, JumpLeavesLoop(jump))) {
    exitBlock_ = exiting.front();
    FindTripCount(test, false);
  }
}

const GoJumpCvm* GoLoopInfoImpl::ClosingTest(const GoBasicBlock* block) {
  const GoRootCvm* last = block->LastRoot();
  if (!last || last->Kind() != go_jump) return nullptr;
  const GoRootCvm* before = block->PrevRoot(last);
  return before ? before->AsJump(go_jump_if_true) : nullptr;
}

void GoLoopInfoImpl::CollectExits(GoLoop* loop, std::vector<GoBasicBlock*>& exiting) {
  if (!analysis_) return;
  for (const auto& [block, successor] : analysis_->ExitArcs(loop)) {
    const GoRootCvm* first = successor->Roots().First();
    const bool flagged = first && first->AsLabel() && (first->AsLabel()->LabelFlag() & 1);
    SmallBitSet dead;
    if (dataFlow_) dataFlow_->DeadAtEntrySet(dead, *successor);
    SmallBitSet& into = flagged ? deadAtFlaggedExits_ : deadAtExits_;
    bool& have = flagged ? haveDeadAtFlaggedExits_ : haveDeadAtExits_;
    if (have) {
      into.IntersectWith(dead);
    } else {
      into = dead;
      have = true;
    }
    if (flagged) {
      ++flaggedExitCount_;
    } else {
      ++exitCount_;
      exiting.push_back(block);
    }
  }
}

bool GoLoopInfoImpl::DominatesAllLatches(const GoBasicBlock* block) const {
  const GoBasicBlock* header = loop_->Header();
  for (auto it = GoPredecessorIterator::Begin(header); GoBasicBlock* predecessor = it.Current(); it.Next()) {
    if (!GoTreeNode::IsAncestorOf(header->DominatorNode(), predecessor->DominatorNode())) continue;
    if (!GoTreeNode::IsAncestorOf(block->DominatorNode(), predecessor->DominatorNode())) return false;
  }
  return true;
}

bool GoLoopInfoImpl::IndexesEveryTrip(const GoExprCvm* address, const GoLinearForm& form) const {
  const GoLoopCounter* counter = form.Counter();
  if (!loop_ || form.Loop() != loop_ || !counter || !counter->IsValid() || !counter->HasStep() || counter->Mark() ||
      form.IsSymbolic() || counter->Step().IsZero() || exitCount_ != 1 || !exitBlock_)
    return false;
  // Distinct trips reach distinct elements only while the advance of one trip, times the
  // array's length, stays short of the wrap of the index type and of the counter's own type
  // (a byte counter revisits its 256 values however wide the index).
  const SsAbstractType* type = form.Type() ? form.ValueType() : nullptr;
  if (!type) return false;
  SsValue advance = form.Apply(counter->Step());
  advance.SubAssign(form.Apply(SsValue::Zero(*type)));
  if (!AdvanceSpansWidth(advance, *type, form.Width()) ||
      !AdvanceSpansWidth(counter->Step(), *counter->ValueType(), form.Width()))
    return false;
  // A type narrower than the counter's between the two wraps the index sooner still.
  if (form.HasBounds() && (GoLessInCommonType(*form.MaxValue(), counter->TypeMax(), form.Type(), counter->IndexType()) ||
                           GoGreaterInCommonType(*form.MinValue(), counter->TypeMin(), form.Type(), counter->IndexType())))
    return false;
  const GoExprCvm* access = address->Parent() ? address->Parent()->AsExpr(go_any_kind) : nullptr;
  if (!access || (access->Kind() != go_load && access->Kind() != go_store) || access->Op1() != address) return false;
  // An operand of a conditional operator may be skipped on a trip.
  if (GoUnderConditional(access)) return false;
  const GoRootCvm* root = address->RootOfOrNull();
  const GoBasicBlock* block = root ? root->Block() : nullptr;
  if (!block || !Inside(loop_, block) || !DominatesAllLatches(block) || MayLeaveBefore(root)) return false;
  // Each trip counted by the exit test must pass the access: it comes before the test, or
  // the test opens the loop and every trip it lets on reaches a latch.
  return exitBlock_ == loop_->Header() || GoTreeNode::IsAncestorOf(block->DominatorNode(), exitBlock_->DominatorNode());
}

bool GoLoopInfoImpl::AdvanceSpansWidth(const SsValue& advance, const SsAbstractType& type, uint32_t width) {
  const unsigned bits = type.BitWidth();
  if (bits < 2 || bits > 64) return false;
  const uint64_t raw = GoLow64(SsValue::Convert(advance, type)) & (bits == 64 ? ~0ULL : (1ULL << bits) - 1);
  const uint64_t magnitude = raw >> (bits - 1) ? ((bits == 64 ? 0 : 1ULL << bits) - raw) : raw;
  return magnitude != 0 && magnitude <= (1ULL << (bits - 1)) / std::max<uint64_t>(width, 1);
}

bool GoLoopInfoImpl::MayLeaveBefore(const GoRootCvm* access) const {
  // A call that does not return (exit, longjmp) or assembly ends the last trip early: that
  // trip may start one element past the array and never reach the access.
  const auto leaves = [](const GoRootCvm* root) {
    return root->Kind() == go_call_with_exit || GoAnyNode(root->Op1(), [](const GoExprCvm& node) {
             return GoIsCallKind(node.Kind()) || node.Kind() == go_asm;
           });
  };
  const GoBasicBlock* header = loop_->Header();
  const GoBasicBlock* first = access->Block();
  std::vector<const GoBasicBlock*> work{first};
  std::unordered_set<const GoBasicBlock*> seen{first};
  while (!work.empty()) {
    const GoBasicBlock* block = work.back();
    work.pop_back();
    const GoRootCvm* last = block == first ? block->NextRoot(access) : nullptr;
    for (const GoRootCvm* root = block->Roots().First(); root && root != last; root = block->NextRoot(root))
      if (leaves(root)) return true;
    if (block == header) continue;
    for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* predecessor = it.Current(); it.Next())
      if (Inside(loop_, predecessor) && seen.insert(predecessor).second) work.push_back(predecessor);
  }
  return false;
}

bool GoLoopInfoImpl::HasSingleLatch() const {
  int32_t inside = 0;
  for (auto it = GoPredecessorIterator::Begin(loop_->Header()); GoBasicBlock* predecessor = it.Current(); it.Next())
    if (Inside(loop_, predecessor)) ++inside;
  return inside == 1;
}

bool GoLoopInfoImpl::IsFirstStatement(const GoRootCvm* node) const {
  return GoLeadingStatement(loop_->Header()) == node;
}

bool GoLoopInfoImpl::JumpLeavesLoop(const GoCvm* node) const {
  if (!node) return false;
  if (const GoJumpCvm* jump = const_cast<GoCvm*>(node)->AsJump(go_any_kind)) {
    GoBasicBlock* target = TargetBlock(jump);
    return target && !Inside(loop_, target);
  }
  if (node->Kind() == go_switch) {
    const GoBasicBlock* block = node->Block();
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* successor = it.Current(); it.Next())
      if (!Inside(loop_, successor)) return true;
  }
  return false;
}

bool GoLoopInfoImpl::BlockLeavesLoop(const GoBasicBlock* block) const {
  for (const GoRootCvm* root = block->LastRoot(); root; root = block->PrevRoot(root)) {
    switch (root->Kind()) {
    case go_jump:
      if (JumpLeavesLoop(root)) return true;
      continue;
    case go_jump_if_true:
    case go_switch:
      return JumpLeavesLoop(root);
    default:
      return false;
    }
  }
  return false;
}

GoExprCvm* GoLoopInfoImpl::TripCount() const { return tripCount_ ? tripCount_->Clone(Maker()) : nullptr; }

GoExprCvm* GoLoopInfoImpl::SingleExitTripCount() const {
  return exitCount_ == 1 && flaggedExitCount_ == 0 ? TripCount() : nullptr;
}

GoExprCvm* GoLoopInfoImpl::EntryTest() const { return entryTest_ ? entryTest_->Clone(Maker()) : nullptr; }

void GoLoopInfoImpl::NoteTripBound(uint32_t bound) {
  tripBound_ = hasTripBound_ ? std::min(tripBound_, bound) : bound;
  hasTripBound_ = true;
}

bool GoLoopInfoImpl::HasTripCount() const { return tripCount_ && tripCount_->AsConst(); }

uint64_t GoLoopInfoImpl::ConstantTripCount() const {
  const GoConstCvm* constant = tripCount_ ? tripCount_->AsConst() : nullptr;
  return constant ? static_cast<uint64_t>(constant->Value64()) : 0;
}

bool GoLoopInfoImpl::IsInvariant(const GoExprCvm* expression) const {
  GoLoop* region = analysis_ ? analysis_->Lookup(expression) : nullptr;
  return region && loop_ && analysis_->Encloses(region, loop_);
}

const GoCvm* GoLoopInfoImpl::InvariantLoadSource(const GoExprCvm* expression) const {
  return IsInvariant(expression) ? analysis_->LoadInfo(expression) : nullptr;
}

bool GoLoopInfoImpl::CounterForm(const GoExprCvm* expression, GoLinearForm& form, bool checkRange, bool symbolic,
                                 PaType* indexType) {
  if (!loop_ || !analysis_) return false;
  GoLinearForm found;
  GoLoop* loop = analysis_->CounterForm(expression, found, this, checkRange, symbolic, indexType);
  if (!loop || loop != loop_) return false;
  if (found.Width() > 1) NoteTripBound(found.Width());
  form.Assign(found);
  return true;
}

bool GoLoopInfoImpl::CounterFormInRange(const GoExprCvm* expression, GoLinearForm& form) {
  return CounterForm(expression, form, true, false, nullptr);
}

bool GoLoopInfoImpl::IsCounterExpr(const GoExprCvm* expression) {
  GoLinearForm scratch;
  return CounterFormInRange(expression, scratch);
}

bool GoLoopInfoImpl::IsCounterIndexedLoadForm(const GoExprCvm* expression, GoLinearForm& form) {
  return expression->Kind() == go_load && CounterFormInRange(expression->Op1(), form);
}

bool GoLoopInfoImpl::IsCounterIndexedLoad(const GoExprCvm* expression) {
  return expression->Kind() == go_load && IsCounterExpr(expression->Op1());
}

bool GoLoopInfoImpl::CannotOverflow(const GoLinearForm& form) const {
  if (!form.IsConverted()) return true;
  GoLoopCounter* counter = form.Counter();
  // A narrower counter whose range is still its whole type may pass its type's end inside
  // the loop, where the wider value would run on.
  PaType* type = form.Type();
  PaType* arithmetic = type && type->AsPointer() ? type->PointerIndexType() : type;
  if (arithmetic && counter->Type()->Size() < arithmetic->Size() && counter->MinValue() == counter->TypeMin() &&
      counter->MaxValue() == counter->TypeMax())
    return false;
  if (form.MaxValue()) {
    const SsValue& maximum = *form.MaxValue();
    const SsValue& minimum = *form.MinValue();
    if (form.Width() != 0 && maximum > minimum) {
      SsValue width = SsValue::Zero(*maximum.Type());
      width.AssignU64(form.Width());
      if (!(width.Flags() & kGoValueFailed) && width <= maximum) return true;
    }
    PaType* counterType = counter->IndexType();
    PaType* formType = form.Type();
    return !GoGreaterInCommonType(counter->MaxValue(), maximum, counterType, formType) &&
           !GoGreaterInCommonType(minimum, counter->MinValue(), formType, counterType);
  }
  if (form.IsSymbolic()) return true;
  if (!finalValue_ || !finalBoundsCounter_) return false;
  SsValue value = form.Apply(*finalValue_);
  return (value.Flags() & kGoValueFailed) == 0;
}

bool GoLoopInfoImpl::IsInnermost() const { return loop_ && !loop_->FirstChild(); }

bool GoLoopInfoImpl::HasCounter() const { return loop_ && analysis_ && analysis_->HasCounter(loop_); }

bool GoLoopInfoImpl::CounterFormsReach(const GoLoop* inner) const {
  const GoCounterTable* counters = analysis_ ? analysis_->Counters() : nullptr;
  return loop_ && counters && counters->FormsReach(loop_, inner);
}

GoBasicBlock* GoLoopInfoImpl::Header() const { return loop_ ? loop_->Header() : nullptr; }

bool GoLoopInfoImpl::IsDeadAtExits(const GoVar& variable) const {
  return variable.Number() >= 0 && deadAtExits_.Contains(static_cast<uint32_t>(variable.Number()));
}

bool GoLoopInfoImpl::IsDeadAtFlaggedExits(const GoVar& variable) const {
  return variable.Number() >= 0 && deadAtFlaggedExits_.Contains(static_cast<uint32_t>(variable.Number()));
}

void GoLoopInfoImpl::SetExitReplacement(GoExprCvm* expression, GoExprCvm* value) {
  const auto integer = [](const GoExprCvm* node) { return node && node->Type() && node->Type()->AsInteger(); };
  if (replacementExpr_ && (integer(replacementExpr_) || integer(expression))) {
    GoDeferDelete(expression);
    GoDeferDelete(value);
    return;
  }
  GoDeferDelete(replacementExpr_);
  GoDeferDelete(replacementValue_);
  replacementExpr_ = expression;
  replacementValue_ = value;
}

void GoLoopInfoImpl::Remember(uint32_t object, uint64_t number, const GoExprCvm* expression, uint64_t key) {
  numberMemo_.try_emplace(object, number);
  for (const auto& [entry, stored] : objectMemo_)
    if (entry.first == key && entry.second->Compare(expression) == 0) return;
  objectMemo_.push_back({{key, expression->Clone(Maker())}, object});
}

bool GoLoopInfoImpl::RecallNumber(uint32_t object, uint64_t& number) const {
  auto found = numberMemo_.find(object);
  if (found == numberMemo_.end() || found->second == 0) return false;
  number = found->second;
  return true;
}

uint32_t GoLoopInfoImpl::RecallObject(const GoExprCvm* expression, uint64_t key, GoLoopInfo* other) {
  for (const auto& [entry, object] : objectMemo_)
    if (entry.first == key && entry.second->Compare(expression) == 0)
      return SameAcrossLoops(entry.second, expression, other) ? object : 0;
  return 0;
}

bool GoLoopInfoImpl::SameAcrossLoops(const GoExprCvm* stored, const GoExprCvm* expression, GoLoopInfo* other) {
  // Two structurally equal expressions compute the same value in both loops when every load
  // in them is invariant in both with the same recorded definition.
  auto* otherInfo = dynamic_cast<GoLoopInfoImpl*>(other);
  if (!otherInfo || !analysis_) return false;
  const GoExprCvm* b = expression->FirstLeaf();
  for (const GoExprCvm* a = stored->FirstLeaf(); a; a = a == stored ? nullptr : a->PostOrderNext()) {
    if (!b) return false;
    if (a->Kind() == go_load) {
      if (!IsInvariant(a) || !otherInfo->IsInvariant(b)) return false;
      if (analysis_->LoadInfo(a) != analysis_->LoadInfo(b) || !analysis_->LoadInfo(a)) return false;
    }
    b = b == expression ? nullptr : b->PostOrderNext();
  }
  return true;
}

uint32_t GoLoopInfoImpl::UnrollPragmaFactor() const {
  const GoPragmaUnroll* pragma = UnrollPragmaOf(loop_);
  return pragma ? pragma->Count() : 0;
}

const DiSourceRange& GoLoopInfoImpl::UnrollPragmaPosition() const {
  static const DiSourceRange none;
  const GoPragmaUnroll* pragma = UnrollPragmaOf(loop_);
  return pragma ? pragma->Range() : none;
}

GoPragmaUnroll* GoLoopInfoImpl::DisableUnrollPragma() {
  auto* pragma = const_cast<GoPragmaUnroll*>(UnrollPragmaOf(loop_));
  if (pragma) pragma->SetCount(1);
  return pragma;
}
