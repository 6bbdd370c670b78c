// The process-wide kernel: its configuration, its zones and the sinks through
// which it speaks.
#include "platform/kernel/Kernel.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::kernel {

namespace {

// Zone 0 is the target's memory, zone 1 its registers (addressed bytewise).
std::vector<DkZoneInfo> DefaultZones() {
  return {
      {0, "Memory", 0, 0xFFFFFF, 1, 1, 1, 8, 0},
      {1, "Register", 0, 0xFF, 1, 1, 1, 8, 0},
  };
}

}  // namespace

Kernel::Kernel() : zones_(DefaultZones()) { ResetContexts(); }

void Kernel::ResetContexts() {
  contexts_.clear();
  for (int32_t standing : {kBaseContext, kCurrentContext, kInspectionContext}) contexts_[standing].standing = true;
}

Kernel& TheKernel() {
  static Kernel kernel;
  return kernel;
}

void Kernel::SetVersion(int32_t major, int32_t minor) {
  major_ = major;
  minor_ = minor;
}

// A driver's worker threads call the kernel too: the lines reach their sinks one at a time.
void Kernel::Trace(const std::string& line) const {
  std::lock_guard<std::recursive_mutex> hold(sinkLock_);
  if (trace_) trace_("kernel: " + line);
}

void Kernel::Log(const std::string& line) const {
  std::lock_guard<std::recursive_mutex> hold(sinkLock_);
  if (log_) {
    log_(line);
    return;
  }
  std::fprintf(stdout, "kernel: %s\n", line.c_str());
  std::fflush(stdout);
}

void Kernel::Misuse(const std::string& line) {
  ++misuse_;
  Log("misuse: " + line);
}

void Kernel::Trap(int slot) const {
  if (trap_) {
    trap_(slot);
    return;
  }
  std::fprintf(stderr, "kernel: trap: slot %d of the kernel function table is not provided\n", slot);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(70);
}

const DkPluginCallbacks* Kernel::PluginCallbacks(int32_t id) const {
  for (const RegisteredPlugin& plugin : plugins_)
    if (plugin.id == id) return plugin.callbacks;
  return nullptr;
}

bool Kernel::IsContext(int32_t handle) const {
  auto it = contexts_.find(handle);
  return it != contexts_.end() && (it->second.standing || handles_.IsLentContext(handle));
}

ContextState* Kernel::Context(int32_t handle) { return IsContext(handle) ? &contexts_[handle] : nullptr; }

int32_t Kernel::LendContextLike(int32_t handle) {
  ContextState* source = Context(handle);
  if (!source) return 0;
  DkKernelLocation execution = source->execution;
  int32_t lent = handles_.LendContext();
  contexts_[lent] = {execution, false};
  return lent;
}

void Kernel::SetExecution(const DkKernelLocation& pc) {
  for (auto& [handle, context] : contexts_) context.execution = pc;
}

const std::string* Kernel::SymbolText(const std::string& name) const {
  auto it = symbolTexts_.find(name);
  return it == symbolTexts_.end() ? nullptr : &it->second;
}

const DkZoneInfo* Kernel::FindZone(int32_t id) const {
  for (const DkZoneInfo& zone : zones_)
    if (zone.id == id) return &zone;
  return nullptr;
}

int32_t Kernel::MoveMemory(bool write, const DkKernelLocation& at, int32_t count, void* buffer, int32_t unitBits) {
  const DkZoneInfo* zone = FindZone(at.zone);
  const DkDriverEntries* driver = driver_;
  if (!driver || !zone || count <= 0 || !buffer || (unitBits != 8 && unitBits != 16 && unitBits != 32)) return 0;
  const std::size_t unit = static_cast<std::size_t>(unitBits / 8);
  const std::size_t bytes = static_cast<std::size_t>(count) * unit;
  if (at.address < zone->lowest || at.address > zone->highest || bytes - 1 > zone->highest - at.address) return 0;
  // The target holds each unit in its zone's byte order, the buffer in the host's.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "host units are taken as little-endian");
  auto* units = static_cast<uint8_t*>(buffer);
  // Kept: the zones may change while the driver moves the bytes.
  const bool bigEndian = zone->bigEndian;
  auto hostIndex = [&](std::size_t targetIndex) {
    std::size_t k = targetIndex % unit;
    return targetIndex - k + (bigEndian ? unit - 1 - k : k);
  };
  std::vector<uint8_t> target(bytes);
  // One status byte per byte moved; the driver marks each byte it could not move.
  std::vector<uint8_t> status(bytes, 0);
  KernelCallout out;
  auto moved = [&](int16_t result) {
    return result == 0 && std::all_of(status.begin(), status.end(), [](uint8_t byte) { return byte == 0; });
  };
  if (write) {
    for (std::size_t i = 0; i < bytes; ++i) target[i] = units[hostIndex(i)];
    return moved(driver->DriverMemoryWrite(&at, static_cast<int32_t>(bytes), target.data(), status.data())) ? count
                                                                                                            : 0;
  }
  if (!moved(driver->DriverMemoryRead(&at, static_cast<int32_t>(bytes), target.data(), status.data()))) return 0;
  for (std::size_t i = 0; i < bytes; ++i) units[hostIndex(i)] = target[i];
  return count;
}

