// The faces through which the host, the kernel and the IDE framework see the one driver
// object of a hardware driver library. DpPlugin is the virtual root, so a complete object
// carries one and each face finds the others through it; a face a class does not have
// answers null.
#pragma once

#include "driver/framework/DkEventRuns.h"
#include "driver/framework/DkNotify.h"
#include "platform/kernel/DkHostInterface.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/win32/Win32Types.h"

#include <cstdint>
#include <memory>
#include <thread>

class DpIDEPlugin;
class DpKernelPlugin;
class DpLowLevelDriver;

class DpPlugin {
public:
  DpPlugin() = default;
  virtual ~DpPlugin() = default;
  DpPlugin(const DpPlugin&) = delete;
  DpPlugin& operator=(const DpPlugin&) = delete;

  virtual DpIDEPlugin* GetIDEPlugin() { return nullptr; }
  virtual DpKernelPlugin* GetKernelPlugin() { return nullptr; }
  virtual DpLowLevelDriver* GetLowLevelDriver() { return nullptr; }
};

// The face towards the IDE framework: a command target and an idle chore.
class DpIDEPlugin : public IfGlobalCmdTarget, public IfIdleChore, public virtual DpPlugin {
public:
  DpIDEPlugin() : IfIdleChore(false) {}
  DpIDEPlugin* GetIDEPlugin() override { return this; }

  virtual HINSTANCE GetResourceModule();
  virtual int StartGuiModule() { return 1; }
  virtual int ShutDownGuiModule() { return 1; }
  virtual void OnIdleHook() {}
  bool IsGuiModuleStopped() const { return guiModuleStopped_; }
  void SetGuiModuleStopped(bool stopped) { guiModuleStopped_ = stopped; }

  bool OnIdleChore() override {
    OnIdleHook();
    return false;
  }

private:
  bool guiModuleStopped_ = true;
};

class DpKernelPlugin;

// Forwards kernel events to the library's current kernel plug-in, on the raising thread.
class DpNotifySubscriber final : public DkNotifySubscriber {
public:
  void Notify(uint8_t code) override;
};

// The face towards the debugger kernel: start, stop, description and the event hooks.
class DpKernelPlugin : public virtual DpPlugin {
public:
  DpKernelPlugin() : subscriber_(std::make_unique<DpNotifySubscriber>()) {}
  DpKernelPlugin* GetKernelPlugin() override { return this; }

  virtual int16_t Start() { return 0; }
  virtual void Stop() {}
  virtual DkPluginInfo GetPluginInfo() const { return {"DpKernelPlugin", "1.0"}; }
  virtual void OnKernelEvent6() {}
  virtual void OnKernelEvent7() {}
  virtual void OnExecutionStarted() {}
  virtual void OnExecutionStopped() {}
  virtual void OnKernelEvent(uint8_t) {}

private:
  std::unique_ptr<DpNotifySubscriber> subscriber_;
};

// Delivers kernel events on the GUI thread (the thread that made the notifier): an event
// raised there is delivered at once, one raised elsewhere is queued and handed over by the
// GUI thread's idle chore, runs of one event collapsing into one delivery.
class DpIdleNotifier {
public:
  DpIdleNotifier();
  virtual ~DpIdleNotifier();
  DpIdleNotifier(const DpIdleNotifier&) = delete;
  DpIdleNotifier& operator=(const DpIdleNotifier&) = delete;

  virtual void OnNotification(uint8_t) {}
  // Delivers the oldest queued event; whether events remain queued.
  bool ProcessNext();
  // What a kernel event does on the calling thread.
  void Raise(uint8_t code);

private:
  class Impl final : public DkNotifySubscriber {
  public:
    explicit Impl(DpIdleNotifier& owner) : owner_(owner), guiThread_(std::this_thread::get_id()) {}
    void Notify(uint8_t code) override { owner_.Raise(code); }
    DpIdleNotifier& owner_;
    std::thread::id guiThread_;
    DkEventRuns queue_;
  };
  std::unique_ptr<Impl> impl_;
};

// Joins the three faces; its idle chore drains the idle notifier.
class DpQvuePlugin : public DpIDEPlugin, public DpIdleNotifier, public DpKernelPlugin {
public:
  DpIDEPlugin* GetIDEPlugin() override { return this; }
  DpKernelPlugin* GetKernelPlugin() override { return this; }
  bool OnIdleChore() override {
    OnIdleHook();
    return ProcessNext();
  }
};
