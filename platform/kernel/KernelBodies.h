// The kernel's body of every slot listed in KernelEntries.def; the table wraps
// each in its trace and failure injection.
#pragma once

#include "platform/kernel/DkHostInterface.h"

namespace platform::kernel {

struct KernelBodies {
#define DK_KERNEL_ENTRY(number, name, result, params) static result name params;
#include "platform/kernel/KernelEntries.def"
#undef DK_KERNEL_ENTRY
};

}  // namespace platform::kernel
