// The IDE framework's dockable list windows, headless: window factories made from
// model factories, the desktop that creates, shows and finds windows by name, and
// the list window that holds its model. Everything the desktop does is recorded
// in the call journal.
#pragma once

#include "platform/mfc/CView.h"
#include "platform/orvikcore/IfDockWindows.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/win32/Win32Types.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>


// The model tells the window what changed (a line it should bring into view, or -1
// for none; everything; the selection) and freezes it while much changes; the window
// shows the lines from the first visible one, a page at a time, and records every
// update it was told of.
class IfListWindow2 : public CView {
public:
  static constexpr int64_t kPageLines = 20;

  IfListWindow2(std::string name, IfListModel2* model, std::wstring title = {});
  ~IfListWindow2() override;
  const std::string& GetName() const { return name_; }
  const std::wstring& GetTitle() const { return title_; }
  // Owned by the window.
  IfListModel2* GetModel() { return model_.get(); }

  // Each re-read of the rows answers its issued id.
  uint32_t NormalUpdate(int64_t line);
  uint32_t FullUpdate(int64_t line = -1);
  uint32_t LatestIssuedUpdate() const { return latestUpdate_; }
  void SelectionUpdate(int64_t line);
  // A tree model's numbered notification: "tree N" among the updates; the answer is 1.
  int TreeUpdate(int kind, uint64_t number, int64_t argument);
  // Before the window draws its lines it confirms to a tree model the last update it was
  // told of, which may change them.
  void Draw();
  void Freeze(bool on);
  bool IsFrozen() const { return frozen_; }
  void VisibleRows(int64_t& first, int64_t& last) const;
  // What the user scrolled to.
  void ScrollTo(int64_t first);
  int64_t GetSelection() const { return selection_; }
  void SetSelection(int64_t line) { selection_ = line; }
  // "normal N", "full" (or "full N"), "selection N", "freeze", "thaw", in order.
  const std::vector<std::string>& Updates() const { return updates_; }
  void AcknowledgeUpdate() { updates_.clear(); }

private:
  // The line becomes the last visible one when it is out of view.
  void BringIntoView(int64_t line);

  std::string name_;
  std::wstring title_;
  std::unique_ptr<IfListModel2> model_;
  int64_t firstVisible_ = 0;
  int64_t selection_ = -1;
  bool frozen_ = false;
  uint32_t latestUpdate_ = 0;
  std::optional<uint64_t> unconfirmedTreeUpdate_;
  std::vector<std::string> updates_;
};

// Makes the windows of one model factory; the desktop knows it while it exists.
class IfListWindowFactory2 {
public:
  IfListWindowFactory2(IfListModelFactory* models, std::vector<std::string> windowNames);
  virtual ~IfListWindowFactory2();
  IfListWindowFactory2(const IfListWindowFactory2&) = delete;
  IfListWindowFactory2& operator=(const IfListWindowFactory2&) = delete;

  std::string GetWindowName() const { return models_->GetWindowName(); }
  // The names handed over at creation: the windows this one is grouped with.
  const std::vector<std::string>& GetWindowNames() const { return windowNames_; }
  // Null when the factory makes no window now.
  virtual IfListWindow2* MakeWindow() const;

private:
  IfListModelFactory* models_;
  std::vector<std::string> windowNames_;
};

// Null when the model factory is null or has no name.
IfListWindowFactory2* IfMakeListWindowFactory(IfListModelFactory* models, const std::vector<std::string>* windowNames);

// Where the IDE offers to open a window: its command (a string resource of the
// module, "tooltip\ncommand text"), and its preferred place on the desktop.
class IfListWinFactorySpec {
public:
  IfListWinFactorySpec(std::string windowName, UINT commandResource, std::string text, HINSTANCE resources,
                       int preferredPosition);
  ~IfListWinFactorySpec();
  IfListWinFactorySpec(const IfListWinFactorySpec&) = delete;
  IfListWinFactorySpec& operator=(const IfListWinFactorySpec&) = delete;

  const std::string& WindowName() const { return windowName_; }
  UINT CommandResource() const { return commandResource_; }
  const std::string& Text() const { return text_; }
  HINSTANCE Resources() const { return resources_; }
  int PreferredPosition() const { return preferredPosition_; }

private:
  std::string windowName_;
  UINT commandResource_;
  std::string text_;
  HINSTANCE resources_;
  int preferredPosition_;
};

class IfDesktop {
public:
  static IfDesktop& Instance();

  // Makes the window of that name from its factory, or shows it when it exists;
  // null when no factory makes it. A list's provider is told when its window becomes
  // visible or is hidden.
  CView* CreateWnd(const std::string& name, bool show);
  CView* GetVisibleWindow(const std::string& name) const;
  CView* GetWindow(const std::string& name) const;
  void HideWindow(const std::string& name);
  // Closes and destroys the window; nothing when there is none.
  void CloseWnd(const std::string& name);

  // Bookkeeping of the factories and specifications that exist.
  void AddFactory(IfListWindowFactory2* factory);
  void RemoveFactory(IfListWindowFactory2* factory);
  // A dockable window factory's windows close when it leaves.
  void AddDockFactory(IfPersistentDockWndFactory* factory);
  void RemoveDockFactory(IfPersistentDockWndFactory* factory);
  void AddSpec(IfListWinFactorySpec* spec);
  void RemoveSpec(IfListWinFactorySpec* spec);
  const std::vector<IfListWinFactorySpec*>& Specs() const { return specs_; }
  // The window description that binds a menu command to its window; null when none does.
  IfListWinFactorySpec* SpecOf(UINT command) const;
  // Opens and shows the window of the command's specification; false when no
  // specification carries the command or its window cannot be made.
  bool OpenBySpec(UINT command);
  // Closes every window.
  void CloseAll();

private:
  IfPersistentDockWndFactory* DockFactoryOf(const std::string& name) const;
  IfListWindowFactory2* FactoryOf(const std::string& name) const;
  // Where dockable frames are docked, made on first use in the main window.
  HWND DockingWindow();
  struct Window {
    // A dockable window lives in a frame of its own, which owns it; a list window
    // stands alone.
    std::unique_ptr<IfDockableFrame> frame;
    std::unique_ptr<CView> list;
    bool visible = false;
    CView* View() const;
  };
  std::unique_ptr<CWnd> dockingWindow_;
  std::vector<IfListWindowFactory2*> factories_;
  std::vector<IfPersistentDockWndFactory*> dockFactories_;
  std::vector<IfListWinFactorySpec*> specs_;
  std::map<std::string, Window> windows_;
};
