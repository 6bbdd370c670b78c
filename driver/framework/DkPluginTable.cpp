// The 45 entries through which the kernel calls the driver: each passes the
// kernel's object back to the driver object it stands for.
#include "driver/framework/DkPluginTable.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkAliasResolver.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkMacros.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkRunControl.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTasks.h"
#include "driver/framework/DkUserBreakpoints.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

const char kDescription[] = "ZRN Q-VUE Simulator Driver for STMicroelectronics STM8";
const char kVersion[] = "1.40.1";

// No exception may reach the kernel: a callback that fails reports and
// answers false.
template <typename Body>
int32_t Guarded(const char* name, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    try {
      ReportInternalError(std::string("Unknown exception in plug-in callback ") + name);
    } catch (...) {
      std::fputs("Fatal error: unknown exception in a plug-in callback\n", stderr);
    }
    return 0;
  }
}

int32_t GetMajorVersion() { return DK_PLUGIN_MAJOR_VERSION; }
int32_t GetMinorVersion() { return DK_PLUGIN_MINOR_VERSION; }
DkPluginInfo (*pluginInfoSource)() = nullptr;

DkPluginInfo GetPluginInfo() { return pluginInfoSource ? pluginInfoSource() : DkPluginInfo{kDescription, kVersion}; }

int32_t ResolveAlias(void* resolver, const char* name, char* textBuffer) {
  return Guarded("ResolveAlias", [&] {
    std::string result;
    if (!static_cast<DkAliasResolver*>(resolver)->Resolve(name ? name : "", result)) return 0;
    CopyToKernelBuffer(textBuffer, DK_TEXT_BUFFER_SIZE, result);
    return 1;
  });
}

int32_t ExpandPath(void* expander, const char* text, char* pathBuffer) {
  return Guarded("ExpandPath", [&] {
    std::string result;
    if (!static_cast<DkPathExpander*>(expander)->Expand(text ? text : "", result)) return 0;
    CopyToKernelBuffer(pathBuffer, DK_PATH_BUFFER_SIZE, result);
    return 1;
  });
}

int32_t ExpandPath2(void* expander, const char* first, const char* second, char* pathBuffer) {
  return Guarded("ExpandPath2", [&] {
    std::string result;
    bool answered = static_cast<DkPathExpander*>(expander)->Expand2(first ? first : "", second ? second : "", result);
    CopyToKernelBuffer(pathBuffer, DK_PATH_BUFFER_SIZE, result);
    return answered ? 1 : 0;
  });
}

int32_t ResolveSymbol(void* resolver, const char* name, int32_t count, const int32_t* symbols) {
  return Guarded("ResolveSymbol", [&] { return DispatchResolveSymbol(resolver, name, count, symbols); });
}

void NotifyEvent(int32_t code) {
  Guarded("NotifyEvent", [&] {
    DispatchKernelNotification(code);
    return 0;
  });
}

void LogText(int32_t level, const char* text) {
  Guarded("LogText", [&] {
    DispatchLogText(level, text);
    return 0;
  });
}

DkLocationRemapper* Remapper(void* object) { return static_cast<DkLocationRemapper*>(object); }

int32_t RemapLocation1(void* remapper, const DkKernelLocation* location, int32_t a, int32_t b, int32_t c) {
  return Guarded("RemapLocation1", [&] { return Remapper(remapper)->RemapLocation1(DkLocation(*location), a, b, c); });
}

int32_t RemapLocation2(void* remapper, const DkKernelLocation* location, int32_t a, int32_t b, int32_t c) {
  return Guarded("RemapLocation2", [&] { return Remapper(remapper)->RemapLocation2(DkLocation(*location), a, b, c); });
}

int16_t GetRemappedLocation(void* remapper, DkKernelLocation* location) {
  return static_cast<int16_t>(Guarded("GetRemappedLocation", [&] {
    DkLocation place(*location);
    int16_t result = Remapper(remapper)->GetRemappedLocation(place);
    *location = place.ToRecord();
    return result;
  }));
}

