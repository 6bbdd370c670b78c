// The 45 entries through which the kernel calls the driver. Entries whose
// objects belong to parts of the driver that are not built yet report that
// loudly and answer failure.
#include "driver/framework/DkPluginTable.h"

#include "driver/framework/DbuReports.h"
#include "driver/framework/DkAliasResolver.h"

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
