// The IDE framework's factories of dockable windows, headless: a factory registers its
// window kind with the desktop (IfListWindows.h), which has the factory make a dockable
// frame holding the kind's window, keeps it while it exists and closes it when the factory
// goes away.
#pragma once

#include "platform/mfc/CView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IfPersistentStorage;

// The frame a dockable window lives in: a child of the desktop's docking window, with the
// view its creation context names in its client area. It owns that view.
class IfDockableFrame : public CFrameWnd {
public:
  void SetDockingWindow(HWND window) { dockingWindow_ = window; }
  HWND GetDockingWindow() const { return dockingWindow_; }
  // Creates the frame as a child of `parent`, then the context's view in it; false when
  // either cannot be made.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, CCreateContext* context);
  CView* GetActiveView() const { return view_.get(); }
  // The frame the creation context named.
  CFrameWnd* GetCreatorFrame() const { return creatorFrame_; }

private:
  HWND dockingWindow_ = nullptr;
  CFrameWnd* creatorFrame_ = nullptr;
  std::unique_ptr<CView> view_;
};

// A frame docked in `dockingWindow`, a child clipping its children that fills it, with a
// view of the class and the docking window's frame as its creator; null when the docking
// window does not exist or either window cannot be made.
std::unique_ptr<IfDockableFrame> IfMakeDockedFrame(HWND dockingWindow, const CRuntimeClass& viewClass);

// Where a kind's window docks when the desktop has no stored place for it.
struct IfDockPosition {
  int code = 0;
  std::vector<std::string> neighbours;
  int x = 0;
  int y = 0;
};

class IfPersistentDockWndFactory {
public:
  IfPersistentDockWndFactory(std::string kind, std::string caption, int value);
  virtual ~IfPersistentDockWndFactory();
  IfPersistentDockWndFactory(const IfPersistentDockWndFactory&) = delete;
  IfPersistentDockWndFactory& operator=(const IfPersistentDockWndFactory&) = delete;

  const std::string& Kind() const { return kind_; }
  const std::string& Caption() const { return caption_; }
  int Value() const { return value_; }

  // The framework's yes/no question to the factory.
  virtual bool Query() const = 0;
  // A new frame docked in `dockingWindow` with a window of the factory's class in it; null
  // when either cannot be made.
  virtual std::unique_ptr<IfDockableFrame> CreateFrame(HWND dockingWindow) = 0;
  virtual bool SaveState(CView& window, IfPersistentStorage* storage) = 0;
  virtual bool RestoreState(CView& window, IfPersistentStorage* storage) = 0;
  // The base answers the place the desktop stored for the kind, when it has one.
  virtual bool GetDefaultPosition(IfDockPosition& position);
  void StorePosition(IfDockPosition position) { stored_ = std::move(position); }

private:
  std::string kind_;
  std::string caption_;
  int value_;
  std::optional<IfDockPosition> stored_;
};
