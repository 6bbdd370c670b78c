// The Breakpoints window in the IDE: its menu part and command 37406, and the dockable
// window factory through which the desktop makes and restores the window. The setup of a
// hardware driver in the GUI mode registers it.
#pragma once

#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfDockWindows.h"

#include <atomic>

class DbuBpWndFactory final : public IfPersistentDockWndFactory, public DkNotifySubscriber {
public:
  static constexpr char kName[] = "Breakpoints";

  DbuBpWndFactory();
  ~DbuBpWndFactory() override;

  bool Query() const override { return true; }
  // A frame docked in `dockingWindow` holding a new list view; none once the kernel has
  // said it is closing (event 20).
  std::unique_ptr<IfDockableFrame> CreateFrame(HWND dockingWindow) override;
  bool SaveState(CView&, IfPersistentStorage*) override { return false; }
  bool RestoreState(CView&, IfPersistentStorage*) override { return false; }
  bool GetDefaultPosition(IfDockPosition& position) override;
  void Notify(uint8_t code) override;

private:
  // Set by the thread that dispatches kernel events, read on the GUI thread.
  std::atomic<bool> closing_ = false;
};

// Every call shows the menu part; the first also makes it and the factory.
void RegisterBreakpointWindow();
// Null before the first registration.
DbuBpWndFactory* BreakpointWindowFactory();
