// Exception code and the leaves of inlined bodies. Exception code is what reaches the exit only
// through a leave of kind 6 or a call of the run-time throw routine; every edge from normal code
// into it is cut, so that the normal paths of the function no longer pass through it. The leaves
// of kind 1 that end inlined bodies are replaced by the jumps their target maps stand for.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaFunctionEffects.h"

#include <set>
#include <vector>

namespace {

// The exception separation repeats while a pass turns leaves into exception leaves.
constexpr int32_t kSeparationRounds = 64;

std::vector<GoBasicBlock*> DistinctPredecessors(const GoBasicBlock* block) {
  std::vector<GoBasicBlock*> blocks;
  std::set<int32_t> seen;
  for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next())
    if (seen.insert(previous->Number()).second) blocks.push_back(previous);
  return blocks;
}

GoLeaveCvm* ClosingLeave(const GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  return last ? last->AsLeave(go_any_leave) : nullptr;
}

// Whether the call-jump before the block's closing statement calls the run-time throw routine.
bool EndsInThrow(const GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  GoRootCvm* before = last ? block->PrevRoot(last) : nullptr;
  if (!before || before->Kind() != go_call_with_exit) return false;
  const GoCallCvm* call = GoStatementCall(before);
  const GoFuncAddrCvm* callee = call && call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
  return callee && callee->Function() && IsCxaThrowRoutine(callee->Function());
}

// Replaces the statement by a jump to `target`; answers the jump.
GoJumpCvm* ReplaceByJump(GoRootCvm* statement, GoRootCvm* target, GoSimpleMaker& maker) {
  GoJumpCvm* jump = maker.MakeJump(target);
  jump->InsertAfter(statement);
  delete statement;
  return jump;
}

class Separation {
public:
  Separation(GoCtrlFlow& flow) : flow_(flow) {}

  // One pass; answers whether a leave became an exception leave, so that another pass is due.
  bool Pass() {
    FindNormalCode();
    if (!exceptionLeave_) return false;
    exceptionLeave_->SetExit(6, nullptr);
    exceptionLeave_->SetLeaveKind(4);
    exceptionLeave_->SetExit(4, flow_.ExitLabel());
    FindExceptionCode();
    bool repeat = false;
    for (int32_t number : exceptionCode_) {
      GoBasicBlock* code = flow_.Block(number);
      for (GoBasicBlock* from : DistinctPredecessors(code))
        if (!exceptionCode_.count(from->Number())) repeat |= CutEdge(from, code);
    }
    return repeat;
  }

  // The leaves made exception leaves, last first, lose the exits nothing reaches any more.
  void PruneRemembered() {
    for (auto it = remembered_.rbegin(); it != remembered_.rend(); ++it) (*it)->PruneExits();
  }

private:
  // Backwards from the exit, not through exception leaves or throws.
  void FindNormalCode() {
    normal_.clear();
    exceptionLeave_ = nullptr;
    std::set<int32_t> work{flow_.ExitBlock()->Number()}, seen;
    while (!work.empty()) {
      GoBasicBlock* block = flow_.Block(*work.begin());
      work.erase(work.begin());
      seen.insert(block->Number());
      if (GoLeaveCvm* leave = ClosingLeave(block)) {
        if (leave->LeaveKind() == 1) leave->PruneExits();
        if (leave->LeaveKind() == 6) {
          exceptionLeave_ = leave;
          continue;
        }
      }
      if (EndsInThrow(block)) continue;
      normal_.insert(block->Number());
      for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next())
        if (!seen.count(previous->Number())) work.insert(previous->Number());
    }
  }

  // Backwards from the exit: every block met that is not normal code.
  void FindExceptionCode() {
    exceptionCode_.clear();
    std::set<int32_t> work{flow_.ExitBlock()->Number()}, seen;
    while (!work.empty()) {
      GoBasicBlock* block = flow_.Block(*work.begin());
      work.erase(work.begin());
      seen.insert(block->Number());
      for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next()) {
        if (!seen.count(previous->Number())) work.insert(previous->Number());
        if (!normal_.count(previous->Number())) exceptionCode_.insert(previous->Number());
      }
    }
  }

  GoLabelCvm* ExceptionLeaveLabel() const { return GoBlockLabel(exceptionLeave_->Block()); }

  // Cuts the edge from normal code `from` into exception code `code`; answers whether the
  // separation must run again.
  bool CutEdge(GoBasicBlock* from, GoBasicBlock* code) {
    GoRootCvm* last = from->LastRoot();
    GoRootCvm* before = from->PrevRoot(last);
    if (GoJumpCvm* jump = last->AsJump(go_jump)) {
      if (GoIsConditionalJump(before)) {
        GoJumpCvm* branch = before->AsJump(go_any_kind);
        const bool jumpIn = jump->Target()->Block() == code, branchIn = branch->Target()->Block() == code;
        if (jumpIn && branchIn) FatalGeneralError("Both jumps to exception code???");
        if (jumpIn) jump->SetTarget(branch->Target());
        if (branchIn) branch->SetTarget(jump->Target());
        return false;
      }
      if (!before || before->Kind() != go_call_with_exit) FatalGeneralError("Straight jump to exception code???");
      if (jump->Target()->Block() == code) jump->SetTarget(ExceptionLeaveLabel());
      GoJumpCvm* callJump = before->AsJump(go_any_kind);
      if (callJump->Target()->Block() == code) {
        GoExprCvm* expr = callJump->Op1() ? callJump->Op1()->Detach() : nullptr;
        if (GoCallCvm* call = GoExpressionCall(expr)) call->UnlinkCallLink();
        flow_.Maker().MakeRootExpr(expr)->InsertBefore(callJump);
        delete callJump;
      }
      return false;
    }
    if (GoExceptionSwitchCvm* dispatch = last->AsExceptionSwitch()) {
      if (dispatch->DefaultTarget() && dispatch->DefaultTarget()->Block() == code && code != exceptionLeave_->Block())
        dispatch->SetDefaultTarget(ExceptionLeaveLabel());
      for (const auto& handler : dispatch->Handlers())
        if (handler.target->Target() && handler.target->Target()->Block() == code)
          FatalGeneralError("Exception switch case to neverland? - Not handled");
      return false;
    }
    if (GoSwitchCvm* choice = last->AsSwitch()) {
      choice->Table()->RemoveCasesTo(GoBlockLabel(code));
      return false;
    }
    GoLeaveCvm* leave = last->AsLeave(go_any_leave);
    if (!leave) FatalGeneralError("Unhandled flow to exception code");
    if (leave->LeaveKind() != 1) FatalGeneralError("Unhandled leave to exception code");
    bool repeat = false;
    for (GoBasicBlock* previous : DistinctPredecessors(from)) {
      GoLeaveCvm* inner = ClosingLeave(previous);
      if (!inner || (inner->LeaveKind() != 3 && inner->LeaveKind() != 4)) continue;
      inner->SetLeaveKind(6);
      remembered_.push_back(inner);
      repeat = true;
    }
    return repeat;
  }

  GoCtrlFlow& flow_;
  GoLeaveCvm* exceptionLeave_ = nullptr;
  std::set<int32_t> normal_;
  std::set<int32_t> exceptionCode_;
  std::vector<GoLeaveCvm*> remembered_;
};

}  // namespace

