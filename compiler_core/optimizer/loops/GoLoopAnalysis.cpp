// The loop analysis: its scan over the blocks and the queries on what it recorded.
#include "compiler_core/optimizer/loops/GoLoopAnalysis.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoCounterTable.h"
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "compiler_core/optimizer/loops/GoLoopScan.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"
#include "compiler_core/optimizer/loops/GoTargetValues.h"
#include "compiler_core/optimizer/loops/GoTypeCompare.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsFlags.h"

#include <algorithm>

namespace {


PaType* IntegerViewOf(PaType* type) {
  if (!type) return nullptr;
  if (type->AsPointer() && type->PointerIndexType()) return type->PointerIndexType();
  return type->AsInteger();
}

}  // namespace

GoLoopAnalysis::GoLoopAnalysis() = default;
GoLoopAnalysis::~GoLoopAnalysis() = default;

void GoLoopAnalysis::Init(GoFunction& function) {
  GoCtrlFlow& flow = *function.ControlFlow();
  GoLoop* root = flow.LoopTree();
  expressions_ = std::make_unique<GoLoopExpressionMap>(root);
  counters_ = std::make_unique<GoCounterTable>(*expressions_);
  GoDataFlowImpl& dataFlow = *function.DataFlow();
  GoLoopScan scan(root, dataFlow, dataFlow.Universe(), *expressions_, *counters_);
  scan.Scan(flow.DominatorTree());
  CollectExitArcs(root);
  CollectCountedLoops();
}

void GoLoopAnalysis::CollectCountedLoops() {
  countedLoops_.clear();
  counters_->ForEachCounter([&](const GoLoopCounter& counter) {
    const GoBasicBlock* block = counter.IsValid() ? counter.Reference()->Block() : nullptr;
    if (block && block->Loop()) countedLoops_.insert(block->Loop());
  });
}

bool GoLoopAnalysis::Encloses(const GoLoop* outer, const GoLoop* inner) const {
  return expressions_ ? expressions_->Encloses(outer, inner) : outer && inner && GoTreeNode::IsAncestorOf(outer, inner);
}

void GoLoopAnalysis::CollectExitArcs(GoLoop* root) {
  exitArcs_.clear();
  // Loops in preorder, each one's body list in order: an arc from a block leaves every loop
  // from the block's own outwards that does not hold its target.
  std::vector<GoLoop*> stack{root};
  while (!stack.empty()) {
    GoLoop* loop = stack.back();
    stack.pop_back();
    for (GoBasicBlock* block = loop->Header(); block; block = block->LoopNext()) {
      if (GoBasicBlock::Successors(block) < 2) continue;
      for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* successor = it.Current(); it.Next())
        for (GoLoop* left = loop; left && left != root && !Encloses(left, successor->Loop()); left = left->Parent())
          exitArcs_[left].emplace_back(block, successor);
    }
    const size_t first = stack.size();
    for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) stack.push_back(child);
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  }
}

const std::vector<std::pair<GoBasicBlock*, GoBasicBlock*>>& GoLoopAnalysis::ExitArcs(const GoLoop* loop) const {
  static const std::vector<std::pair<GoBasicBlock*, GoBasicBlock*>> none;
  auto found = exitArcs_.find(loop);
  return found == exitArcs_.end() ? none : found->second;
}

void GoLoopAnalysis::Clear() {
  countedLoops_.clear();
  counters_.reset();
  expressions_.reset();
}

GoLoop* GoLoopAnalysis::Lookup(const GoExprCvm* expression) const {
  return expressions_ ? expressions_->Lookup(expression) : nullptr;
}

GoRootCvm* GoLoopAnalysis::LoadInfo(const GoExprCvm* expression) const {
  if (!expressions_ || !expression || expression->Kind() != go_load) return nullptr;
  return expressions_->Definition(expression);
}

void GoLoopAnalysis::Register(const GoExprCvm* expression, GoLoop* loop, GoRootCvm* definition) {
  expressions_->Register(expression, loop, definition);
}

void GoLoopAnalysis::NoteLoadForm(const GoExprCvm* expression, const GoLinearForm& form) {
  counters_->NoteLoadForm(expression, form);
}

