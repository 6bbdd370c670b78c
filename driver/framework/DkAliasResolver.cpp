// Registration of alias resolvers and path expanders with the kernel.
#include "driver/framework/DkAliasResolver.h"

#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"

DkAliasResolver::DkAliasResolver() { KernelCall<DK_KERNEL_RegisterAliasResolver>(GetPluginId(), static_cast<void*>(this)); }
DkAliasResolver::~DkAliasResolver() { KernelCall<DK_KERNEL_UnregisterAliasResolver>(); }

DkPathExpander::DkPathExpander() { KernelCall<DK_KERNEL_RegisterPathExpander>(GetPluginId(), static_cast<void*>(this)); }
DkPathExpander::~DkPathExpander() { KernelCall<DK_KERNEL_UnregisterPathExpander>(); }
