// The trace and function-trace lists: columns, lines and their colours, the
// context menu, saving, following the end, and the windows by provider.
#include "driver/ui/trace/DbuTraceListWindows.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/protocol/frontend/DfFileDialogs.h"
#include "driver/protocol/frontend/DfProgressBar.h"
#include "driver/ui/trace/DbuTraceFind.h"
#include "driver/ui/trace/DbuTraceFindList.h"
#include "driver/ui/trace/DbuTraceSetup.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfText.h"

#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

// Shows a provider's trace in two lists, the trace and the function trace. A shared base renders,
// colours, searches, saves and browses; the two windows add their menus and what is special to
// their lines. Each window enters itself in the registry of its kind, where free functions find it
// by provider to update, freeze or select. Work posted by the trace worker waits in a locked queue
// until an idle chore runs it on the GUI thread. While browsing, a selection in one list also
// moves the other list.
constexpr unsigned kTraceColumnText = 25678;
constexpr unsigned kSaveTitleText = 25668;
constexpr unsigned kSaveFilterText = 25667;
constexpr unsigned kSearchingText = 25665;
constexpr int32_t kTraceColumnWidth = 300;
constexpr IfListModel2::Color kSourceText = 0x00969696;
constexpr IfListModel2::Color kRowText = 0x00000000;
// The low byte is red, so lines that do not follow on without a gap show in two reds.
constexpr IfListModel2::Color kGapSourceText = 0x00000096;
constexpr IfListModel2::Color kGapRowText = 0x000000FF;
// Pale yellow while browsing, in two stripes.
constexpr IfListModel2::Color kBrowsingStripe = 0x00C8FFFF;
constexpr IfListModel2::Color kBrowsingBg = 0x0064FFFF;
// These two are added together in a cell's format word: an expression column in a line after a gap
// gets 4 + 2 = 6.
constexpr uint32_t kExpressionWord = 4;
constexpr uint32_t kGapWord = 2;

// Per kind of window: the open window of each provider, and the name it was
// registered under.
struct TraceWindowRegistry {
  std::map<const DbuTraceDataProvider2*, DbuTraceWindowBase*> windows;
  std::map<const DbuTraceDataProvider2*, std::string> names;
};

// Allocated once and not freed, so window destructors that run late can still write to it.
TraceWindowRegistry& ListRegistry() {
  static TraceWindowRegistry* registry = new TraceWindowRegistry;
  return *registry;
}

TraceWindowRegistry& CallRegistry() {
  static TraceWindowRegistry* registry = new TraceWindowRegistry;
  return *registry;
}

// A closed window leaves a null entry, which reads the same as no entry.
DbuTraceWindowBase* OpenWindow(TraceWindowRegistry& registry, const DbuTraceDataProvider2* provider) {
  const auto found = registry.windows.find(provider);
  return found != registry.windows.end() ? found->second : nullptr;
}

// A count below 0: every line may have changed.
void UpdateOpenTraceWindow(TraceWindowRegistry& registry, const DbuTraceDataProvider2* provider, int64_t count) {
  DbuTraceWindowBase* window = OpenWindow(registry, provider);
  if (!window)
    return;
  if (count < 0)
    window->NormalUpdate(-1);
  else
    window->FollowTail(count);
}

void FreezeOpenWindow(TraceWindowRegistry& registry, const DbuTraceDataProvider2* provider, bool on) {
  if (DbuTraceWindowBase* window = OpenWindow(registry, provider))
    window->Freeze(on);
}

// The open window selects the row's own line, or in the function trace the row's call
// line (`lineOfRow`); with `show` it is opened first. A function-trace window is only made
// for a provider entered under its name, so a provider without one (the extra trace) has
// nothing selected in that list.
void ShowRowInOpenWindow(TraceWindowRegistry& registry, DbuTraceDataProvider2* provider, uint64_t row, bool show,
                         int64_t TraceLineInfo::*lineOfRow) {
  const auto name = registry.names.find(provider);
  // Comes before the lookup below, so that a window made by this call can be found and gets the
  // selection too.
  if (show && name != registry.names.end())
    ShowListWindow(name->second);
  if (DbuTraceWindowBase* window = OpenWindow(registry, provider)) {
    std::vector<std::string> cells;
    TraceLineInfo info;
    provider->GetRowInfo(row, cells, info);
    // One lookup fills both numbers; the member pointer picks `line` for the trace list and `row`
    // for the function trace.
    window->Select(info.*lineOfRow);
  }
}