int64_t GetRemappedValue(void* remapper, const DkKernelLocation* location) {
  int64_t value = 0;
  Guarded("GetRemappedValue", [&] {
    value = static_cast<int64_t>(Remapper(remapper)->GetRemappedValue(DkLocation(*location)));
    return 0;
  });
  return value;
}

int32_t RemapperFlag(void* remapper) {
  return Guarded("RemapperFlag", [&] { return Remapper(remapper)->RemapperFlag() ? 1 : 0; });
}

void RegisterMacrosCallback() {
  Guarded("RegisterMacros", [] {
    RegisterMacros();
    return 0;
  });
}

void UnregisterMacrosCallback() {
  Guarded("UnregisterMacros", [] {
    UnregisterMacros();
    return 0;
  });
}

// A macro that throws anything but its 16-bit answer fails with -1 after the report.
int16_t CallMacroCallback(int32_t count, const int32_t* arguments, const void* row, int32_t result) {
  int16_t answer = -1;
  Guarded("CallMacro", [&] {
    answer = CallMacro(count, arguments, row, result);
    return 0;
  });
  return answer;
}

DkExecutor* Executor(void* object) { return static_cast<DkExecutor*>(object); }

int32_t ExecutorCallback1(void* executor) {
  return Guarded("ExecutorCallback1", [&] { return ExecutorResultToKernel(Executor(executor)->Callback3()); });
}

int32_t ExecutorCallback2(void* executor) {
  return Guarded("ExecutorCallback2", [&] { return ExecutorResultToKernel(Executor(executor)->Callback1()); });
}

int32_t ExecutorCallback3(void* executor) {
  return Guarded("ExecutorCallback3", [&] { return ExecutorResultToKernel(Executor(executor)->Callback2()); });
}

int16_t GetTasks(int32_t* count, int32_t** ids) {
  return static_cast<int16_t>(Guarded("GetTasks", [&] { return DispatchGetTasks(count, ids); }));
}

void FreeTasks(int32_t* ids) { DispatchFreeTasks(ids); }

int32_t GetTaskName(int32_t task, char* buffer) {
  return Guarded("GetTaskName", [&] { return DispatchGetTaskName(task, buffer); });
}

int32_t TaskQuery3() { return Guarded("TaskQuery3", [] { return DispatchTaskQuery3(); }); }
int32_t TaskFlag(int32_t task) { return Guarded("TaskFlag", [&] { return DispatchTaskFlag(task); }); }

int64_t TaskQuery5(int32_t value) {
  int64_t answer = 0;
  Guarded("TaskQuery5", [&] {
    answer = DispatchTaskQuery5(value);
    return 0;
  });
  return answer;
}

void TaskRelease(void* object) {
  Guarded("TaskRelease", [&] {
    DispatchTaskRelease(object);
    return 0;
  });
}

int32_t GetServiceProviders(intptr_t* services, int32_t count) {
  return Guarded("GetServiceProviders", [&] { return DispatchGetServiceProviders(services, count); });
}

int32_t LibSupportQuery(int32_t kind, int32_t flag) {
  return Guarded("LibSupportQuery", [&] { return DispatchLibSupportQuery(kind, flag); });
}

int32_t LibSupportQuery2(int32_t kind) { return Guarded("LibSupportQuery2", [&] { return DispatchLibSupportQuery2(kind); }); }

template <typename T>
T* KernelObject(void* object) {
  if (!object) throw std::invalid_argument("the kernel passed no object");
  return static_cast<T*>(object);
}
DkUserBreakCategoryProvider* Category(void* object) { return KernelObject<DkUserBreakCategoryProvider>(object); }
// The kernel holds a breakpoint's plain face, whatever its class.
DkUserBreakpointBase* Breakpoint(void* object) { return KernelObject<DkUserBreakpointBase>(object); }

