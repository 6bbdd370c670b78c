// A macro's breakpoint is made through its kind's category and enabled at once; only a
// breakpoint that could be enabled counts as set by the macro.
#include "driver/ui/breakpoints/DbpBreakMacros.h"

#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"

#include <string>

namespace Dbp {

namespace {

constexpr int16_t kMacroFailed = -1;

// The low 32 bits, signed.
int32_t MacroNumber(const KernelValue& value) { return static_cast<int32_t>(ValueToInt64(value)); }

// The new breakpoint's id, or 0 while the kind's category is absent or when enabling fails
// (the breakpoint then stays, disabled).
template <typename Category, typename D>
int16_t CreateByMacro(const D& descriptor, KernelValue* result) {
  int32_t id = 0;
  if (auto* breakpoint = Category::CreateFromDescriptor(descriptor); breakpoint && breakpoint->SetEnabled(true)) {
    id = breakpoint->GetId();
    RecordMacroBreakpoint(id);
  }
  result->SetInt64(id);
  return 0;
}

// The four arguments the code and data macros share, in their order around `access`.
template <typename D>
void ReadLocEtc(KernelValue* arguments, D& descriptor, int32_t& count, std::string& conditionKind) {
  descriptor.location = ValueToText(arguments[0]);
  count = MacroNumber(arguments[1]);
  descriptor.condition = ValueToText(arguments[2]);
  conditionKind = ValueToText(arguments[3]);
}

}  // namespace

int16_t SetCodeBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  LocEtcWithSizeDescriptor descriptor;
  int32_t count = 0;
  std::string conditionKind;
  ReadLocEtc(arguments, descriptor, count, conditionKind);
  descriptor.action = ValueToText(arguments[4]);
  if (count < 0 || !ParseConditionKind(conditionKind, descriptor.conditionTrue))
    return kMacroFailed;
  descriptor.skipCount = static_cast<uint32_t>(count);
  return CreateByMacro<CodeWithSizeCategory>(descriptor, result);
}

int16_t SetDataBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DataLocEtcWithSizeDescriptor descriptor;
  int32_t count = 0;
  std::string conditionKind;
  ReadLocEtc(arguments, descriptor, count, conditionKind);
  const std::string access = ValueToText(arguments[4]);
  descriptor.action = ValueToText(arguments[5]);
  if (count < 0 || !ParseConditionKind(conditionKind, descriptor.conditionTrue) ||
      !ParseDataAccess(access, descriptor.access))
    return kMacroFailed;
  descriptor.skipCount = static_cast<uint32_t>(count);
  return CreateByMacro<DataWithSizeCategory>(descriptor, result);
}

int16_t SetLogBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  LogDescriptor descriptor;
  descriptor.location = ValueToText(arguments[0]);
  descriptor.message = ValueToText(arguments[1]);
  const std::string messageKind = ValueToText(arguments[2]);
  descriptor.condition = ValueToText(arguments[3]);
  const std::string conditionKind = ValueToText(arguments[4]);
  if (!ParseMessageKind(messageKind, descriptor.macroStyle) ||
      !ParseConditionKind(conditionKind, descriptor.conditionTrue))
    return kMacroFailed;
  return CreateByMacro<LogCategory>(descriptor, result);
}

int16_t SetSimBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DataImmDescriptor descriptor;
  descriptor.location = ValueToText(arguments[0]);
  const std::string access = ValueToText(arguments[1]);
  descriptor.action = ValueToText(arguments[2]);
  if (!ParseImmediateAccess(access, descriptor.access))
    return kMacroFailed;
  return CreateByMacro<DataImmCategory>(descriptor, result);
}

int16_t SetDataLogBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DataLogDescriptor descriptor;
  descriptor.location = ValueToText(arguments[0]);
  const std::string access = ValueToText(arguments[1]);
  if (!ParseDataAccess(access, descriptor.access))
    return kMacroFailed;
  return CreateByMacro<DataLogCategory>(descriptor, result);
}

int16_t SetTraceStartBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  LocOnlyDescriptor descriptor;
  descriptor.location = ValueToText(arguments[0]);
  return CreateByMacro<TraceStartCategory>(descriptor, result);
}

int16_t SetTraceStopBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  LocOnlyDescriptor descriptor;
  descriptor.location = ValueToText(arguments[0]);
  return CreateByMacro<TraceStopCategory>(descriptor, result);
}

int16_t ClearBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  const int32_t id = MacroNumber(arguments[0]);
  if (id == 0)
    return kMacroFailed;
  ClearMacroBreakpoint(id);
  result->SetInt64(0);
  return 0;
}

}  // namespace Dbp