// Work the worker posts for the GUI thread, run by the chore there.
class TraceWindowChore final : public IfIdleChore {
public:
  explicit TraceWindowChore(std::function<bool()> busy) : IfIdleChore(false), busy_(std::move(busy)) {}
  bool OnIdleChore() override;
  // Guards the queue, which is filled on one thread and emptied on another.
  static std::mutex& Lock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
  }
  // The queue does not belong to a chore, so work posted before one is started waits for it.
  static std::deque<std::function<void()>>& Posted() {
    static auto* posted = new std::deque<std::function<void()>>;
    return *posted;
  }

private:
  std::function<bool()> busy_;
};

bool TraceWindowChore::OnIdleChore() {
  // Asked first: what the worker posts after it turned idle is run in this round.
  const bool busy = busy_ && busy_();
  std::deque<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(Lock());
    // The queue is taken over under the lock but run outside it. Work that posts more work would
    // otherwise lock the same mutex twice, and the worker would wait for the windows to redraw.
    work.swap(Posted());
  }
  for (auto& run : work)
    run();
  return busy;
}

// Ended by the shutdown of the trace windows; never by the module's end, after the
// framework's own registry of chores may be gone.
TraceWindowChore* chore = nullptr;

}  // namespace

// Sets the provider only; the derived constructors build the columns and then register the window.
DbuTraceWindowBase::DbuTraceWindowBase(DbuTraceDataProvider2* provider) { model_.provider = provider; }

DbuTraceWindowBase::~DbuTraceWindowBase() = default;

void RebuildTraceWindowColumns(TraceWindowModel& model) {
  model.columns.clear();
  model.provider->GetColumns(model.columns);
  model.layout = TraceLayout{};
  // The defaults are set before the provider is asked, so a provider that leaves some of them
  // alone still gets a titled column of usable width.
  model.textColumn = 0;
  model.textTitle = LoadResourceString(kTraceColumnText);
  model.textWidth = kTraceColumnWidth;
  model.provider->GetLayout(model.layout, model.textColumn, model.textTitle, model.textWidth);
  // The text column is inserted among the provider's own, with its place clamped. With 3 provider
  // columns, place 1 stays 1, -1 becomes 0 and 9 becomes 3, which is the end.
  const size_t at = std::min(model.columns.size(), static_cast<size_t>(std::max(model.textColumn, 0)));
  model.columns.insert(model.columns.begin() + static_cast<std::ptrdiff_t>(at),
                       TraceColumn{model.textTitle, model.textWidth, false});
}

// `column` must be a valid index into the model's columns; it is not checked here.
ListCellStyle TraceCellStyle(const TraceWindowModel& model, size_t column) {
  ListCellStyle style;
  style.format2 = model.columns[column].expression ? kExpressionWord : 0;
  style.format3 = 1;
  style.color1 = style.color2 = style.background2 = IfListWindowProvider::kDefaultColor;
  style.background = IfColor::kTraceFamilyBg;
  return style;
}

int32_t TraceColumnHeaders(const TraceWindowModel& model, std::vector<ListCell>& cells) {
  for (size_t i = 0; i < model.columns.size(); ++i) {
    ListCell cell;
    cell.text = IfM2U(model.columns[i].title);
    // In a header cell this word carries the column's width.
    cell.word0 = model.columns[i].width;
    cell.style = TraceCellStyle(model, i);
    cells.push_back(std::move(cell));
  }
  return static_cast<int32_t>(cells.size());
}

void DbuTraceWindowBase::RebuildColumns() {
  RebuildTraceWindowColumns(model_);
  // The cached line was rendered for the old columns, so the next request must render again.
  renderedLine_ = -1;
}

int32_t DbuTraceWindowBase::GetColumns(std::vector<ListCell>& cells) { return TraceColumnHeaders(model_, cells); }

