// The 45 entries through which the kernel calls the driver. Entries whose
// objects belong to parts of the driver that are not built yet report that
// loudly and answer failure.
#include "driver/framework/DkPluginTable.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkAliasResolver.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkMacros.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkRunControl.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTasks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <type_traits>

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
DkPluginInfo GetPluginInfo() { return {kDescription, kVersion}; }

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

// An entry whose serving object does not exist in this driver yet.
template <const char* Name, typename Fn>
struct Unserved;

template <const char* Name, typename R, typename... A>
struct Unserved<Name, R (*)(A...)> {
  static R Call(A...) {
    Guarded(Name, [] {
      ReportInternalError(std::string("The plug-in callback ") + Name + " is not served by this driver yet");
      return 0;
    });
    if constexpr (std::is_arithmetic_v<R>) return static_cast<R>(-1);
    if constexpr (!std::is_void_v<R> && !std::is_arithmetic_v<R>) return R{};
  }
};

#define DK_PLUGIN_CALLBACK(number, name, result, params) constexpr char kName_##name[] = #name;
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK

DkPluginCallbacks BuildTable() {
  DkPluginCallbacks table;
#define DK_PLUGIN_CALLBACK(number, name, result, params) table.name = &Unserved<kName_##name, DkPluginFn_##name>::Call;
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK
  // The entries served here.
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
