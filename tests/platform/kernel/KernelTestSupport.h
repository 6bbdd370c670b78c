// What the kernel's tests share: calling a slot of the table by number, and a
// plug-in callback table with every entry filled, for registrations.
#pragma once

#include "platform/kernel/Kernel.h"

namespace kernel_test {

template <typename Fn>
Fn Slot(int slot) {
  return reinterpret_cast<Fn>(platform::kernel::TheKernel().Table()->slot[slot]);
}

inline void NoCallback() {}

inline DkPluginCallbacks FullCallbacks() {
  DkPluginCallbacks callbacks{};
#define DK_PLUGIN_CALLBACK(number, name, result, params) \
  callbacks.name = reinterpret_cast<DkPluginFn_##name>(&NoCallback);
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK
  return callbacks;
}

}  // namespace kernel_test