void DbuTraceWindowBase::Render(int64_t line) {
  // The last rendered line is kept, so reading a row cell by cell asks for its texts once.
  // Whatever changes the lines must set `renderedLine_` to -1, as GetRowCount and RebuildColumns
  // do, or old texts stay on show.
  if (line == renderedLine_)
    return;
  cells_.clear();
  info_ = TraceLineInfo{};
  Line(static_cast<uint64_t>(line), cells_, info_);
  renderedLine_ = line;
}

bool DbuTraceWindowBase::GetRowCells(int64_t line, std::vector<ListCell>& cells) {
  Render(line);
  // The stripe comes with the line's info and not from its number, unlike in the find list, where
  // even and odd lines alternate.
  const IfListModel2::Color background =
      model_.provider->IsBrowsing() ? (info_.stripe ? kBrowsingStripe : kBrowsingBg)
                                    : (info_.stripe ? IfColor::kTraceFamilyBg : IfColor::AltStripe(IfColor::kTraceFamilyBg));
  for (size_t i = 0; i < model_.columns.size(); ++i) {
    ListCell cell;
    // A line may have fewer texts than there are columns; the others stay blank.
    if (i < cells_.size())
      cell.text = IfM2U(cells_[i]);
    cell.style = TraceCellStyle(model_, i);
    cell.style.background = background;
    if (info_.contiguous) {
      cell.style.color2 = info_.isSourceLine ? kSourceText : kRowText;
    } else {
      cell.style.color2 = info_.isSourceLine ? kGapSourceText : kGapRowText;
      cell.style.format2 += kGapWord;
    }
    cells.push_back(std::move(cell));
  }
  return true;
}

int DbuTraceWindowBase::GetRowCount() {
  model_.rowCount = static_cast<int64_t>(LineCount());
  // A new count can mean new content under the same line number, for example after mixed mode was
  // switched, so the cached line is dropped.
  renderedLine_ = -1;
  // The model keeps the 64-bit count for searching and saving; the framework gets 2147483647 at
  // most.
  return static_cast<int>(std::min<int64_t>(model_.rowCount, INT32_MAX));
}

std::wstring DbuTraceWindowBase::GetCellText(int row, int column) {
  Render(row);
  return column >= 0 && static_cast<size_t>(column) < cells_.size() ? IfM2U(cells_[static_cast<size_t>(column)])
                                                                     : std::wstring();
}

void DbuTraceWindowBase::GetContextMenu(std::vector<MenuItem>& items) {
  for (const MenuEntry& entry : Menu()) {
    MenuItem item;
    item.text = IfM2U(LoadResourceString(entry.text));
    item.id = entry.command;
    // Entries are told apart by their handler, since a command number depends on the menu: 202 is
    // mixed mode in the trace list but browsing in the function trace.
    if (entry.run == &DbuTraceWindowBase::ToggleEnabled) {
      item.enabled = CanEnable();
      item.checked = IsEnabled();
    } else if (entry.run == &DbuTraceWindowBase::Clear) {
      item.enabled = CanClear();
    } else if (entry.run == &DbuTraceWindowBase::ToggleMixedMode) {
      item.enabled = true;
      item.checked = IsMixedMode();
    } else if (entry.run == &DbuTraceWindowBase::ToggleBrowsing) {
      item.enabled = CanBrowse();
      item.checked = IsBrowsing();
    } else if (entry.run == &DbuTraceWindowBase::Find) {
      item.enabled = CanFind();
    } else {
      // Whatever has no branch above is enabled like Save, so a new menu entry with a different
      // condition needs a branch of its own.
      item.enabled = CanSave();
    }
    items.push_back(std::move(item));
  }
}

// A greyed-out item does nothing, whoever sends its command.
void DbuTraceWindowBase::HandleContextMenu(int command) {
  std::vector<MenuItem> items;
  GetContextMenu(items);
  const std::vector<MenuEntry>& menu = Menu();
  for (size_t i = 0; i < menu.size(); ++i)
    if (menu[i].command == command) {
      // GetContextMenu adds one item per menu entry in the same order, so index i means the same
      // entry in both. Building the items anew gives the enabled state of this moment and not that
      // of when the menu was opened.
      if (items[i].enabled) (this->*menu[i].run)();
      return;
    }
}

