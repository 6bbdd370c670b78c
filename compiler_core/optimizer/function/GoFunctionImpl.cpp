// The function object: hand-over from the builder, label numbers, the two change flags and
// the updates they drive, the tail-call analysis and the may-throw and may-return facts.
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <set>
#include <utility>

// Keeps one function's statements, blocks and data flow in step through two change flags. Passes
// set the flags, and UpdateControlFlow followed by UpdateDataFlow rebuilds only what is marked;
// the order matters because a control-flow update makes the data flow stale. The rebuilding itself
// runs through the pass registry, and the results are handed back to this object. The may-return
// and may-throw facts start out true, and CheckCanThrowAt can only clear them.
GoFunctionImpl::GoFunctionImpl(PaSymbol* symbol, uint8_t flag)
    : symbol_(symbol), targetSettings_(&static_cast<GoTargetSettingsImpl&>(GoMain::Instance().TargetSettings())),
      simpleMaker_(GoSimpleMaker::New(this)), flags_(kMayReturn | kMayThrow | ((flag & 1) ? kNoThrowWithoutExit : 0)) {}

// The blocks and then the statements go before the variables they name.
GoFunctionImpl::~GoFunctionImpl() {
  // Blocks() is inherited, so a base class holding the blocks would destroy them only after
  // varTab_ is gone. Clearing them here keeps the order right.
  controlFlow_.reset();
  Blocks().Clear();
  rootList_.Clear();
  dataFlow_.reset();
}

// Reserves extra + 1 consecutive numbers and answers the first. With labelCount_ at 5 and extra 2
// it answers 6, and 6, 7 and 8 belong to the caller. Numbering starts at 1.
int32_t GoFunctionImpl::NewLabelNumber(int32_t extra) {
  const int32_t first = labelCount_ + 1;
  labelCount_ += extra + 1;
  return first;
}

// Takes ownership and deletes the flow held before. Unlike AdoptDataFlow it leaves the change
// flags as they are.
void GoFunctionImpl::AdoptControlFlow(GoCtrlFlow* flow) { controlFlow_.reset(flow); }

// The constant true lets a pass mark the function and report its change in one return statement.
bool GoFunctionImpl::MarkChangedAll() {
  dataFlowStale_ = true;
  controlFlowChanged_ = true;
  return true;
}

void GoFunctionImpl::SetEntryInfo(GoEnterCvm* rootSource, const std::vector<GoVar*>& parameters,
                                  const GoOptimizeSettings& settings, GoEntryRecord* entryRecord,
                                  const std::vector<std::string>& stringList, uint8_t entryFlag,
                                  const GoNodeNumberSet& pointerSet) {
  parameters_ = parameters;
  if (rootSource) rootList_.TakeChain(rootSource);
  settings_ = settings;
  entryRecord_ = entryRecord;
  // StringList() hands out a reference to this very member, so a caller may pass it back; the
  // address test skips that self-copy. pointerSet_ is treated alike below.
  if (&stringList != &stringList_) stringList_ = stringList;
  // Reads the goal, level and flag from settings_, so the new settings must be stored before this
  // call.
  advancedControl_ = targetSettings_->TargetControl().CreateAdvancedFor(symbol_, settings_.Goal(), settings_.Level(),
                                                                        settings_.IsEnabled(go_flag_no_size_constraints));
  // A plain pointer taken out of advancedControl_; the two must be replaced together.
  targetControl_ = advancedControl_.asked;
  entryFlag_ = entryFlag;
  if (&pointerSet != &pointerSet_) pointerSet_ = pointerSet;
}

void GoFunctionImpl::SimplifyAndPrune(const GoPassArgs& args) {
  GoPassRegistry& registry = GoPassRegistry::Instance();
  for (int32_t round = 0;; ++round) {
    registry.Run(GoPassId::simplify, *this, args);
    // Only the answer of the removal decides on another round, since removed blocks can leave more
    // to simplify. Reaching the limit sets capped_, and the trees are still built.
    if (!registry.Run(GoPassId::remove_unreachable, *this, args)) break;
    if (round == kRoundLimit) {
      capped_ = true;
      break;
    }
  }
  registry.Run(GoPassId::build_trees, *this, args);
}

bool GoFunctionImpl::TakeCapped() {
  // Both flows are asked before the results are combined. Asked inside the || expression, the
  // second would be skipped after a true first and its mark would surface in a later question.
  const bool flow = controlFlow_ && controlFlow_->TakeCapped();
  const bool data = dataFlow_ && dataFlow_->TakeCapped();
  return std::exchange(capped_, false) || flow || data;
}

