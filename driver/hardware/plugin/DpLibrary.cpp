// The one driver object and the current faces; the kernel-event forwarding to the current
// kernel plug-in and the idle notifier's queue.
#include "driver/hardware/plugin/DpLibrary.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkPluginTable.h"

#include <atomic>
#include <memory>

namespace {

std::unique_ptr<DpPlugin> dpDriverObject;
std::atomic<DpLowLevelDriver*> dpCurrentLowLevel{nullptr};
std::atomic<DpKernelPlugin*> dpCurrentKernel{nullptr};
std::atomic<DpIDEPlugin*> dpCurrentIde{nullptr};

// The driver describes itself through its kernel face; with none, with empty texts.
DkPluginInfo DpCurrentPluginInfo() {
  DpKernelPlugin* plugin = dpCurrentKernel;
  return plugin ? plugin->GetPluginInfo() : DkPluginInfo{"", ""};
}

}  // namespace

DpPlugin* GetDriverPlugin() {
  if (!dpDriverObject) {
    SetPluginInfoSource(&DpCurrentPluginInfo);
    dpDriverObject.reset(DpCreateDriverObject());
  }
  return dpDriverObject.get();
}

void DestroyDriverPlugin() {
  dpCurrentLowLevel = nullptr;
  dpCurrentKernel = nullptr;
  dpCurrentIde = nullptr;
  dpDriverObject.reset();
}

DpLowLevelDriver* CurrentLowLevelDriver() { return dpCurrentLowLevel; }
void SetCurrentLowLevelDriver(DpLowLevelDriver* driver) { dpCurrentLowLevel = driver; }
DpKernelPlugin* CurrentKernelPlugin() { return dpCurrentKernel; }
void SetCurrentKernelPlugin(DpKernelPlugin* plugin) { dpCurrentKernel = plugin; }
DpIDEPlugin* CurrentIDEPlugin() { return dpCurrentIde; }
void SetCurrentIDEPlugin(DpIDEPlugin* plugin) { dpCurrentIde = plugin; }

HINSTANCE DpIDEPlugin::GetResourceModule() { return GetResourceInstance(); }

void DpNotifySubscriber::Notify(uint8_t code) {
  DpKernelPlugin* plugin = CurrentKernelPlugin();
  if (!plugin)
    return;
  switch (code) {
  case kDkEventTargetStopped: plugin->OnExecutionStopped(); break;
  case kDkEventTargetStarted: plugin->OnExecutionStarted(); break;
  case 6: plugin->OnKernelEvent6(); break;
  case kDkEventSessionStarted: plugin->OnKernelEvent7(); break;
  default: plugin->OnKernelEvent(code); break;
  }
}

DpIdleNotifier::DpIdleNotifier() : impl_(std::make_unique<Impl>(*this)) {}
DpIdleNotifier::~DpIdleNotifier() = default;

void DpIdleNotifier::Raise(uint8_t code) {
  if (std::this_thread::get_id() == impl_->guiThread_) {
    OnNotification(code);
    return;
  }
  impl_->queue_.Push(code);
}

bool DpIdleNotifier::ProcessNext() {
  uint8_t code = 0;
  if (!impl_->queue_.TakeRun(code))
    return false;
  OnNotification(code);
  return !impl_->queue_.IsEmpty();
}
