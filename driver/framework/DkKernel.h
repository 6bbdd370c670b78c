// The binding to the host's kernel (entry "KernelApi_4", version 4.11, default
// library "kernel.dll") and the kernel plug-in libraries (entry "PluginApi_3",
// version 0.0).
#pragma once

#include "driver/framework/DcDynamicLib.h"
#include "platform/kernel/DkHostInterface.h"

class DkKernel : public DcDynamicLib<DkKernelFunctions_1> {
public:
  DkKernel();
  const char* GetEntryName() const override;
  int32_t GetExpectedMajorVersion() const override;
  int32_t GetExpectedMinorVersion() const override;
  int32_t GetMajorVersion() const override;
  int32_t GetMinorVersion() const override;

  const DkKernelFunctions_1* Table() const { return GetTable(); }
};

class DkPlugin : public DcDynamicLib<DkPluginFunctions_1> {
public:
  DkPlugin();
  const char* GetEntryName() const override;
  int32_t GetExpectedMajorVersion() const override;
  int32_t GetExpectedMinorVersion() const override;
  int32_t GetMajorVersion() const override;
  int32_t GetMinorVersion() const override;

protected:
  const char* NullEntry(const void* table) const override;
};

// The one kernel binding of the library.
DkKernel& GetKernelBinding();
