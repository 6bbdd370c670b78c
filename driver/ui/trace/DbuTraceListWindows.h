// The trace list (one line per list line of the provider's rows, in mixed mode with
// the source lines between them) and the function-trace list (one line per call
// line), both flat list models of the framework bound to one provider. Each provider
// has at most one open window of each kind, found by the provider. The worker's
// notifications reach the windows through the GUI thread's idle chores.
#pragma once

#include "driver/ui/trace/DbuTraceDataProvider.h"
#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the trace view's buttons and the context menu do to a list.
class DbuTraceCommands {
public:
  virtual ~DbuTraceCommands() = default;
  virtual bool CanEnable() = 0;
  virtual bool IsEnabled() = 0;
  virtual void ToggleEnabled() = 0;
  virtual bool CanClear() = 0;
  virtual void Clear() = 0;
  virtual bool HasMixedMode() = 0;
  virtual bool IsMixedMode() = 0;
  virtual void ToggleMixedMode() = 0;
  virtual bool CanFind() = 0;
  virtual void Find() = 0;
  virtual bool CanBrowse() = 0;
  virtual bool IsBrowsing() = 0;
  virtual void ToggleBrowsing() = 0;
  virtual bool CanSave() = 0;
  virtual void Save() = 0;
  virtual bool HasSettings() = 0;
  virtual void EditSettings() = 0;
  virtual bool HasExpressions() = 0;
  virtual void EditExpressions() = 0;
  // Rows filed and to file in the current burst.
  virtual void GetProgress(int32_t& done, int32_t& total) = 0;
};

// The columns a window shows: the provider's, with the store's text column among them.
struct TraceWindowModel {
  DbuTraceDataProvider2* provider = nullptr;
  std::vector<TraceColumn> columns;
  TraceLayout layout;
  int32_t textColumn = 0;
  std::string textTitle;
  int32_t textWidth = 0;
  int64_t rowCount = 0;
};

// The provider's columns with the text column among them, and their header cells.
void RebuildTraceWindowColumns(TraceWindowModel& model);
int32_t TraceColumnHeaders(const TraceWindowModel& model, std::vector<ListCell>& cells);
// A cell of the column as every trace window starts it.
ListCellStyle TraceCellStyle(const TraceWindowModel& model, size_t column);

// The two lists share everything but where their lines come from and their menus.
class DbuTraceWindowBase : public IfFlatListWindowProvider, public DbuTraceCommands {
public:
  ~DbuTraceWindowBase() override;

  int32_t GetColumns(std::vector<ListCell>& cells) override;
  bool GetRowCells(int64_t line, std::vector<ListCell>& cells) override;
  int GetColumnCount() override { return static_cast<int>(model_.columns.size()); }
  int GetRowCount() override;
  std::wstring GetCellText(int row, int column) override;
  void GetContextMenu(std::vector<MenuItem>& items) override;
  void HandleContextMenu(int command) override;

  bool CanEnable() override;
  bool IsEnabled() override;
  void ToggleEnabled() override;
  bool CanClear() override { return model_.rowCount > 0; }
  void Clear() override;
  bool HasMixedMode() override { return false; }
  bool IsMixedMode() override { return false; }
  void ToggleMixedMode() override {}
  bool CanFind() override { return model_.rowCount > 0; }
  void Find() override;
  bool CanBrowse() override;
  bool IsBrowsing() override { return model_.provider->IsBrowsing(); }
  void ToggleBrowsing() override;
  bool CanSave() override { return true; }
  void Save() override;
  bool HasSettings() override;
  void EditSettings() override;
  bool HasExpressions() override;
  void EditExpressions() override;
  void GetProgress(int32_t& done, int32_t& total) override;

  void RebuildColumns();
  DbuTraceDataProvider2* Provider() const { return model_.provider; }
  // The new line count; the view follows the end when it showed the end.
  void FollowTail(int64_t count);
  void Select(int64_t line);

  void Click(int64_t line, int column, int flags) override;
  void DoubleClick(int64_t, int) override { ToggleBrowsing(); }
  void KeyNavigate(int operation, int a, int b, int c) override;

protected:
  struct MenuEntry {
    int32_t command;
    unsigned text;
    void (DbuTraceWindowBase::*run)();
  };
  explicit DbuTraceWindowBase(DbuTraceDataProvider2* provider);
  virtual uint64_t LineCount() = 0;
  virtual void Line(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) = 0;
  virtual const std::vector<MenuEntry>& Menu() const = 0;
  virtual std::string DefaultSaveName() const = 0;
  // The other list of the provider: re-read, and following the browsed row.
  virtual void RefreshOtherList() = 0;
  virtual void ShowRowInOtherList(uint64_t row) = 0;
  // While browsing: the machine as at the selected line's row.
  void SyncBrowsing();
  // The selected line's info; false without a selection.
  bool RenderSelection(TraceLineInfo& info);