void BreakCategoryText1(void* category, char* textBuffer) {
  Guarded("BreakCategoryText1", [&] {
    CopyToKernelBuffer(textBuffer, DK_TEXT_BUFFER_SIZE, Category(category)->GetName());
    return 0;
  });
}

void BreakCategoryText2(void* category, char* textBuffer) {
  Guarded("BreakCategoryText2", [&] {
    CopyToKernelBuffer(textBuffer, DK_TEXT_BUFFER_SIZE, Category(category)->GetDisplayName());
    return 0;
  });
}

int32_t CategorySupportsBreakType(void* category, int16_t breakType) {
  return Guarded("CategorySupportsBreakType", [&] { return Category(category)->SupportsBreakType(breakType) ? 1 : 0; });
}

int32_t CategoryCreateBreakpoint(void* category, int32_t locationExpression, int16_t breakType) {
  return Guarded("CategoryCreateBreakpoint", [&] {
    // The wrapper takes the kernel's handle over and frees it on return.
    DkUle ule(locationExpression);
    DkUleUserBreakpointBase* created = Category(category)->CreateBreakpoint(ule, breakType);
    return created ? created->GetHandle() : 0;
  });
}

int32_t CategoryNewBreakpoint(void* category) {
  return Guarded("CategoryNewBreakpoint", [&] {
    DkUserBreakpointBase* created = Category(category)->NewBreakpoint();
    return created ? created->GetHandle() : 0;
  });
}

int32_t CategoryDeleteBreakpoint(void* category, void* breakpoint) {
  return Guarded("CategoryDeleteBreakpoint",
                 [&] { return Category(category)->DeleteBreakpoint(Breakpoint(breakpoint)) ? 1 : 0; });
}

int32_t BreakpointGetUle(void* breakpoint) {
  return Guarded("BreakpointGetUle", [&] {
    DkUleUserBreakpointBase* face = Breakpoint(breakpoint)->GetUleFace();
    if (!face) return 0;
    DkUle ule;
    face->GetUle(ule);
    // The kernel owns the clone.
    return KernelCall<DK_KERNEL_CloneUle>(ule.GetHandle());
  });
}

void BreakpointSetUle(void* breakpoint, int32_t locationExpression) {
  Guarded("BreakpointSetUle", [&] {
    DkUle ule(locationExpression);
    if (DkUleUserBreakpointBase* face = Breakpoint(breakpoint)->GetUleFace()) face->SetUle(ule);
    return 0;
  });
}

int32_t BreakpointIsEnabled(void* breakpoint) {
  return Guarded("BreakpointIsEnabled", [&] { return Breakpoint(breakpoint)->IsEnabled() ? 1 : 0; });
}

int32_t BreakpointSetEnabled(void* breakpoint, int32_t enabled) {
  return Guarded("BreakpointSetEnabled", [&] { return Breakpoint(breakpoint)->SetEnabled(enabled != 0) ? 1 : 0; });
}

int32_t BreakpointGetBreakType(void* breakpoint) {
  return Guarded("BreakpointGetBreakType", [&] {
    DkUleUserBreakpointBase* face = Breakpoint(breakpoint)->GetUleFace();
    return face ? face->GetBreakType() : static_cast<int32_t>(kBreakCode);
  });
}

int32_t CategoryEditBreakpoint(void* category, void* breakpoint) {
  return Guarded("CategoryEditBreakpoint",
                 [&] { return Category(category)->EditBreakpoint(Breakpoint(breakpoint)) ? 1 : 0; });
}

// A category that fails to name its icon gets the default one.
const char* IconName(const char* entry, void* category, const char* (DkUserBreakCategoryProvider::*get)()) {
  const char* name = "DEFAULT";
  Guarded(entry, [&] {
    name = (Category(category)->*get)();
    return 0;
  });
  return name;
}

const char* CategoryGetIconName(void* category) {
  return IconName("CategoryGetIconName", category, &DkUserBreakCategoryProvider::GetIconName);
}

const char* CategoryGetDisabledIconName(void* category) {
  return IconName("CategoryGetDisabledIconName", category, &DkUserBreakCategoryProvider::GetDisabledIconName);
}

