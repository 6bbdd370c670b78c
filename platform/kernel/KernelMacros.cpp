// The kernel's macro system as drivers reach it: registration of macros, their
// results, and the entries whose meaning is the kernel's own.
#include "platform/kernel/KernelMacros.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelBodies.h"

#include <algorithm>
#include <iterator>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

}  // namespace

const RegisteredMacro* MacroTable::Find(const std::string& name) const {
  for (const RegisteredMacro& macro : macros)
    if (macro.name == name) return &macro;
  return nullptr;
}

int16_t Kernel::RunMacro(const std::string& name, const std::vector<int32_t>& arguments, int32_t result) {
  KernelSerialized held;
  const RegisteredMacro* macro = macros_.Find(name);
  const DkPluginCallbacks* callbacks = macro ? PluginCallbacks(macro->pluginId) : nullptr;
  if (!callbacks || static_cast<int32_t>(arguments.size()) != macro->argumentCount) {
    // Not passed on: the arguments stay the kernel's to free.
    for (int32_t value : arguments) KernelBodies::FreeValue(value);
    return callbacks ? -2 : -1;
  }
  macros_.resultSlots.push_back(result);
  const int32_t argumentCount = macro->argumentCount;
  const void* row = macro->row;
  int16_t answer = 0;
  {
    KernelCallout out;
    answer = callbacks->CallMacro(argumentCount, arguments.empty() ? nullptr : arguments.data(), row, result);
  }
  // Another thread's macro may have pushed its slot while this one ran: take out this one's,
  // unless a reset meanwhile took every slot.
  std::vector<int32_t>& slots = macros_.resultSlots;
  const auto own = std::find(slots.rbegin(), slots.rend(), result);
  if (own != slots.rend()) slots.erase(std::prev(own.base()));
  return answer;
}

std::size_t Kernel::MacroCount() {
  KernelSerialized held;
  return macros_.macros.size();
}

std::optional<int32_t> Kernel::MacroArgumentCount(const std::string& name) {
  KernelSerialized held;
  const RegisteredMacro* macro = macros_.Find(name);
  return macro ? std::optional<int32_t>(macro->argumentCount) : std::nullopt;
}

int16_t KernelBodies::RegisterMacro(int32_t pluginId, const char* name, const char* parameters, int32_t count,
                                    const void* row) {
  if (!K().PluginCallbacks(pluginId) || !name || !row || count < 0) {
    K().Misuse("RegisterMacro without a registered plug-in, a name or a row");
    return -1;
  }
  K().Macros().macros.push_back({pluginId, name, parameters ? parameters : "", count, row});
  return 0;
}

int16_t KernelBodies::UnregisterMacro(const char* name) {
  auto& macros = K().Macros().macros;
  auto found = std::find_if(macros.begin(), macros.end(),
                            [&](const RegisteredMacro& macro) { return name && macro.name == name; });
  if (found == macros.end()) {
    K().Misuse(std::string("UnregisterMacro of a macro never registered: ") + (name ? name : "null"));
    return -1;
  }
  macros.erase(found);
  return 0;
}

int16_t KernelBodies::SetMacroResult(int32_t slot, int32_t value) {
  const auto& slots = K().Macros().resultSlots;
  if (std::find(slots.begin(), slots.end(), slot) == slots.end()) {
    K().Misuse("SetMacroResult outside a macro call");
    return -1;
  }
  return AssignValue(slot, value, Kernel::kBaseContext);
}

// The macro system's own queries: the kernel answers nothing of interest.
int16_t KernelBodies::Query50(const char*, uint8_t, char* buffer, int32_t size) {
  if (buffer && size > 0) buffer[0] = '\0';
  return 0;
}
int32_t KernelBodies::Query51(const char*) { return 0; }
int32_t KernelBodies::Query52(intptr_t, intptr_t) { return 0; }
int32_t KernelBodies::Query53(intptr_t, intptr_t) { return 0; }
const char* KernelBodies::Query54(int32_t) { return ""; }
int32_t KernelBodies::Query55(intptr_t, intptr_t) { return 0; }
void KernelBodies::Query56(int32_t, DkMacroInfoRecord* record) {
  if (record) *record = {0, {nullptr, nullptr, nullptr}};
}
int32_t KernelBodies::RunHook(intptr_t name, intptr_t) {
  K().RunHook(name ? reinterpret_cast<const char*>(name) : "");
  return 0;
}

}  // namespace platform::kernel
