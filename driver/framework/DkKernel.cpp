// Which entry and versions the kernel and the kernel plug-in libraries answer.
#include "driver/framework/DkKernel.h"

#include "driver/framework/DkKernelCall.h"

DkKernel::DkKernel() : DcDynamicLib("kernel.dll") {}
const char* DkKernel::GetEntryName() const { return DK_KERNEL_API_ENTRY; }
int32_t DkKernel::GetExpectedMajorVersion() const { return DK_KERNEL_MAJOR_VERSION; }
int32_t DkKernel::GetExpectedMinorVersion() const { return DK_KERNEL_MINOR_VERSION; }
int32_t DkKernel::GetMajorVersion() const { return KernelEntry<DK_KERNEL_GetMajorVersion>(Table())(); }
int32_t DkKernel::GetMinorVersion() const { return KernelEntry<DK_KERNEL_GetMinorVersion>(Table())(); }

DkPlugin::DkPlugin() : DcDynamicLib(nullptr) {}
const char* DkPlugin::GetEntryName() const { return DK_PLUGIN_API_ENTRY; }
int32_t DkPlugin::GetExpectedMajorVersion() const { return 0; }
int32_t DkPlugin::GetExpectedMinorVersion() const { return 0; }
int32_t DkPlugin::GetMajorVersion() const { return GetTable()->GetMajorVersion(); }
int32_t DkPlugin::GetMinorVersion() const { return GetTable()->GetMinorVersion(); }
const char* DkPlugin::NullEntry(const void* table) const {
  const auto& functions = *static_cast<const DkPluginFunctions_1*>(table);
  if (!functions.GetMajorVersion) return "GetMajorVersion";
  if (!functions.GetMinorVersion) return "GetMinorVersion";
  if (!functions.Initialize) return "Initialize";
  if (!functions.Terminate) return "Terminate";
  return nullptr;
}

DkKernel& GetKernelBinding() {
  static DkKernel kernel;
  return kernel;
}
