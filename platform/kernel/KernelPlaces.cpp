// What the kernel does for places in the target: zones, locations and their
// text, contexts, and memory moved through the loaded driver.
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

bool InZone(const DkKernelLocation* location) {
  const DkZoneInfo* zone = location ? K().FindZone(location->zone) : nullptr;
  return zone && location->address >= zone->lowest && location->address <= zone->highest;
}

// "Memory:0x803C"; a zone the kernel does not know shows its number.
std::string PlaceText(const DkKernelLocation& location) {
  const DkZoneInfo* zone = K().FindZone(location.zone);
  char address[24];
  std::snprintf(address, sizeof address, "0x%04" PRIX64, location.address);
  return (zone ? std::string(zone->name) : "zone " + std::to_string(location.zone)) + ":" + address;
}

int32_t CopyText(const std::string& text, int32_t size, char* buffer) {
  if (!buffer || size <= 0) return 0;
  std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return 1;
}

// The function at or before the place, whether or not the place lies inside it.
int32_t NearestFunction(const DkKernelLocation& at) {
  int32_t best = 0;
  uint64_t bestAddress = 0;
  const auto& symbols = K().Program().Symbols();
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const SymbolRecord& s = symbols[i];
    if (s.kind != kSymbolFunction || s.location.zone != at.zone || s.location.address > at.address) continue;
    if (!best || s.location.address >= bestAddress) {
      best = static_cast<int32_t>(i + 1);
      bestAddress = s.location.address;
    }
  }
  return best;
}

// Unit width of the memory slots: 180 to 182 and 184 to 186 fix it, 183 and 187 take the caller's.
int16_t Memory(bool write, int32_t fixedBits, int32_t access, const DkKernelLocation* location, int32_t count,
               void* buffer, int32_t unitBits, int32_t context) {
  if (!K().IsContext(context) || access != context || !location) return 0;
  if (fixedBits && unitBits != fixedBits) return 0;
  return static_cast<int16_t>(K().MoveMemory(write, *location, count, buffer, unitBits));
}

std::vector<int32_t> CVariables(bool withFileVariables) {
  std::vector<int32_t> found;
  for (int32_t handle : K().Program().SymbolsOfKind(kSymbolCVariable, nullptr))
    if (withFileVariables || !K().Program().Symbol(handle)->fileStatic) found.push_back(handle);
  return found;
}

int32_t LendSymbols(std::vector<int32_t> handles, const int32_t** array) {
  if (!array) return 0;
  *array = nullptr;
  if (handles.empty()) return 0;
  auto count = static_cast<int32_t>(handles.size());
  *array = K().Handles().LendArray(std::move(handles));
  return count;
}

}  // namespace

int32_t KernelBodies::GetZoneCount() { return static_cast<int32_t>(K().zones_.size()); }

int16_t KernelBodies::GetZoneInfo(int32_t index, DkZoneInfo* info) {
  const auto& zones = K().zones_;
  if (index < 0 || static_cast<std::size_t>(index) >= zones.size() || !info) return -1;
  *info = zones[static_cast<std::size_t>(index)];
  return 0;
}

int32_t KernelBodies::IsValidLocation(const DkKernelLocation* location) { return InZone(location) ? 1 : 0; }

int32_t KernelBodies::CompareLocations(const DkKernelLocation* a, const DkKernelLocation* b) {
  return a && b && a->zone == b->zone && a->address == b->address ? 1 : 0;
}

int32_t KernelBodies::LocationLess(const DkKernelLocation* a, const DkKernelLocation* b) {
  if (!a || !b) return 0;
  return a->zone != b->zone ? a->zone < b->zone : a->address < b->address;
}

int32_t KernelBodies::ConvertLocationToZone(const DkKernelLocation* location, int32_t zone, DkKernelLocation* converted) {
  if (!location || !converted) return 0;
  DkKernelLocation candidate{zone, 0, location->address};
  if (!InZone(&candidate)) return 0;
  *converted = candidate;
  return 1;
}

// Every data access of a simulator resolves its location here, so this stays a
// table look-up without allocation.
int32_t KernelBodies::ResolveLocation(int32_t context, const DkKernelLocation* location, DkKernelLocation* resolved) {
  if (!K().IsContext(context) || !location || !resolved || !InZone(location)) return 0;
  *resolved = {location->zone, 0, location->address};
  return 1;
}

int32_t KernelBodies::LocationToText(const DkKernelLocation* location, int32_t size, char* buffer) {
  return location ? CopyText(PlaceText(*location), size, buffer) : 0;
}

// With the symbol that covers the place: "Memory:0x803F (main + 3)".
int32_t KernelBodies::LocationRecordToText(const DkKernelLocation* location, int32_t size, char* buffer) {
  if (!location) return 0;
  std::string text = PlaceText(*location);
  if (const SymbolRecord* s = K().Program().Symbol(K().Program().SymbolCovering(*location))) {
    uint64_t offset = location->address - s->location.address;
    text += " (" + s->name + (offset ? " + " + std::to_string(offset) : "") + ")";
  }
  return CopyText(text, size, buffer);
}

// Kind 1 is the code zone, the first of this kernel ("Memory"): program counters and code
// addresses are made in it. No other kind is asked for.
int16_t KernelBodies::GetZoneOfKind(int32_t* zone, int32_t kind) {
  constexpr int32_t kCodeKind = 1;
  if (!zone || kind != kCodeKind || K().zones_.empty()) return -1;
  *zone = K().zones_.front().id;
  return 0;
}

