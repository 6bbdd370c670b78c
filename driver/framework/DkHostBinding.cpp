// Plug-in mode and library mode binding, and the map of kernel plug-in
// libraries loaded by path. All of it runs on the host's calling thread.
#include "driver/framework/DkHostBinding.h"

#include "driver/framework/DkRunControl.h"
#include "driver/framework/DkLocation.h"
#include "driver/framework/DkKernel.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkKernelWrappers.h"
#include "driver/framework/DkPluginTable.h"

#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kStrict = 0;
constexpr int kAcceptLowerMajor = 1;
constexpr int kAcceptHigherMajor = 2;
constexpr int kStopTimeoutSeconds = 5;

enum : int32_t {
  kRequestShutdown = 12,
  kRequestPluginLoading = 25,
  kRequestPluginLoaded = 26,
  kRequestPluginUnloading = 27,
  kRequestPluginUnloaded = 28,
};

int32_t pluginId = 0;

std::map<std::string, std::unique_ptr<DkPlugin>>& PluginMap() {
  static std::map<std::string, std::unique_ptr<DkPlugin>> plugins;
  return plugins;
}

int16_t Register() {
  return KernelCall<DK_KERNEL_RegisterPlugin>(FillPluginTable(), &pluginId);
}

}  // namespace

int32_t GetPluginId() { return pluginId; }

int32_t BindKernelTable(const DkKernelFunctions_1* table) {
  // A host that hands over no table gets a refusal rather than a crash.
  if (!table) return static_cast<uint16_t>(-1);
  DkKernel& kernel = GetKernelBinding();
  kernel.SetTable(table);
  if (int result = kernel.CheckApiVersion(kAcceptHigherMajor)) {
    kernel.SetTable(nullptr);
    return static_cast<uint16_t>(result);
  }
  return static_cast<uint16_t>(Register());
}

int16_t BindKernelLibrary(const char* path) {
  DkKernel& kernel = GetKernelBinding();
  int16_t result = static_cast<int16_t>(kernel.Load(path, kernel.GetEntryName()));
  if (result == 0) result = static_cast<int16_t>(kernel.CheckApiVersion(kStrict));
  if (result == 0) result = KernelCall<DK_KERNEL_Initialize>();
  if (result == 0) result = Register();
  if (result != 0) kernel.UnloadLibrary();
  return result;
}

int16_t ShutdownKernel() {
  StopTargetAndWait(kStopTimeoutSeconds);
  int32_t context = KernelCall<DK_KERNEL_NewBaseContext>();
  KernelCall<DK_KERNEL_Call177>(context);  // a base context is the kernel's: nothing to hand back
  KernelRequest(kRequestShutdown);
  ClearZoneTable();
  for (auto& [path, plugin] : PluginMap()) plugin->GetTable()->Terminate();
  PluginMap().clear();
  KernelCall<DK_KERNEL_Terminate>();
  return 0;
}

int16_t LoadKernelPlugin(const char* path) {
  // Loading a path twice would initialise the library twice and lose the first
  // holder; the library that is loaded already stands.
  if (path && PluginMap().count(path)) return 0;
  KernelRequest(kRequestPluginLoading);
  auto plugin = std::make_unique<DkPlugin>();
  int16_t result = static_cast<int16_t>(plugin->Load(path, plugin->GetEntryName()));
  if (result == 0) result = static_cast<int16_t>(plugin->CheckApiVersion(kAcceptLowerMajor));
  if (result == 0) result = plugin->GetTable()->Initialize(GetKernelBinding().Table());
  if (result != 0) return result;
  PluginMap()[path] = std::move(plugin);
  KernelRequest(kRequestPluginLoaded);
  return 0;
}

int16_t UnloadKernelPlugin(const char* path) {
  auto it = path ? PluginMap().find(path) : PluginMap().end();
  if (it == PluginMap().end()) return -1;
  KernelRequest(kRequestPluginUnloading);
  it->second->GetTable()->Terminate();
  PluginMap().erase(it);
  KernelRequest(kRequestPluginUnloaded);
  return 0;
}

bool IsKernelPluginLoaded(const char* path) { return path && PluginMap().count(path) != 0; }
