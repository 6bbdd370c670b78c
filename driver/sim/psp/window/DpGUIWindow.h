// The base the simulator's own windows share: an idle chore of the host framework that brings
// the window's contents up to date when an update is pending, a handler of font changes, state
// kept through the framework's content storage, and an optional tool bar. DpQvueWindowMixin
// marks a window for update when the debugger's state changes.
#pragma once

#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfFontDb.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/win32/Win32Types.h"

#include <memory>

class CToolBar;
class CWnd;
class IfContentStorage;

class DpGUIWindow : public IfIdleChore, public IfFontDbEvent::Handler {
public:
  DpGUIWindow();
  ~DpGUIWindow() override;

  // Updates pending before the initial update wait for it.
  bool OnIdleChore() override;
  virtual bool SaveState(IfContentStorage*) { return true; }
  virtual bool RestoreState(IfContentStorage*) { return true; }
  virtual void UpdateContents() {}
  virtual void IdleTick() {}
  virtual CWnd* GetWnd() = 0;

  void MarkForUpdate() { updateNeeded_ = true; }
  bool UpdatePending() const { return updateNeeded_; }
  bool IsInitialised() const { return initialised_; }
  void SetToolBarId(UINT id) { toolBarId_ = id; }
  // Null when the window has none or it could not be made.
  CToolBar* ToolBar() const { return toolBar_.get(); }

protected:
  void SetInitialised() { initialised_ = true; }
  // Puts the tool bar of toolBarId at the top of the window's frame; a tool bar that cannot be
  // made or loaded leaves the window without one.
  void CreateToolBar();

private:
  bool updateNeeded_ = true;
  bool initialised_ = false;
  UINT toolBarId_ = 0;
  std::unique_ptr<CToolBar> toolBar_;
};

class DpQvueWindowMixin : public DkNotifySubscriber {
public:
  explicit DpQvueWindowMixin(DpGUIWindow& window) : window_(window) {}
  // Kernel event 4 (the debugger's state changed) marks the window for update.
  void Notify(uint8_t code) override;

private:
  DpGUIWindow& window_;
};
