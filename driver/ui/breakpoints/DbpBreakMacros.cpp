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

// The four arguments the code and data macros share, in their order around `access`; false
// for a negative skip count or an unknown condition kind.
template <typename D>
bool ReadLocEtc(KernelValue* arguments, D& descriptor) {
  descriptor.location = ValueToText(arguments[0]);
  const int32_t count = MacroNumber(arguments[1]);
  descriptor.condition = ValueToText(arguments[2]);
  if (count < 0 || !ParseConditionKind(ValueToText(arguments[3]), descriptor.conditionTrue))
    return false;
  descriptor.skipCount = static_cast<uint32_t>(count);
  return true;
}

}  // namespace

int16_t SetCodeBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  LocEtcWithSizeDescriptor descriptor;
  descriptor.action = ValueToText(arguments[4]);
  if (!ReadLocEtc(arguments, descriptor))
    return kMacroFailed;
  return CreateByMacro<CodeWithSizeCategory>(descriptor, result);
}

int16_t SetDataBreakMacro(int32_t, KernelValue* arguments, KernelValue* result) {
  DataLocEtcWithSizeDescriptor descriptor;
  descriptor.action = ValueToText(arguments[5]);
  if (!ReadLocEtc(arguments, descriptor) || !ParseDataAccess(ValueToText(arguments[4]), descriptor.access))
    return kMacroFailed;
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
