// What the kernel does for the slots of binding and plug-ins: versions, plug-in
// and callback-object registration, requests, the debug log, and the slots
// whose meaning is the kernel's own (they answer success).
#include "platform/kernel/KernelBodies.h"

#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::kernel {

namespace {

Kernel& K() { return TheKernel(); }

constexpr int32_t kRequestCollectServices = 29;
constexpr int32_t kMaxServices = 64;

int16_t Unregister(std::vector<RegisteredObject>& objects, const char* what) {
  if (objects.empty()) {
    K().Misuse(std::string("no ") + what + " is registered");
    return -1;
  }
  objects.pop_back();
  return 0;
}

}  // namespace

int32_t KernelBodies::GetMajorVersion() { return K().major_; }
int32_t KernelBodies::GetMinorVersion() { return K().minor_; }

int16_t KernelBodies::Initialize() {
  K().initialised_ = true;
  return 0;
}

void KernelBodies::Terminate() { K().initialised_ = false; }

intptr_t KernelBodies::Call3(intptr_t, intptr_t) { return 0; }
intptr_t KernelBodies::Call4(intptr_t, intptr_t) { return 0; }
intptr_t KernelBodies::Call5(intptr_t, intptr_t) { return 0; }
intptr_t KernelBodies::Call41(intptr_t, intptr_t) { return 0; }
intptr_t KernelBodies::Call43(intptr_t, intptr_t) { return 0; }
intptr_t KernelBodies::Call48(intptr_t, intptr_t) { return 0; }
int32_t KernelBodies::Query61(intptr_t, intptr_t) { return 0; }
int32_t KernelBodies::Query65(intptr_t, intptr_t) { return 0; }

void KernelBodies::QueryText66(int32_t, int32_t size, char* buffer, int32_t) {
  if (buffer && size > 0) buffer[0] = '\0';
}