bool DbuTraceWindowBase::CanEnable() { return model_.provider->IsAvailable(); }
bool DbuTraceWindowBase::IsEnabled() { return IsTraceEnabled(model_.provider); }
void DbuTraceWindowBase::ToggleEnabled() { SetTraceEnabled(model_.provider, !IsTraceEnabled(model_.provider)); }

void DbuTraceWindowBase::Clear() {
  model_.provider->Clear();
  // The selected line is gone with the data, so the selection is dropped before the redraw.
  if (IfListWindow2* window = GetWindow())
    window->SetSelection(-1);
  NormalUpdate(-1);
}

bool DbuTraceWindowBase::HasSettings() {
  TraceSettingsInfo info;
  model_.provider->GetSettingsInfo(info);
  return info.hasSettingsDialog;
}

// New settings may change the columns; the old results go.
void DbuTraceWindowBase::EditSettings() {
  // A dialog that reports no change leaves the columns and the find results alone.
  if (!HasSettings() || !model_.provider->ShowSettingsDialog())
    return;
  ClearFindResults(model_.provider);
  RebuildColumns();
  FullUpdate(-1);
}

bool DbuTraceWindowBase::HasExpressions() { return AreTraceExpressionsSupported(); }

void DbuTraceWindowBase::EditExpressions() { ShowListWindow("TRACEEXPRESSIONS"); }

void DbuTraceWindowBase::GetProgress(int32_t& done, int32_t& total) {
  uint64_t filed = 0;
  uint64_t all = 0;
  model_.provider->GetProgress(filed, all);
  // The provider counts in 64 bits and the caller in 32, so each number is capped on its own.
  done = static_cast<int32_t>(std::min<uint64_t>(filed, INT32_MAX));
  total = static_cast<int32_t>(std::min<uint64_t>(all, INT32_MAX));
}

// Browsing shows the machine as it was at the selected row.
bool DbuTraceWindowBase::CanBrowse() {
  const IfListWindow2* window = GetWindow();
  return window && window->GetSelection() != -1;
}

// The last confirmed search's values, shared by both lists of every provider.
void DbuTraceWindowBase::Find() {
  static auto* remembered = new DbuTraceFindDialogData;
  // The dialog works on a copy, so a cancelled search leaves the remembered values alone.
  DbuTraceFindDialogData search = *remembered;
  for (const TraceColumn& column : model_.columns)
    search.columns.push_back(column.title);
  if (InvokeDlg("TRACE_FIND_DIALOG", &search) != 0)
    return;
  // The titles belong to this window. Kept, they would be offered in the other list too, and the
  // next search would append its own after them.
  search.columns.clear();
  *remembered = search;
  DfProgressBar bar(LoadResourceString(kSearchingText), "", 0, model_.rowCount, 1, 0, false, false);
  // The search renders into its own cells, past the one-line cache, so the line kept for drawing
  // stays valid. The progress bar doubles as the cancel question.
  const std::vector<int64_t> hits = SearchTraceLines(
      search, static_cast<uint64_t>(model_.rowCount),
      [this](uint64_t n, std::vector<std::string>& cells, TraceLineInfo& info) { Line(n, cells, info); },
      [&bar](uint64_t n) { return bar.UpdateAndCheck(static_cast<int64_t>(n), ""); });
  // A search without hits still clears the old results, but it does not bring up the find list.
  ClearFindResults(model_.provider);
  if (!hits.empty())
    SetFindResults(model_.provider, hits);
}

void DbuTraceWindowBase::ToggleBrowsing() {
  const bool on = !model_.provider->IsBrowsing();
  model_.provider->SetBrowsing(on);
  // Browsing is a state of the provider and colours both lists, so the other one is redrawn as
  // well.
  RefreshOtherList();
  // A line is usually selected already when browsing starts, so it is shown at once without
  // waiting for the next click.
  if (on)
    SyncBrowsing();
  NormalUpdate(-1);
}

bool DbuTraceWindowBase::RenderSelection(TraceLineInfo& info) {
  const IfListWindow2* window = GetWindow();
  const int64_t line = window ? window->GetSelection() : -1;
  // The selection is checked against the current count, because it can point past the end after
  // the list has shrunk. On false `info` is left unchanged.
  if (line < 0 || line >= model_.rowCount)
    return false;
  Render(line);
  info = info_;
  return true;
}

