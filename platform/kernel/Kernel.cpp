// The process-wide kernel: its configuration, its zones and the sinks through
// which it speaks.
#include "platform/kernel/Kernel.h"

#include <cstdio>
#include <cstdlib>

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

Kernel::Kernel() : zones_(DefaultZones()) {}

Kernel& TheKernel() {
  static Kernel kernel;
  return kernel;
}

void Kernel::SetVersion(int32_t major, int32_t minor) {
  major_ = major;
  minor_ = minor;
}

void Kernel::Trace(const std::string& line) const {
  if (trace_) trace_("kernel: " + line);
}

void Kernel::Log(const std::string& line) const {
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
  return handle == kBaseContext || handle == kCurrentContext || handles_.IsLentContext(handle);
}

void Kernel::Reset() {
  major_ = DK_KERNEL_MAJOR_VERSION;
  minor_ = DK_KERNEL_MINOR_VERSION;
  initialised_ = false;
  injected_.fill(std::nullopt);
  plugins_.clear();
  nextPluginId_ = 1;
  aliasResolvers_.clear();
  pathExpanders_.clear();
  requests_.clear();
  listItems_.clear();
  namedItems_.clear();
  breakCodes_ = {0, 1, 2};
  zones_ = DefaultZones();
  handles_.Clear();
  misuse_ = 0;
}

}  // namespace platform::kernel
