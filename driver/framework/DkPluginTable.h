// The plug-in callback table that the driver registers with the kernel.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstddef>
#include <string>

// The static table, filled with the same 45 addresses on every call.
const DkPluginCallbacks* FillPluginTable();
// Where the plug-in-info callback takes the driver's description from; null for the
// simulator's own.
void SetPluginInfoSource(DkPluginInfo (*source)());

// Copies text into a kernel buffer of the given size, cut to fit and always
// ended with a zero.
void CopyToKernelBuffer(char* buffer, std::size_t size, const std::string& text);