void GoFunctionImpl::UpdateControlFlow(bool keepMarks) {
  if (!controlFlowChanged_) return;
  GoPassArgs args;
  args.keepMark0 = keepMarks;
  args.keepMark1 = true;
  args.foldCallJumps = true;
  SimplifyAndPrune(args);
  // Cleared after the passes ran, so that marks they set themselves do not trigger another update.
  controlFlowChanged_ = false;
  dataFlowStale_ = true;
}

void GoFunctionImpl::UpdateDataFlow() {
  if (!dataFlowStale_) return;
  // The old data flow goes before the pass runs. Callers whose blocks changed must run
  // UpdateControlFlow first, as nothing here checks that flag.
  dataFlow_.reset();
  GoPassRegistry::Instance().Run(GoPassId::data_flow, *this, {});
  dataFlowStale_ = false;
}

void GoFunctionImpl::RequireCurrentDataFlow(const char* routine) const {
  // A data flow object outlives changes to the statements, so a non-null pointer alone does not
  // prove it current. Nothing is rebuilt here.
  if (dataFlow_ && !dataFlowStale_) return;
  FatalGeneralErrorF("%s: %s has no current data flow", routine, GoPassTrace::FunctionName(*this).c_str());
}

bool GoFunctionImpl::RunPass(GoPassId id, const GoPassArgs& args) {
  return GoPassRegistry::Instance().Run(id, *this, args);
}

void GoFunctionImpl::Canonicalize() { RunPass(GoPassId::canonicalize); }

// Program-wide flag 13: the target may miss alignments the types ask for.
constexpr int32_t kMisalignedAccesses = 13;

bool GoFunctionImpl::RewriteMisaligned() {
  const GoStepInfo step{"driver", "0", "rewrite-misaligned"};
  if (!GoFlagTest(targetSettings_->Flags(), kMisalignedAccesses)) {
    GoPassTrace::Step(*this, step, GoStepOutcome::off_global_flag, kMisalignedAccesses);
    return false;
  }
  const bool changed = RunPass(GoPassId::rewrite_misaligned);
  // The trace says only that the step ran; whether it changed anything is in the return value.
  GoPassTrace::Step(*this, step, GoStepOutcome::ran);
  return changed;
}

void GoFunctionImpl::BuildControlFlow() { RunPass(GoPassId::build_control_flow); }

bool GoFunctionImpl::StaticToAuto(GoStaticUseLists& lists, GoStaticSharedSet& shared) {
  if (!settings_.IsEnabled(26)) return false;
  // In the other order, a control-flow update would leave the data flow stale again before the
  // pass reads it.
  UpdateControlFlow(false);
  UpdateDataFlow();
  GoPassArgs args;
  args.lists = &lists;
  args.shared = &shared;
  return RunPass(GoPassId::static_to_auto, args);
}

namespace {

GoRootCvm* NextRoot(const GoCvmList& list, const GoRootCvm* root) { return root->NextOrNull(list.First()); }

// The statement after a label, or null.
GoRootCvm* AfterLabel(const GoCvmList& list, const GoRootCvm* label) {
  return label && label->AsLabel() ? NextRoot(list, label) : nullptr;
}

// Whether the statement is a leave, or a jump that comes to one through labels and jumps.
bool LeadsToLeave(const GoCvmList& list, const GoRootCvm* root) {
  // Stops on jump cycles: for a label followed by a jump to that same label, the second visit
  // fails to insert and the answer is false.
  std::set<uint64_t> seen;
  while (root && seen.insert(root->CreationNumber()).second) {
    if (root->AsLeave(go_any_leave)) return true;
    const GoJumpCvm* jump = root->AsJump(go_jump);
    if (!jump) return false;
    root = AfterLabel(list, jump->Target());
  }
  return false;
}

// A call in tail position that an exception may leave skips the function's landing: only
// where the landing lets the exception leave the function at once.
bool ExceptionLeavesAtOnce(const GoCvmList& list, const GoRootCvm* root) {
  // The call statement is itself read as a jump here, and its target is the landing label.
  const GoJumpCvm* edge = root->AsJump(go_any_kind);
  const GoRootCvm* after = edge ? AfterLabel(list, edge->Target()) : nullptr;
  while (after && after->AsLabel()) after = NextRoot(list, after);
  const GoLeaveCvm* leave = after ? after->AsLeave(go_any_leave) : nullptr;
  // -1 matches none of the kinds below, so a landing that begins with anything but a leave answers
  // false.
  const int32_t kind = leave ? leave->LeaveKind() : -1;
  return kind == 3 || kind == 4 || kind == 6;
}

bool IsLoadOfVariable(const GoExprCvm* node) {
  return node && node->Kind() == go_load && node->Op1() && node->Op1()->AsVarAddr();
}

bool ArgumentsArePlainLoads(const GoCallCvm* call) {
  // The argument cells are chained through Op1, each with its value in Op2. A call without
  // arguments answers true.
  for (const GoExprCvm* cell = call->Op2(); cell && cell->Kind() != go_arg_end; cell = cell->Op1())
    if (cell->Kind() != go_arg || !IsLoadOfVariable(cell->Op2())) return false;
  return true;
}

GoCallCvm* ThunkCall(GoExprCvm* node) {
  GoCallCvm* call = node ? node->AsCall(go_thunk_call) : nullptr;
  return call;
}

}  // namespace