// At most length characters, padded with zeros, and the last one always zero;
// a length of 0 leaves the buffer alone.
void BreakpointGetText(void* breakpoint, char* buffer, int32_t length, int32_t details) {
  Guarded("BreakpointGetText", [&] {
    if (!buffer || length <= 0) return 0;
    std::string text = Breakpoint(breakpoint)->GetText(details != 0);
    auto size = static_cast<std::size_t>(length);
    std::size_t copied = std::min(text.size(), size);
    std::memcpy(buffer, text.data(), copied);
    std::memset(buffer + copied, 0, size - copied);
    buffer[size - 1] = '\0';
    return 0;
  });
}

DkPluginCallbacks BuildTable() {
  DkPluginCallbacks table{};
  table.GetMajorVersion = &GetMajorVersion;
  table.GetMinorVersion = &GetMinorVersion;
  table.GetPluginInfo = &GetPluginInfo;
  table.ResolveAlias = &ResolveAlias;
  table.ExpandPath = &ExpandPath;
  table.ExpandPath2 = &ExpandPath2;
  table.ResolveSymbol = &ResolveSymbol;
  table.NotifyEvent = &NotifyEvent;
  table.ExecutorCallback1 = &ExecutorCallback1;
  table.RegisterMacros = &RegisterMacrosCallback;
  table.UnregisterMacros = &UnregisterMacrosCallback;
  table.CallMacro = &CallMacroCallback;
  table.ExecutorCallback2 = &ExecutorCallback2;
  table.ExecutorCallback3 = &ExecutorCallback3;
  table.RemapLocation1 = &RemapLocation1;
  table.RemapLocation2 = &RemapLocation2;
  table.GetRemappedLocation = &GetRemappedLocation;
  table.GetRemappedValue = &GetRemappedValue;
  table.RemapperFlag = &RemapperFlag;
  table.LogText = &LogText;
  table.GetTasks = &GetTasks;
  table.FreeTasks = &FreeTasks;
  table.GetTaskName = &GetTaskName;
  table.TaskQuery3 = &TaskQuery3;
  table.TaskFlag = &TaskFlag;
  table.GetServiceProviders = &GetServiceProviders;
  table.LibSupportQuery = &LibSupportQuery;
  table.LibSupportQuery2 = &LibSupportQuery2;
  table.TaskQuery5 = &TaskQuery5;
  table.TaskRelease = &TaskRelease;
  table.BreakCategoryText1 = &BreakCategoryText1;
  table.BreakCategoryText2 = &BreakCategoryText2;
  table.CategorySupportsBreakType = &CategorySupportsBreakType;
  table.CategoryCreateBreakpoint = &CategoryCreateBreakpoint;
  table.CategoryNewBreakpoint = &CategoryNewBreakpoint;
  table.CategoryDeleteBreakpoint = &CategoryDeleteBreakpoint;
  table.BreakpointGetUle = &BreakpointGetUle;
  table.BreakpointSetUle = &BreakpointSetUle;
  table.BreakpointIsEnabled = &BreakpointIsEnabled;
  table.BreakpointSetEnabled = &BreakpointSetEnabled;
  table.BreakpointGetBreakType = &BreakpointGetBreakType;
  table.CategoryEditBreakpoint = &CategoryEditBreakpoint;
  table.CategoryGetIconName = &CategoryGetIconName;
  table.CategoryGetDisabledIconName = &CategoryGetDisabledIconName;
  table.BreakpointGetText = &BreakpointGetText;
  return table;
}

}  // namespace

const DkPluginCallbacks* FillPluginTable() {
  static const DkPluginCallbacks table = BuildTable();
  return &table;
}

void CopyToKernelBuffer(char* buffer, std::size_t size, const std::string& text) {
  if (!buffer || size == 0) return;
  std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void SetPluginInfoSource(DkPluginInfo (*source)()) { pluginInfoSource = source; }