void DbuTraceWindowBase::SyncBrowsing() {
  TraceLineInfo info;
  // A line without a code location leaves both the browsed place and the other list where they
  // were.
  if (!model_.provider->IsBrowsing() || !RenderSelection(info) || !info.hasLocation)
    return;
  model_.provider->BrowseTo(info.location);
  ShowRowInOtherList(static_cast<uint64_t>(info.row));
}

void DbuTraceWindowBase::Click(int64_t line, int column, int flags) {
  // The base class goes first, because SyncBrowsing reads the selection that the click sets.
  IfFlatListWindowProvider::Click(line, column, flags);
  SyncBrowsing();
}

void DbuTraceWindowBase::KeyNavigate(int operation, int a, int b, int c) {
  // As with a click, the key must have moved the selection before it is read.
  IfFlatListWindowProvider::KeyNavigate(operation, a, b, c);
  SyncBrowsing();
}

void DbuTraceListWindow::RefreshOtherList() { UpdateCallList(model_.provider, -1); }
// Passing false moves the other list only if it is open; browsing does not open windows.
void DbuTraceListWindow::ShowRowInOtherList(uint64_t row) { ShowRowInCallList(model_.provider, row, false); }
void DbuTraceFuncListWindow::RefreshOtherList() { UpdateTraceList(model_.provider, -1); }
void DbuTraceFuncListWindow::ShowRowInOtherList(uint64_t row) { ShowRowInTraceList(model_.provider, row, false); }

namespace {

constexpr int kKeyUp = 0;
constexpr int kKeyDown = 1;
constexpr int kNextBlock = 6;
constexpr int kPreviousBlock = 7;

}  // namespace

void DbuTraceListWindow::KeyNavigate(int operation, int a, int b, int c) {
  // While browsing, up and down move by whole rows, since a row can take several lines and
  // stepping through them would stay at the same place. Other keys, and up and down outside
  // browsing, go to the base class.
  TraceLineInfo selected;
  const bool hasSelection = RenderSelection(selected);
  const int64_t from = selected.line;
  int64_t to = from;
  std::vector<std::string> cells;
  TraceLineInfo info;
  // Overwrites `info` and `cells` on each call, which is why the selected line's data is held
  // separately in `selected`.
  const auto rowOf = [&](int64_t line) {
    cells.clear();
    info = TraceLineInfo{};
    model_.provider->GetListLine(static_cast<uint64_t>(line), cells, info);
    return info.row;
  };
  if (hasSelection && IsBrowsing() && (operation == kKeyUp || operation == kKeyDown)) {
    if (operation == kKeyUp) {
      while (to > 0 && rowOf(to - 1) == selected.row)
        --to;
      if (to > 0)
        --to;
      else
        to = from;
    } else {
      int64_t line = from + 1;
      // Skips the rest of the selected row; reaching the end of the list means there is no next
      // row and nothing moves.
      while (line < model_.rowCount && rowOf(line) == selected.row)
        ++line;
      if (line < model_.rowCount) {
        const int64_t next = rowOf(line);
        while (line + 1 < model_.rowCount && rowOf(line + 1) == next)
          ++line;
        to = line;
      }
    }
    if (to != from)
      Select(to);
  } else {
    if (hasSelection && (operation == kNextBlock || operation == kPreviousBlock)) {
      // A negative answer means there is no such block, and the selection stays for the base class
      // to handle.
      const int64_t block = model_.provider->FindListLine(static_cast<uint64_t>(selected.row), operation == kNextBlock);
      if (block >= 0 && block != from)
        Select(block);
    }
    IfFlatListWindowProvider::KeyNavigate(operation, a, b, c);
  }
  // Runs after either branch, once the selection has settled.
  SyncBrowsing();
}