GoLoop* GoLoopAnalysis::CounterForm(const GoExprCvm* expression, GoLinearForm& result, GoLoopInfoImpl* info,
                                    bool check, bool symbolic, PaType* baseType) const {
  if (!counters_) return nullptr;
  GoLinearForm form;
  form.InitWithBase(baseType);
  if (!counters_->LinearForm(expression, form, symbolic)) return nullptr;
  // The array's length says something only where C forbids going past it on every trip.
  if (form.Width() != 0 && !(info && info->IndexesEveryTrip(expression, form))) form.SetWidth(0);
  const auto accept = [&] {
    result.Assign(form);
    return form.Loop();
  };
  if (!check || !form.MaxValue()) return accept();
  const SsValue& maximum = *form.MaxValue();
  const SsValue& minimum = *form.MinValue();
  if (form.Width() != 0 && maximum > minimum) {
    SsValue width = SsValue::Zero(*maximum.Type());
    width.AssignU64(form.Width());
    if (!(width.Flags() & kGoValueFailed) && maximum >= width) return accept();
  }
  GoLoopCounter* counter = form.Counter();
  PaType* counterType = IntegerViewOf(counter->Variable()->Type());
  PaType* expressionType = IntegerViewOf(expression->Type());
  if (!counterType || !expressionType || (counterType->Size() == expressionType->Size() && !form.IsNarrowed()))
    return accept();
  if (!info || GoGreaterInCommonType(counter->MaxValue(), maximum, counterType, expressionType) ||
      GoLessInCommonType(counter->MinValue(), minimum, counterType, expressionType))
    return nullptr;
  if (info->OwnCounter() == counter) return accept();
  if (counter->Multiple() != 0 && maximum > minimum) {
    SsValue multiple = SsValue::Zero(*maximum.Type());
    multiple.AssignU64(counter->Multiple());
    if (!(multiple.Flags() & kGoValueFailed) && maximum.PointerDifference(minimum) > multiple) return accept();
  }
  // Else the counter's start plus its trips must stay representable.
  const GoIndExprCvm* store = GoStoreOfRoot(counter->Definition());
  const GoConstCvm* start = store && store->Op2() ? store->Op2()->AsConst() : nullptr;
  if (!start || !info->HasTripCount()) return nullptr;
  SsValue s = start->ValueStorage();
  SsValue trips = SsValue::Zero(*s.Type());
  trips.AssignU64(info->ConstantTripCount());
  trips.MulAssign(SsValue::Convert(counter->Step(), *s.Type()));
  s.AddAssign(trips);
  if ((s.Flags() | trips.Flags()) & kGoValueFailed) return nullptr;
  return accept();
}

namespace {

GoLoopInfoImpl* InfoOfCounter(const GoLoopCounter& counter) {
  GoBasicBlock* block = counter.Reference()->Block();
  GoLoop* loop = block ? block->Loop() : nullptr;
  return loop ? dynamic_cast<GoLoopInfoImpl*>(loop->Attachment()) : nullptr;
}

}  // namespace

void GoLoopAnalysis::NoteMultiples() const {
  if (!counters_) return;
  // An index read only on some trips, or one that wraps, lets the counter run past the array.
  counters_->ForEachArrayIndex([this](const GoExprCvm* address, uint32_t count) {
    GoLinearForm form;
    if (!counters_->LinearForm(address, form, false) || !form.Counter()) return;
    GoLoopInfoImpl* info = InfoOfCounter(*form.Counter());
    form.SetWidth(count);
    if (info && info->IndexesEveryTrip(address, form)) form.Counter()->NoteMultiple(count);
  });
  counters_->ForEachCounter([](GoLoopCounter& counter) {
    if (counter.Multiple() < 2) return;
    if (GoLoopInfoImpl* info = InfoOfCounter(counter)) info->NoteCounterMultiple(counter.Multiple());
  });
}

GoLoop* GoLoopExprInfo(const GoLoopAnalysis& analysis, const GoExprCvm* expression) {
  return analysis.Lookup(expression);
}
