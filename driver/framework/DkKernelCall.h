// Calls into the host's kernel by slot number, typed by the slot list of the
// shared host interface: KernelCall<DK_KERNEL_ResolveLocation>(context, &in, &out).
// The table pointer is read from the binding object; nothing else is in the way,
// so this is the path for calls made on every simulated access.
#pragma once

#include "driver/framework/DkKernel.h"
#include "platform/kernel/DkHostInterface.h"

template <int Slot>
struct DkKernelSlotType;

#define DK_KERNEL_ENTRY(number, name, result, params) \
  template <>                                         \
  struct DkKernelSlotType<number> {                   \
    using Fn = DkKernelFn_##name;                     \
  };
#include "platform/kernel/KernelEntries.def"
#undef DK_KERNEL_ENTRY

template <int Slot>
inline typename DkKernelSlotType<Slot>::Fn KernelEntry(const DkKernelFunctions_1* table) {
  return reinterpret_cast<typename DkKernelSlotType<Slot>::Fn>(table->slot[Slot]);
}

// Calls the slot of the bound kernel; binding must have happened.
template <int Slot, typename... Arguments>
inline auto KernelCall(Arguments... arguments) {
  return KernelEntry<Slot>(GetKernelBinding().Table())(arguments...);
}

inline bool KernelIsBound() { return GetKernelBinding().Table() != nullptr; }
