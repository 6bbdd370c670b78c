// Evaluating conditions and actions through the kernel, and their description texts.
#include "driver/ui/breakpoints/DbpCondBreakpointMixin.h"

#include "driver/framework/DkTasks.h"
#include "driver/framework/KernelContext.h"
#include "driver/framework/MessageFormat.h"

namespace Dbp {

namespace {

// Compiles in one base context and evaluates in another, with option 1.
bool CompileAndEvaluate(const std::string& text, KernelValue& value) {
  // Both steps report success as 0. The text is compiled afresh on every call, so nothing has to
  // be dropped when a condition or action changes.
  KernelExpression expression;
  if (expression.Compile(text, KernelContext::CreateBase(), true) != 0)
    return false;
  return expression.Evaluate(value, KernelContext::CreateBase(), true, false, false) == 0;
}

// The fold feeds the arguments in order: Fragment(25607u, 5, 3) runs message % 5 % 3, so their
// order must suit the resource text.
template <typename... Arguments>
std::string Fragment(unsigned id, const Arguments&... arguments) {
  MessageFormat message(id);
  (message % ... % arguments);
  return " " + message.Str();
}

}  // namespace

// The skips start over at the full count, even when only the text or the kind was changed.
void BpCondHelper::SetCondition(const std::string& text, bool conditionTrue, uint32_t skipCount) {
  text_ = text;
  conditionTrue_ = conditionTrue;
  skipCount_ = skipCount;
  skipsLeft_ = skipCount;
}

bool BpCondHelper::GetCondition(std::string& text, uint32_t& skipCount) const {
  text = text_;
  skipCount = skipCount_;
  return conditionTrue_;
}

bool BpCondHelper::Evaluate() {
  bool result = true;
  KernelValue value = KernelValue::Create();
  // An empty text, or one that fails, leaves the result true, and the hit then goes on to the skip
  // count.
  if (!text_.empty() && CompileAndEvaluate(text_, value)) {
    if (conditionTrue_) {
      result = value.IsTrue();
    } else {
      if (remembered_) {
        result = value.Differs(*remembered_);
      } else {
        // The first value has nothing to be compared with, so it does not count as a change:
        // values 5, 5, 7 give false, false, true.
        result = false;
        remembered_ = std::make_unique<KernelValue>(store_);
      }
      // Updated on each evaluation that succeeds, so a change is measured against the previous hit
      // and not against the last stop.
      remembered_->AssignFrom(value);
    }
  }
  if (!result)
    return false;
  // Only hits that met the condition use up skips. With a skip count of 2 the first two such hits
  // answer false, and the third and later ones true until a reset.
  if (skipsLeft_ == 0)
    return true;
  --skipsLeft_;
  return false;
}

void BpCondHelper::Notify(uint8_t code) {
  if (code != kDkEventCountsReset)
    return;
  skipsLeft_ = skipCount_;
  remembered_.reset();
}

bool TaskMatches(const TaskRestriction& restriction) {
  return !restriction.set || static_cast<uint32_t>(DkGetCurrentTask()) == restriction.task;
}

void RunAction(const std::string& text) {
  if (text.empty())
    return;
  // The outcome is ignored, so an action that fails to compile does not keep the breakpoint from
  // stopping.
  KernelValue value = KernelValue::Create();
  CompileAndEvaluate(text, value);
}

void AppendCondition(std::string& text, const BpCondHelper& condition) {
  const bool written = !condition.Text().empty();
  if (written)
    text += Fragment(condition.IsKindTrue() ? 25605u : 25606u, condition.Text());
  // The comma joins the skips to a condition written before them; skips without a condition follow
  // their blank directly.
  if (condition.SkipCount() != 0)
    text += (written ? "," : "") + Fragment(25607u, condition.SkipCount(), condition.SkipsLeft());
}

void AppendAction(std::string& text, const std::string& action) {
  if (!action.empty())
    text += Fragment(25603u, action);
}

void AppendTask(std::string& text, const TaskRestriction& restriction) {
  if (restriction.set)
    text += Fragment(25610u, DkGetTaskName(static_cast<int32_t>(restriction.task)));
}

bool CondBreakpointMixin::Check() {
  // The task test must stay first: a hit in another task then also leaves the remembered value of
  // a "changed" condition alone.
  if (!TaskMatches(task_) || !condition_.Evaluate())
    return false;
  RunAction(action_);
  return true;
}

void CondBreakpointMixin::AppendNotes(std::string& text) const {
  AppendTask(text, task_);
  AppendCondition(text, condition_);
  AppendAction(text, action_);
}

}  // namespace Dbp
