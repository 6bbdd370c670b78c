// The breakpoint windows made known to the development environment when the
// driver's GUI part starts: the list of breakpoints and the physical-breakpoint
// ("Breakpoint Usage") window. Their factories are made once per library load.
#pragma once

#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfListWindows.h"

#include <atomic>
#include <string>
#include <vector>

// A list-model factory of the breakpoint windows: a window name and a caption
// from the library's string resources.
class DbuBreakpointModelFactory : public IfListModelFactory {
public:
  DbuBreakpointModelFactory(std::string windowName, unsigned captionResource);
  std::string GetWindowName() override { return windowName_; }
  std::wstring GetDisplayName() override;

private:
  std::string windowName_;
  unsigned captionResource_;
};

// Makes the Breakpoint Usage window's model.
class DbuPhysicalBreaksWindowFactory : public DbuBreakpointModelFactory {
public:
  DbuPhysicalBreaksWindowFactory();
  IfListModel2* CreateModel() override;
};

// Makes the Breakpoints window's model.
class DbuBreakpointWindowFactory : public DbuBreakpointModelFactory {
public:
  DbuBreakpointWindowFactory();
  IfListModel2* CreateModel() override;
};

// A dockable list window of the IDE over a model factory, opened by a command of
// the library's resources. When the kernel ends the debug session (event 20) it
// makes no more windows; at event 12 it closes its open one. Kernel events may come
// on another thread, so the close waits for the GUI's next idle moment.
class DbuOfflineWindowFactory final : public IfListWindowFactory2, public DkNotifySubscriber, public IfIdleChore {
public:
  DbuOfflineWindowFactory(IfListModelFactory* models, unsigned commandResource, std::string viewId,
                          int preferredPosition, std::vector<std::string> windowNames);
  ~DbuOfflineWindowFactory() override;
  IfListWindow2* MakeWindow() const override;
  void Notify(uint8_t code) override;
  bool OnIdleChore() override;
  IfListModelFactory* Models() const { return models_; }
  unsigned CommandResource() const { return commandResource_; }
  const std::string& ViewId() const { return viewId_; }
  int PreferredPosition() const { return preferredPosition_; }
  const std::vector<std::string>& WindowNames() const { return GetWindowNames(); }

private:
  IfListModelFactory* models_;
  unsigned commandResource_;
  std::string viewId_;
  int preferredPosition_;
  // Set by the thread that dispatches kernel events.
  std::atomic<bool> closed_ = false;
  std::atomic<bool> closePending_ = false;
};

// Makes the factories that do not exist yet (the dockable one only in the IDE
// mode) and registers the physical-breakpoint window, every time it is called.
void RegisterBreakpointWindows();

// What the registration made, null for what it did not.
struct DbuBreakpointWindowObjects {
  DbuPhysicalBreaksWindowFactory* physical;
  DbuBreakpointWindowFactory* breakpoints;
  IfListWinFactorySpec* physicalSpec;
  DbuOfflineWindowFactory* dockable;
};
DbuBreakpointWindowObjects GetBreakpointWindowObjects();