// The host's thread calls the entries below directly while drivers' workers are inside
// slots: they take the slots' lock too.
void Kernel::Notify(int32_t code) {
  KernelSerialized held;
  // A plug-in may register or unregister while it is told: walk a copy.
  std::vector<RegisteredPlugin> plugins = plugins_;
  KernelCallout out;
  for (const RegisteredPlugin& plugin : plugins) plugin.callbacks->NotifyEvent(code);
}

void Kernel::LogText(int32_t level, const std::string& text) {
  KernelSerialized held;
  std::vector<RegisteredPlugin> plugins = plugins_;
  KernelCallout out;
  for (const RegisteredPlugin& plugin : plugins) plugin.callbacks->LogText(level, text.c_str());
}

void Kernel::SetDriver(const DkDriverEntries* driver) {
  KernelSerialized held;
  driver_ = driver;
}

void Kernel::AddHostService(intptr_t service) {
  KernelSerialized held;
  hostServices_.push_back(service);
  ListServices();
}

void Kernel::RemoveHostService(intptr_t service) {
  KernelSerialized held;
  std::erase(hostServices_, service);
  ListServices();
}

void Kernel::ListServices() {
  services_ = hostServices_;
  services_.insert(services_.end(), pluginServices_.begin(), pluginServices_.end());
}

void Kernel::TellEveryPlugin(DkPluginFn_RegisterMacros DkPluginCallbacks::*entry) {
  KernelSerialized held;
  std::vector<RegisteredPlugin> plugins = plugins_;
  KernelCallout out;
  for (const RegisteredPlugin& plugin : plugins) (plugin.callbacks->*entry)();
}

void Kernel::RequestMacroRegistration() { TellEveryPlugin(&DkPluginCallbacks::RegisterMacros); }

void Kernel::RequestMacroUnregistration() { TellEveryPlugin(&DkPluginCallbacks::UnregisterMacros); }

void Kernel::SetTasks(std::vector<KernelTask> tasks, int32_t current) {
  KernelSerialized held;
  tasks_ = std::move(tasks);
  currentTask_ = current;
}

void Kernel::RunHook(const std::string& name) const {
  if (hook_) hook_(name);
}

void Kernel::Reset() {
  KernelSerialized held;
  major_ = DK_KERNEL_MAJOR_VERSION;
  minor_ = DK_KERNEL_MINOR_VERSION;
  initialised_ = false;
  injected_.fill(std::nullopt);
  hook_ = nullptr;
  plugins_.clear();
  symbolTexts_.clear();
  nextPluginId_ = 1;
  aliasResolvers_.clear();
  pathExpanders_.clear();
  symbolResolvers_.clear();
  requests_.clear();
  listItems_.clear();
  namedItems_.clear();
  breakCodes_ = {0, 1, 2};
  zones_ = DefaultZones();
  ResetContexts();
  running_ = false;
  runControl_.Clear();
  sources_.Clear();
  macros_.Clear();
  ules_.clear();
  userBreaks_.Clear();
  disassembler_ = nullptr;
  driver_ = nullptr;
  services_.clear();
  hostServices_.clear();
  pluginServices_.clear();
  program_.Clear();
  registers_.Clear();
  values_.Clear();
  taskProvider_ = {0, nullptr};
  tasks_.clear();
  currentTask_ = 0;
  libSupportPlugin_ = 0;
  libSupportStatus_ = 0;
  libSupportOptions_.fill(false);
  contextQueries_.clear();
  typeInfos_.clear();
  typeInfoItems_.clear();
  variableLists_.clear();
  handles_.Clear();
  misuse_ = 0;
}

}  // namespace platform::kernel