int16_t KernelBodies::RegisterPlugin(const DkPluginCallbacks* callbacks, int32_t* pluginId) {
  if (!callbacks || !pluginId) return -1;
  // The kernel calls these later without looking again: a gap is refused now.
#define DK_PLUGIN_CALLBACK(number, name, result, params)                                     \
  if (!callbacks->name) {                                                                   \
    K().Misuse("RegisterPlugin: plug-in callback " #number " " #name " is null");           \
    return -1;                                                                              \
  }
#include "platform/kernel/PluginCallbacks.def"
#undef DK_PLUGIN_CALLBACK
  int32_t id = K().nextPluginId_++;
  K().plugins_.push_back({id, callbacks});
  *pluginId = id;
  return 0;
}

int16_t KernelBodies::UnregisterPlugin(int32_t pluginId) {
  auto& plugins = K().plugins_;
  auto it = std::find_if(plugins.begin(), plugins.end(), [&](const RegisteredPlugin& p) { return p.id == pluginId; });
  if (it == plugins.end()) return -1;
  plugins.erase(it);
  return 0;
}

int32_t KernelBodies::ListItems(uint64_t* items, int32_t max) {
  int32_t count = 0;
  for (uint64_t item : K().listItems_) {
    if (count >= max) break;
    items[count++] = item;
  }
  return count;
}

int16_t KernelBodies::RegisterAliasResolver(int32_t pluginId, void* resolver) {
  K().aliasResolvers_.push_back({pluginId, resolver});
  return 0;
}

int16_t KernelBodies::UnregisterAliasResolver() { return Unregister(K().aliasResolvers_, "alias resolver"); }

int16_t KernelBodies::RegisterPathExpander(int32_t pluginId, void* expander) {
  K().pathExpanders_.push_back({pluginId, expander});
  return 0;
}

int16_t KernelBodies::UnregisterPathExpander() { return Unregister(K().pathExpanders_, "path expander"); }

int16_t KernelBodies::RegisterSymbolResolver(int32_t pluginId, void* resolver) {
  K().symbolResolvers_.push_back({pluginId, resolver});
  return 0;
}

int16_t KernelBodies::UnregisterSymbolResolver() { return Unregister(K().symbolResolvers_, "symbol resolver"); }

int16_t KernelBodies::Request(int32_t code) {
  K().requests_.push_back(code);
  if (code == kRequestCollectServices) {
    // A service provider was announced: ask every plug-in for its services anew.
    std::vector<intptr_t> services;
    std::vector<RegisteredPlugin> plugins = K().plugins_;
    for (const RegisteredPlugin& plugin : plugins) {
      std::vector<intptr_t> some(kMaxServices, 0);
      KernelCallout out;
      int32_t n = plugin.callbacks->GetServiceProviders(some.data(), kMaxServices);
      services.insert(services.end(), some.begin(), some.begin() + std::clamp(n, 0, kMaxServices));
    }
    K().pluginServices_ = std::move(services);
    K().ListServices();
  }
  return 0;
}

void KernelBodies::FreeString(const char* text) {
  if (!K().handles_.ReturnText(text)) K().Misuse("FreeString of a text the kernel did not lend");
}

int16_t KernelBodies::Call42(int32_t, const uint8_t*, int32_t* out) {
  *out = 0;
  return 0;
}

int32_t KernelBodies::NamedItemCount() { return static_cast<int32_t>(K().namedItems_.size()); }

int16_t KernelBodies::GetNamedItem(int32_t index, DkNamedItem* item) {
  const auto& items = K().namedItems_;
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return -1;
  item->text = items[index].first.c_str();
  item->value = items[index].second;
  return 0;
}

// A range's handle is its position plus one, so that 0 ends the walk.
intptr_t KernelBodies::FirstMemoryRange() { return K().memoryRanges_.empty() ? 0 : 1; }

int16_t KernelBodies::GetMemoryRange(intptr_t handle, DkMemoryRangeRecord* range, intptr_t* next) {
  const auto& ranges = K().memoryRanges_;
  if (handle < 1 || static_cast<std::size_t>(handle) > ranges.size() || !range || !next) return -1;
  const Kernel::MemoryRange& at = ranges[static_cast<std::size_t>(handle) - 1];
  *range = {at.name.c_str(), at.first, at.last, at.kind};
  *next = static_cast<std::size_t>(handle) < ranges.size() ? handle + 1 : 0;
  return 0;
}

int16_t KernelBodies::Call46(int32_t) { return 0; }

int16_t KernelBodies::Call76(int32_t) { return 0; }
int16_t KernelBodies::Call77(uint8_t) { return 0; }

void KernelBodies::FreeArray(const int32_t* array) {
  if (!K().handles_.ReturnArray(array)) K().Misuse("FreeArray of an array the kernel did not lend");
}

int32_t KernelBodies::IsBreakpointCodeSupported(int32_t code) {
  const auto& codes = K().breakCodes_;
  return std::find(codes.begin(), codes.end(), code) != codes.end() ? 1 : 0;
}

int16_t KernelBodies::PostMessage(int32_t level, const char* text) {
  static const char* const kLevels[] = {"", "message", "warning", "error"};
  const char* name = level >= 1 && level <= 3 ? kLevels[level] : "level 0";
  K().Log(std::string("debug log ") + name + ": " + (text ? text : ""));
  return 0;
}

const char* KernelBodies::SymbolTextValue(const char* name) {
  const std::string* text = name ? K().SymbolText(name) : nullptr;
  return text ? text->c_str() : nullptr;
}

// A text query is answered by the driver's option entry, cut to the caller's buffer.
int16_t KernelBodies::QueryText(const char* key, int32_t size, char* buffer) {
  const DkDriverEntries* driver = K().Driver();
  if (!driver || !key || !buffer || size <= 0) return -1;
  std::vector<char> answer(4096, '\0');
  KernelCallout out;
  if (driver->DriverSetOption(key, 0, answer.data()) != 0) return -1;
  answer.back() = '\0';
  std::size_t length = std::min<std::size_t>(std::strlen(answer.data()), static_cast<std::size_t>(size) - 1);
  std::memcpy(buffer, answer.data(), length);
  buffer[length] = '\0';
  return 0;
}

// This host has no second source of texts.
int16_t KernelBodies::QueryText2(const char*, int32_t, char*) { return -1; }

int16_t KernelBodies::Call306(int32_t, int32_t, int32_t, const uint8_t*, int32_t* out) {
  *out = 0;
  return 0;
}

}  // namespace platform::kernel