  TraceWindowModel model_;

private:
  void OnRowsChanged() override { renderedLine_ = -1; }
  void Render(int64_t line);
  int64_t renderedLine_ = -1;
  std::vector<std::string> cells_;
  TraceLineInfo info_;
};

class DbuTraceListWindow final : public DbuTraceWindowBase {
public:
  explicit DbuTraceListWindow(DbuTraceDataProvider2* provider);
  ~DbuTraceListWindow() override;
  bool GetHelpTag(std::string& tag) override;
  bool HasMixedMode() override { return true; }
  bool IsMixedMode() override { return model_.provider->IsMixedMode(); }
  void ToggleMixedMode() override;

private:
  uint64_t LineCount() override { return model_.provider->GetListLineCount(); }
  void Line(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) override {
    model_.provider->GetListLine(line, cells, info);
  }
  const std::vector<MenuEntry>& Menu() const override;
  std::string DefaultSaveName() const override { return "trace.txt"; }
  void RefreshOtherList() override;
  void ShowRowInOtherList(uint64_t row) override;
  // Up and down while browsing move by rows, onto each row's own line.
  void KeyNavigate(int operation, int a, int b, int c) override;
};

class DbuTraceFuncListWindow final : public DbuTraceWindowBase {
public:
  explicit DbuTraceFuncListWindow(DbuTraceDataProvider2* provider);
  ~DbuTraceFuncListWindow() override;
  bool GetHelpTag(std::string& tag) override;
  bool CanClear() override { return model_.provider->GetRowCount() != 0; }

private:
  uint64_t LineCount() override { return model_.provider->GetCallLineCount(); }
  void Line(uint64_t line, std::vector<std::string>& cells, TraceLineInfo& info) override {
    model_.provider->GetCallLine(line, cells, info);
  }
  const std::vector<MenuEntry>& Menu() const override;
  std::string DefaultSaveName() const override { return "functrace.txt"; }
  void RefreshOtherList() override;
  void ShowRowInOtherList(uint64_t row) override;
};

// Makes the windows of one kind for the provider it is bound to.
template <class Window>
class DbuTraceWindowFactory final : public IfListModelFactory {
public:
  DbuTraceWindowFactory(std::string name, std::string title) : name_(std::move(name)), title_(std::move(title)) {}
  // A registration binds it to its provider.
  void Bind(DbuTraceDataProvider2* provider, const std::string& title);
  std::string GetWindowName() override { return name_; }
  std::wstring GetDisplayName() override;
  IfListModel2* CreateModel() override { return provider_ ? new Window(provider_) : nullptr; }

private:
  DbuTraceDataProvider2* provider_ = nullptr;
  std::string name_;
  std::string title_;
};

using DbuTraceListWindowFactory = DbuTraceWindowFactory<DbuTraceListWindow>;
using DbuTraceFuncListWindowFactory = DbuTraceWindowFactory<DbuTraceFuncListWindow>;

// The GUI thread's side, on the provider's open window of the kind; a closed window
// is left alone.
void FreezeTraceList(DbuTraceDataProvider2* provider, bool on);
void FreezeCallList(DbuTraceDataProvider2* provider, bool on);
void UpdateTraceList(DbuTraceDataProvider2* provider, int64_t count);
void UpdateCallList(DbuTraceDataProvider2* provider, int64_t count);
// Selects the row's line; with `show` the window is opened first.
void ShowRowInTraceList(DbuTraceDataProvider2* provider, uint64_t row, bool show);
void ShowRowInCallList(DbuTraceDataProvider2* provider, uint64_t row, bool show);
// The window names the lists of the provider were registered under.
void SetTraceWindowNames(DbuTraceDataProvider2* provider, const std::string& list, const std::string& calls);
void ForgetTraceWindows(DbuTraceDataProvider2* provider);

// Work for the GUI thread from another thread: run by an idle chore, in order.
void PostToTraceWindows(std::function<void()> work);
// Made by the registration of a provider, ended by the shutdown: until then posted
// work waits.
void StartTraceWindowChore(std::function<bool()> busy);
void StopTraceWindowChore();