int32_t KernelBodies::NewProviderContext(int32_t pluginId, int32_t) {
  return K().PluginCallbacks(pluginId) ? K().LendContextLike(Kernel::kCurrentContext) : 0;
}

void KernelBodies::ReleaseContext(int32_t context) {
  if (!K().handles_.ReturnContext(context)) {
    K().Misuse("ReleaseContext of context " + std::to_string(context) + ", which the kernel did not lend");
    return;
  }
  K().contexts_.erase(context);
}

int32_t KernelBodies::SameContext(int32_t a, int32_t b) {
  ContextState* x = K().Context(a);
  ContextState* y = K().Context(b);
  if (!x || !y) return 0;
  return a == b || (x->execution.zone == y->execution.zone && x->execution.address == y->execution.address);
}

int16_t KernelBodies::GetContextLocation(int32_t context, DkKernelLocation* location) {
  ContextState* state = K().Context(context);
  if (!state || !location) return -1;
  *location = state->execution;
  return 0;
}

int16_t KernelBodies::SetContextLocation(int32_t context, const DkKernelLocation* location) {
  ContextState* state = K().Context(context);
  if (!state) return -1;
  if (!InZone(location)) return -2;
  state->execution = {location->zone, 0, location->address};
  return 0;
}

int32_t KernelBodies::GetContextScope(int32_t context) { return K().LendContextLike(context); }

int32_t KernelBodies::GetContextFunction(int32_t context) {
  ContextState* state = K().Context(context);
  if (!state) return 0;
  int32_t symbol = K().Program().SymbolCovering(state->execution);
  return K().Program().IsSymbolKind(symbol, kSymbolFunction) ? symbol : 0;
}

int32_t KernelBodies::GetContextFunction2(int32_t context) {
  ContextState* state = K().Context(context);
  return state ? NearestFunction(state->execution) : 0;
}

int32_t KernelBodies::GetContextCVariables(int32_t context, const int32_t** array) {
  return K().IsContext(context) ? LendSymbols(CVariables(false), array) : LendSymbols({}, array);
}

int32_t KernelBodies::GetContextCVariables2(int32_t context, const int32_t** array) {
  return K().IsContext(context) ? LendSymbols(CVariables(true), array) : LendSymbols({}, array);
}

const DkContextVariables* KernelBodies::GetContextVariables(int32_t context) {
  if (!K().IsContext(context)) return nullptr;
  auto list = std::make_unique<Kernel::VariableList>();
  for (int32_t handle : CVariables(true)) {
    const SymbolRecord* s = K().Program().Symbol(handle);
    int32_t value = K().handles_.Lend(HandleKind::Value);
    ValueRecord& record = K().Values().Values()[value];
    record.type = s->type;
    record.inMemory = true;
    record.location = s->location;
    list->names.push_back(s->name.c_str());
    list->values.push_back(value);
  }
  DkContextVariables head{static_cast<int32_t>(list->values.size()), list->names.data(), list->values.data()};
  const DkContextVariables* lent = K().handles_.LendBlock(HandleKind::VariableList, std::vector<DkContextVariables>{head});
  K().variableLists_[lent] = std::move(list);
  return lent;
}

void KernelBodies::FreeContextVariables(const DkContextVariables* variables) {
  if (!K().handles_.ReturnBlock(HandleKind::VariableList, variables)) {
    K().Misuse("FreeContextVariables of a list the kernel did not lend");
    return;
  }
  K().variableLists_.erase(variables);
}

int32_t KernelBodies::NewContext() { return Kernel::kCurrentContext; }
int32_t KernelBodies::NewInspectionContext() { return Kernel::kInspectionContext; }
int32_t KernelBodies::NewBaseContext() { return Kernel::kBaseContext; }

int16_t KernelBodies::Call176(int32_t context) { return K().IsContext(context) ? 0 : -1; }
int16_t KernelBodies::Call177(int32_t context) { return K().IsContext(context) ? 0 : -1; }

int32_t KernelBodies::IsContextRunning(int32_t context) { return K().IsContext(context) && K().running_ ? 1 : 0; }

// The access handle of a context is the context itself.
int32_t KernelBodies::GetMemoryAccess(int32_t context) { return K().IsContext(context) ? context : 0; }

int16_t KernelBodies::ReadMemory8(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(false, 8, a, l, n, b, u, c);
}
int16_t KernelBodies::ReadMemory16(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(false, 16, a, l, n, b, u, c);
}
int16_t KernelBodies::ReadMemory32(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(false, 32, a, l, n, b, u, c);
}
int16_t KernelBodies::ReadMemory(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(false, 0, a, l, n, b, u, c);
}
int16_t KernelBodies::WriteMemory8(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(true, 8, a, l, n, b, u, c);
}
int16_t KernelBodies::WriteMemory16(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(true, 16, a, l, n, b, u, c);
}
int16_t KernelBodies::WriteMemory32(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(true, 32, a, l, n, b, u, c);
}
int16_t KernelBodies::WriteMemory(int32_t a, const DkKernelLocation* l, int32_t n, void* b, int32_t u, uint8_t, int32_t c) {
  return Memory(true, 0, a, l, n, b, u, c);
}

int32_t KernelBodies::NewContextFromValue(int32_t value) {
  return K().Handles().IsLent(HandleKind::Value, value) ? K().LendContextLike(Kernel::kCurrentContext) : 0;
}

}  // namespace platform::kernel