// Line ends are written as the saved files have them everywhere, "\r\n".
void DbuTraceWindowBase::Save() {
  GePath path;
  if (!ShowFileSaveDialog(LoadResourceString(kSaveTitleText), GePath(DefaultSaveName()), "txt", GePath(),
                          LoadResourceString(kSaveFilterText), &path))
    return;
  // Binary mode keeps the "\r\n" written below as it is; text mode on Windows would turn it into
  // "\r\r\n". An existing file is replaced.
  std::ofstream file(path.Narrow(), std::ios::binary | std::ios::trunc);
  if (!file)
    return;
  // Taken once, so lines that arrive while saving are not written.
  const int64_t lines = model_.rowCount;
  DfProgressBar bar("Saving trace data", "", 0, lines, 1, 0, false, false);
  std::vector<std::string> cells;
  for (int64_t line = 0; line < lines; ++line) {
    // A cancelled save ends here, and the lines written so far stay in the file.
    if (bar.UpdateAndCheck(line, ""))
      break;
    cells.clear();
    TraceLineInfo info;
    Line(static_cast<uint64_t>(line), cells, info);
    // Tabs go between the cells, with none after the last.
    for (size_t i = 0; i < cells.size(); ++i)
      file << (i ? "\t" : "") << cells[i];
    file << "\r\n";
  }
}

void DbuTraceWindowBase::FollowTail(int64_t count) {
  IfListWindow2* window = GetWindow();
  int64_t first = 0;
  // With no visible rows reported the range stays empty.
  int64_t last = -1;
  if (window)
    window->VisibleRows(first, last);
  NormalUpdate(window && last >= model_.rowCount - 1 ? count - 1 : -1);
}

void DbuTraceWindowBase::Select(int64_t line) {
  if (IfListWindow2* window = GetWindow())
    window->SetSelection(line);
  SelectionUpdate(line);
}

DbuTraceListWindow::DbuTraceListWindow(DbuTraceDataProvider2* provider) : DbuTraceWindowBase(provider) {
  RebuildColumns();
  // Done last, so a window found through the registry already has its columns.
  ListRegistry().windows[provider] = this;
}

// The null entry makes later updates for this provider skip the closed window.
DbuTraceListWindow::~DbuTraceListWindow() { ListRegistry().windows[model_.provider] = nullptr; }

bool DbuTraceListWindow::GetHelpTag(std::string& tag) {
  tag = model_.provider == GetMainTraceProvider() ? "PXW_DBU_WND_TRACE" : "PXW_DBU_WND_TRACE_EXTRA";
  return true;
}

// The row in the middle of the view stays in view.
void DbuTraceListWindow::ToggleMixedMode() {
  DbuTraceDataProvider2& provider = *model_.provider;
  IfListWindow2* window = GetWindow();
  // Without lines or a window there is no place to keep, so the mode is just switched.
  if (model_.rowCount == 0 || !window) {
    provider.SetMixedMode(!provider.IsMixedMode());
    NormalUpdate(-1);
    return;
  }
  int64_t first = 0;
  int64_t last = 0;
  window->VisibleRows(first, last);
  std::vector<std::string> cells;
  TraceLineInfo info;
  provider.GetListLine(static_cast<uint64_t>(std::min(model_.rowCount - 1, (first + last) / 2)), cells, info);
  provider.SetMixedMode(!provider.IsMixedMode());
  TraceLineInfo row;
  // The row number survives the switch, so it is used to find the line the row has now. A negative
  // row, as for a line that belongs to none, falls back to row 0.
  provider.GetRowInfo(static_cast<uint64_t>(std::max<int64_t>(info.row, 0)), cells, row);
  NormalUpdate(row.line);
}

const std::vector<DbuTraceWindowBase::MenuEntry>& DbuTraceListWindow::Menu() const {
  // Each entry is a command, a text resource and a handler. Commands need to be unique within one
  // menu only, as HandleContextMenu searches just the window's own.
  static const std::vector<MenuEntry> entries = {
      {200, 25970, &DbuTraceWindowBase::ToggleEnabled}, {201, 25971, &DbuTraceWindowBase::Clear},
      {202, 25975, &DbuTraceWindowBase::ToggleMixedMode}, {203, 25972, &DbuTraceWindowBase::ToggleBrowsing},
      {204, 25973, &DbuTraceWindowBase::Find}, {205, 25974, &DbuTraceWindowBase::Save}};
  return entries;
}

