// What each kind of the hardware family registers per address, how it describes itself
// (through its descriptor) and how the immediate and log kinds take a hit.
#include "driver/framework/MessageFormat.h"
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"

namespace Dbu {

std::string CodeBreakpoint::GetSummary() { return CodeBreakpointDescr(*this).GetText(); }
std::string SimpleCodeBreakpoint::GetSummary() { return SimpleCodeBreakpointDescr(*this).GetText(); }
std::string DataBreakpoint::GetSummary() { return DataBreakpointDescr(*this).GetText(); }
std::string ImmBreakpoint::GetSummary() { return ImmBreakpointDescr(*this).GetText(); }
std::string TraceBreakpoint::GetSummary() { return TraceBreakpointDescr(*this).GetText(); }
std::string TraceStartBreakpoint::GetSummary() { return TraceStartBreakpointDescr(*this).GetText(); }
std::string TraceStopBreakpoint::GetSummary() { return TraceStopBreakpointDescr(*this).GetText(); }

bool CodeBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t count) {
  return AddLowLevelBreak(at, TduBreakFetch, CodeBpCategory::HasSize() ? count : 1);
}

bool SimpleCodeBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t) {
  return AddLowLevelBreak(at, TduBreakFetch, 1);
}

bool TraceBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t count) {
  return AddLowLevelBreak(at, TduBreakFetch, TraceBpCategory::HasSize() ? count : 1);
}

bool TraceTriggerBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t) {
  return AddLowLevelBreak(at, GetBreakKind(), 1);
}

bool ImmBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t) {
  if ((access & 1) != 0 && !AddLowLevelBreak(at, TduBreakReadImmediate, 1))
    return false;
  if ((access & 2) != 0 && !AddLowLevelBreak(at, TduBreakWriteImmediate, 1))
    return false;
  return true;
}

bool DataBreakpoint::CreateLowLevelBreak(const DkLocation& at, uint32_t count) {
  const uint32_t units = DataBpCategory::HasSize() ? count : 1;
  BfUserBreakCategoryProvider& category = Category();
  if (DataBpCategory::HasReadWrite()) {
    if (access == 3 && category.SupportsBreakType(kBreakDataReadWrite))
      return AddLowLevelBreak(at, TduBreakReadWrite, units);
    if (access == 1 && category.SupportsBreakType(kBreakDataRead))
      return AddLowLevelBreak(at, TduBreakRead, units);
    if (access == 2 && category.SupportsBreakType(kBreakDataWrite))
      return AddLowLevelBreak(at, TduBreakWrite, units);
    return true;
  }
  if ((access & 1) != 0 && category.SupportsBreakType(kBreakDataRead) && !AddLowLevelBreak(at, TduBreakRead, units))
    return false;
  if ((access & 2) != 0 && category.SupportsBreakType(kBreakDataWrite) && !AddLowLevelBreak(at, TduBreakWrite, units))
    return false;
  return true;
}

int32_t DataBreakpoint::GetBreakType() {
  if ((access & 1) == 0)
    return kBreakDataWrite;
  return (access & 2) != 0 ? kBreakDataReadWrite : kBreakDataRead;
}

bool ImmBreakpoint::OnHit() {
  RunAction();
  return false;
}

void TraceBreakpoint::Notify(uint8_t code) {
  if (code == kDkEventCountsReset)
    hitCount_ = 0;
}

// The message, or with the macro style the text the kernel makes of it ("__smessage"
// arguments), without the quotes of a string value; failures land in the line.
std::string TraceBreakpoint::LineText() {
  if (!macroStyle_)
    return message_;
  std::string text;
  KernelExpression expression;
  if (expression.CompileInNewContext("__smessage " + message_, false, &text) != 0)
    return text;
  KernelValue value = KernelValue::Create();
  if (expression.EvaluateInNewContext(value, false, false, false, &text) != 0)
    return text;
  if (value.Format(text, 0, false) != 0)
    return (MessageFormat(25620u) % message_).Str();
  if (!text.empty() && text.back() == '"')
    text.pop_back();
  if (!text.empty() && text.front() == '"')
    text.erase(text.begin());
  return text;
}

bool TraceBreakpoint::OnHit() {
  if (!IsTaskCurrent() || GetCondition().Evaluate() == DbuBpStdCondition::kGoOn)
    return false;
  const std::string text = LineText();
  KernelLog("[" + LocationDisplayText(Location()) + "] #" + std::to_string(hitCount_) + " " + text);
  ++hitCount_;
  return false;
}

}  // namespace Dbu
