// Builds the kernel function table from KernelEntries.def: each listed slot
// calls its body, one slot at a time, through the trace and the failure
// injection; every other slot traps, naming its number.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"
#include "platform/kernel/KernelTrace.h"

#include <array>
#include <type_traits>
#include <utility>

namespace platform::kernel {

namespace {

template <int Slot, const char* Name, typename Fn, Fn Body>
struct Traced;

template <int Slot, const char* Name, typename R, typename... A, R (*Body)(A...)>
struct Traced<Slot, Name, R (*)(A...), Body> {
  // Simulators call some slots on every data access: without a trace or an
  // injected failure a call costs an uncontended lock, one look-up and the body.
  static R Call(A... arguments) {
    const KernelSerialized serialized;
    const Kernel& kernel = TheKernel();
    auto head = [&] { return std::to_string(Slot) + " " + Name + "(" + TraceArguments(arguments...) + ")"; };
    if constexpr (std::is_integral_v<R>) {
      if (auto injected = kernel.Injected(Slot)) {
        if (kernel.Tracing()) kernel.Trace(head() + " -> " + std::to_string(*injected) + " (injected)");
        return static_cast<R>(*injected);
      }
    }
    // The arguments are written before the call: a body may free what they
    // point at (FreeString gives its text back).
    const std::string called = kernel.Tracing() ? head() : std::string();
    if constexpr (std::is_void_v<R>) {
      Body(arguments...);
      if (kernel.Tracing()) kernel.Trace(called);
    } else {
      R result = Body(arguments...);
      if (kernel.Tracing()) kernel.Trace(called + " -> " + TraceValue(result));
      return result;
    }
  }
};

template <int Slot>
void TrapSlot() {
  TheKernel().Trap(Slot);
}

template <std::size_t... Slots>
constexpr std::array<DkKernelSlot, sizeof...(Slots)> TrapSlots(std::index_sequence<Slots...>) {
  return {&TrapSlot<Slots>...};
}

#define DK_KERNEL_ENTRY(number, name, result, params) constexpr char kName_##name[] = #name;
#include "platform/kernel/KernelEntries.def"
#undef DK_KERNEL_ENTRY

DkKernelFunctions_1 BuildTable() {
  DkKernelFunctions_1 table;
  auto traps = TrapSlots(std::make_index_sequence<DK_KERNEL_SLOT_COUNT>());
  for (int i = 0; i < DK_KERNEL_SLOT_COUNT; ++i) table.slot[i] = traps[i];
#define DK_KERNEL_ENTRY(number, name, result, params)                                                      \
  table.slot[number] = reinterpret_cast<DkKernelSlot>(                                                     \
      &Traced<number, kName_##name, DkKernelFn_##name, &KernelBodies::name>::Call);
#include "platform/kernel/KernelEntries.def"
#undef DK_KERNEL_ENTRY
  return table;
}

}  // namespace

const DkKernelFunctions_1* Kernel::Table() const {
  static const DkKernelFunctions_1 table = BuildTable();
  return &table;
}

}  // namespace platform::kernel

extern "C" const DkKernelFunctions_1* KernelApi_4(void) { return platform::kernel::TheKernel().Table(); }
