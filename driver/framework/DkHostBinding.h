// Binding the driver to the host's kernel: in plug-in mode the host hands its
// kernel table to the driver; in library mode the framework loads the kernel
// library itself. Kernel plug-in libraries (the peripheral-simulation units) are
// loaded by path through the same binding.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>

// Low 16 bits: 0, -13 (version), or the kernel's answer to the registration.
int32_t BindKernelTable(const DkKernelFunctions_1* table);
int16_t BindKernelLibrary(const char* path);
int16_t ShutdownKernel();
int16_t LoadKernelPlugin(const char* path);
int16_t UnloadKernelPlugin(const char* path);
bool IsKernelPluginLoaded(const char* path);

// The id the kernel gave the driver at registration.
int32_t GetPluginId();