void GoCtrlFlow::SeparateExceptionFlow() {
  Separation separation(*this);
  for (int32_t round = 0; separation.Pass(); ++round)
    if (round == kSeparationRounds) {
      capped_ = true;
      break;
    }
  separation.PruneRemembered();
}

bool GoCtrlFlow::AfterExceptionLeave(const GoBasicBlock* block) {
  for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next()) {
    GoLeaveCvm* leave = ClosingLeave(previous);
    if (leave && leave->LeaveKind() == 6) return true;
  }
  return false;
}

bool GoCtrlFlow::RemoveInlineLeave(bool onlySafe) {
  std::vector<GoLeaveCvm*> leaves;
  for (GoBasicBlock* block = FirstBlock(); block; block = block->NextBlock()) {
    GoLeaveCvm* leave = ClosingLeave(block);
    if (!leave || leave->LeaveKind() != 1) continue;
    if (onlySafe && (leave->ExitCount() != 1 || !leave->ExitTarget(2) || AfterExceptionLeave(block))) continue;
    leaves.push_back(leave);
  }
  bool changed = false;
  for (GoLeaveCvm* leave : leaves) {
    GoBasicBlock* block = leave->Block();
    GoLabelCvm* label = GoBlockLabel(block);
    for (GoBasicBlock* previous : DistinctPredecessors(block)) {
      GoRootCvm* last = previous->LastRoot();
      GoLeaveCvm* inner = last->AsLeave(go_any_leave);
      if (!inner) {
        // The transfers into the inlined body's end go to the function's exit instead.
        bool retargeted = false;
        for (GoRootCvm* root = last; root && root->AsJump(go_any_kind); root = previous->PrevRoot(root)) {
          GoJumpCvm* jump = root->AsJump(go_any_kind);
          if (jump->Target() != label) continue;
          jump->SetTarget(ExitLabel());
          retargeted = true;
        }
        if (!retargeted) FatalGeneralError("RemoveInlineLeave - cannot handle cvm");
        changed = true;
        continue;
      }
      const int32_t kind = inner->LeaveKind();
      if (kind == 6) continue;
      changed = true;
      if (kind == 2) {
        ReplaceByJump(inner, label, maker_);
        continue;
      }
      if (kind == 1 && leave->ExitTarget(7)) {
        inner->SetExit(7, leave->ExitTarget(7));
        continue;
      }
      GoRootCvm* target = leave->ExitTarget(static_cast<uint8_t>(kind));
      if (!target) FatalGeneralError("RemoveInlineLeave - cannot handle cvm");
      ReplaceByJump(inner, target, maker_);
    }
    if (GoRootCvm* target = leave->ExitTarget(2)) {
      ReplaceByJump(leave, target, maker_);
      changed = true;
    }
  }
  return changed;
}
