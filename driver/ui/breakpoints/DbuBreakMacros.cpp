// A macro's breakpoint is enabled before it is attached: one that cannot be placed, or
// whose condition or action does not compile, is discarded and the macro answers id 0.
#include "driver/ui/breakpoints/DbuBreakMacros.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"

#include <memory>
#include <string>

namespace {

constexpr int16_t kDbuMacroFailed = -1;

// The settings of the code and data macros.
struct DbuMacroBreak {
  std::string location;
  DbuBpStdConditionData condition;
  DbuBpActionData action;
};

// The location, count, condition and its kind; false for a negative count or an unknown kind.
bool DbuReadMacroBreak(KernelValue* arguments, const KernelValue& action, DbuMacroBreak& settings) {
  settings.location = ValueToText(arguments[0]);
  const auto count = static_cast<int32_t>(ValueToInt64(arguments[1]));
  const std::string condition = ValueToText(arguments[2]);
  const std::string kind = ValueToText(arguments[3]);
  settings.action.SetExpression(ValueToText(action));
  bool conditionTrue = true;
  if (count < 0 || !Dbp::ParseConditionKind(kind, conditionTrue))
    return false;
  settings.condition.SetSkipCount(static_cast<uint32_t>(count));
  settings.condition.SetExpression(condition, conditionTrue ? 0 : 1);
  return true;
}

// Enables, then attaches; the id, or 0 with the breakpoint discarded.
int32_t DbuPlaceMacroBreak(std::unique_ptr<Dbu::CommonUleBreakpoint> breakpoint, const DbuMacroBreak& settings,
                           bool conditional) {
  if (conditional) {
    if (!settings.condition.Validate() || !settings.action.Validate())
      return 0;
    breakpoint->SetCondition(settings.condition);
    breakpoint->SetAction(settings.action);
  }
  if (!breakpoint->SetEnabled(true))
    return 0;
  Dbu::CommonUleBreakpoint* placed = breakpoint.release();
  placed->Attach(placed->Category());
  KernelOption9();
  return placed->GetId();
}

int16_t DbuAnswerMacro(int32_t id, KernelValue* result) {
  if (id != 0)
    Dbp::RecordMacroBreakpoint(id);
  result->SetInt64(id);
  return 0;
}

}  // namespace

int16_t DbuSetCodeBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DbuMacroBreak settings;
  if (!DbuReadMacroBreak(arguments, arguments[4], settings))
    return kDbuMacroFailed;
  const DkUle location = MakeUle(settings.location, false, 1);
  if (location.GetHandle() == 0)
    return DbuAnswerMacro(0, result);
  if (Dbu::CodeBpCategory* code = Dbu::CodeBpCategory::Instance())
    return DbuAnswerMacro(
        DbuPlaceMacroBreak(std::make_unique<Dbu::CodeBreakpoint>(location, *code), settings, true), result);
  Dbu::SimpleCodeBpCategory* simple = Dbu::SimpleCodeBpCategory::Instance();
  if (!simple)
    return DbuAnswerMacro(0, result);
  if (!settings.condition.GetExpression().empty() || !settings.action.GetExpression().empty())
    ReportWarningDontAsk("DBU_WARN_SIMPLE_CODE_MACRO", MessageFormat(25706u).Str());
  return DbuAnswerMacro(
      DbuPlaceMacroBreak(std::make_unique<Dbu::SimpleCodeBreakpoint>(location, *simple), settings, false), result);
}

int16_t DbuSetDataBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DbuMacroBreak settings;
  int32_t access = 0;
  if (!DbuReadMacroBreak(arguments, arguments[5], settings) ||
      !Dbp::ParseDataAccess(ValueToText(arguments[4]), access))
    return kDbuMacroFailed;
  Dbu::DataBpCategory* data = Dbu::DataBpCategory::Instance();
  const DkUle location = MakeUle(settings.location, true, 1);
  if (!data || location.GetHandle() == 0)
    return DbuAnswerMacro(0, result);
  auto breakpoint = std::make_unique<Dbu::DataBreakpoint>(location, *data);
  // The simulator family's "both" is 0.
  breakpoint->access = access == 0 ? 3 : access;
  return DbuAnswerMacro(DbuPlaceMacroBreak(std::move(breakpoint), settings, true), result);
}