// Describes the first thunk call found in an accepted statement and looks no further. Without one,
// the record keeps its default values.
GoTailCallRecord& GoFunctionImpl::FindTailCall(GoTailCallRecord& record) {
  record = GoTailCallRecord{};
  int32_t index = 0;
  for (GoRootCvm* root = rootList_.First(); root; root = NextRoot(rootList_, root), ++index) {
    const int32_t kind = root->Kind();
    if (kind != go_call_with_exit && kind != go_return_value && kind != go_root_expr) continue;
    // Such a call is passed over entirely rather than recorded as not being a tail call, and the
    // search goes on.
    if (kind == go_call_with_exit && !ExceptionLeavesAtOnce(rootList_, root)) continue;
    GoExprCvm* operand = root->Op1();
    bool tail = false;
    GoCallCvm* call = ThunkCall(operand);
    if (call) {
      tail = LeadsToLeave(rootList_, NextRoot(rootList_, root));
    } else if (operand && operand->Kind() == go_store && (call = ThunkCall(operand->Op2()))) {
      const GoRootCvm* next = NextRoot(rootList_, root);
      const GoJumpCvm* jump = next ? next->AsJump(go_jump) : nullptr;
      const GoRootCvm* result = jump ? AfterLabel(rootList_, jump->Target()) : nullptr;
      const GoExprCvm* load = result && result->Kind() == go_return_value ? result->Op1() : nullptr;
      // The stored form is a tail call only if the value comes straight back: store the call's
      // result in t, jump to L, and at L return a load of t, followed by a way to a leave. Compare
      // must find both addresses equal.
      tail = load && load->Kind() == go_load && load->Op1() && operand->Op1() &&
             load->Op1()->Compare(operand->Op1()) == 0 && LeadsToLeave(rootList_, NextRoot(rootList_, result));
    }
    if (!call) continue;
    record.call = call;
    record.root = root;
    record.notTail = !tail;
    // Decided by position and arguments: a call in the statement at index 0 or 1 that takes only
    // loads of variables gives false, while index 2 gives true whatever the arguments are.
    record.hasCallBeforeEnd = index > 1 || !ArgumentsArePlainLoads(call);
    break;
  }
  return record;
}

// Without a control flow the label is null, which counts as an exit that nothing reaches.
void GoFunctionImpl::CheckCanThrow() { CheckCanThrowAt(controlFlow_ ? controlFlow_->ExitLabel() : nullptr); }

void GoFunctionImpl::CheckCanThrowAt(const GoLabelCvm* exitLabel) {
  bool normalReturn = false;
  bool throwingExit = false;
  bool predecessors = false;
  if (exitLabel) {
    for (GoLinkIterator uses(&exitLabel->Uses()); GoLink* use = uses.Next();) {
      // Counts every use of the exit label, also those that are not leaves.
      predecessors = true;
      const GoLeaveCvm* leave = static_cast<GoUseDef*>(use)->User()->AsLeave(go_any_leave);
      if (!leave) continue;
      switch (leave->LeaveKind()) {
      case 0:
      case 7:
      case 8: FatalGeneralError("GoFunctionImpl::CheckCanThrow - illegal leave");
      // The builder makes kind 2 for a plain return and 3, 4 and 5 where an exception leaves
      // the routine (no handler, the rethrow landing, the unexpected-exception landing).
      case 2: normalReturn = true; break;
      case 3:
      case 4:
      case 5: throwingExit = true; break;
      default: break;
      }
    }
  }
  if (!normalReturn) SetFlag(kMayReturn, false);
  if (throwingExit) return;
  // With no throwing exit, any use of the label is enough to clear may-throw. If only kind 2
  // leaves use it, may-return stays and may-throw goes. With no use at all, the constructor's flag
  // or the target must allow it; the target is asked last, and then SetEntryInfo must already have
  // set targetControl_.
  if ((flags_ & kNoThrowWithoutExit) || predecessors || targetControl_->ExitlessMayNotThrow())
    SetFlag(kMayThrow, false);
}