DbuTraceFuncListWindow::DbuTraceFuncListWindow(DbuTraceDataProvider2* provider) : DbuTraceWindowBase(provider) {
  RebuildColumns();
  CallRegistry().windows[provider] = this;
}

DbuTraceFuncListWindow::~DbuTraceFuncListWindow() { CallRegistry().windows[model_.provider] = nullptr; }

bool DbuTraceFuncListWindow::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_FUNCTION_TRACE";
  return true;
}

const std::vector<DbuTraceWindowBase::MenuEntry>& DbuTraceFuncListWindow::Menu() const {
  static const std::vector<MenuEntry> entries = {
      {200, 25970, &DbuTraceWindowBase::ToggleEnabled}, {201, 25971, &DbuTraceWindowBase::Clear},
      {202, 25972, &DbuTraceWindowBase::ToggleBrowsing}, {203, 25973, &DbuTraceWindowBase::Find},
      {204, 25974, &DbuTraceWindowBase::Save}};
  return entries;
}

template <class Window>
void DbuTraceWindowFactory<Window>::Bind(DbuTraceDataProvider2* provider, const std::string& title) {
  provider_ = provider;
  title_ = title;
}

template <class Window>
std::wstring DbuTraceWindowFactory<Window>::GetDisplayName() {
  return IfM2U(title_);
}

// The template's members are defined in this source file, so each kind of window has to be
// instantiated here for other sources to link; a new kind needs its own line.
template class DbuTraceWindowFactory<DbuTraceListWindow>;
template class DbuTraceWindowFactory<DbuTraceFuncListWindow>;
template class DbuTraceWindowFactory<TraceFindListWindow>;

void FreezeTraceList(DbuTraceDataProvider2* provider, bool on) { FreezeOpenWindow(ListRegistry(), provider, on); }

void FreezeCallList(DbuTraceDataProvider2* provider, bool on) { FreezeOpenWindow(CallRegistry(), provider, on); }

void UpdateTraceList(DbuTraceDataProvider2* provider, int64_t count) {
  UpdateOpenTraceWindow(ListRegistry(), provider, count);
}

void UpdateCallList(DbuTraceDataProvider2* provider, int64_t count) {
  UpdateOpenTraceWindow(CallRegistry(), provider, count);
}

void ShowRowInTraceList(DbuTraceDataProvider2* provider, uint64_t row, bool show) {
  // The trace list selects by line, because in mixed mode line and row numbers differ.
  ShowRowInOpenWindow(ListRegistry(), provider, row, show, &TraceLineInfo::line);
}

void ShowRowInCallList(DbuTraceDataProvider2* provider, uint64_t row, bool show) {
  ShowRowInOpenWindow(CallRegistry(), provider, row, show, &TraceLineInfo::row);
}

void SetTraceWindowNames(DbuTraceDataProvider2* provider, const std::string& list, const std::string& calls) {
  ListRegistry().names[provider] = list;
  // Without an entry here ShowRowInOpenWindow opens no function trace for the provider.
  if (!calls.empty())
    CallRegistry().names[provider] = calls;
}

void ForgetTraceWindows(DbuTraceDataProvider2* provider) {
  // Removes the entries only; neither the windows nor the provider are deleted.
  for (TraceWindowRegistry* registry : {&ListRegistry(), &CallRegistry()}) {
    registry->names.erase(provider);
    registry->windows.erase(provider);
  }
}

void PostToTraceWindows(std::function<void()> work) {
  // May be called from any thread. The work runs later on the GUI thread in posting order, so
  // whatever it refers to must live until then.
  std::lock_guard<std::mutex> lock(TraceWindowChore::Lock());
  TraceWindowChore::Posted().push_back(std::move(work));
}

void StartTraceWindowChore(std::function<bool()> busy) {
  // While a chore exists, a further call is ignored along with its `busy` function.
  if (!chore)
    chore = new TraceWindowChore(std::move(busy));
}

void StopTraceWindowChore() {
  // The chore goes first, so nothing more is run; then the work still waiting is dropped, since
  // what it refers to may not outlast the windows.
  delete chore;
  chore = nullptr;
  std::lock_guard<std::mutex> lock(TraceWindowChore::Lock());
  TraceWindowChore::Posted().clear();
}
