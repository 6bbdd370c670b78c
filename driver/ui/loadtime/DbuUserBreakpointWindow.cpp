// The Breakpoints window's rows, its refresher, keys, check boxes and context menu.
#include "driver/ui/loadtime/DbuUserBreakpointWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkNotify.h"
#include "driver/framework/DkUle.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/util/GeClock.h"
#include "driver/ui/breakpoints/DbpRequestRegistry.h"
#include "driver/ui/loadtime/DbuWindowTables.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfText.h"

#include <atomic>

namespace {

constexpr unsigned kTextColumnTitle = 25960;
constexpr int32_t kIconColumnWidth = 35;
constexpr int32_t kTextColumnWidth = 500;
// A breakpoint of the last stop is drawn in green.
constexpr uint32_t kHitFormat = 3;
constexpr IfListModel2::Color kHitColor = 0x8000;
// The template's entries by position (separators between them): those that act on the
// selected breakpoint, the toggle among them, and those that act on every breakpoint.
constexpr size_t kGoToSourceEntry = 0;
constexpr size_t kEditEntry = 2;
constexpr size_t kDeleteEntry = 4;
constexpr size_t kToggleEntry = 5;
constexpr size_t kEnableAllEntry = 7;
constexpr size_t kDisableAllEntry = 8;
constexpr size_t kDeleteAllEntry = 9;
constexpr size_t kTemplateEntries = 12;
// A list window's delete arrives as one of two characters: backspace, or 31 (the unit
// separator), which the lists that take rows away answer to as well.
constexpr uint32_t kBackspace = 8;
constexpr uint32_t kDeleteCharacter = 31;

int64_t NowSeconds() { return static_cast<int64_t>(GeClockMilliSec() / 1000); }

ListCellStyle& IconStyle() { return DbuWindowTables::breakpointsStyles[0]; }
ListCellStyle& TextStyle() { return DbuWindowTables::breakpointsStyles[1]; }

// The breakpoint's location as a source position; none without one.
bool HasSourceLocation(DkUserBreakpointBase& breakpoint) {
  DkUleUserBreakpointBase* face = breakpoint.GetUleFace();
  if (!face)
    return false;
  DkUle location;
  face->GetUle(location);
  return location.ToSourceUle().GetHandle() != 0;
}

void Delete(DkUserBreakpointBase& breakpoint) {
  if (DkUserBreakCategoryProvider* category = breakpoint.GetCategory())
    category->DeleteBreakpoint(&breakpoint);
}

}  // namespace

// Kernel events may come on another thread: the refresher only marks itself dirty there,
// and it is told events only while it is whole.
class DbuUserBreakpointWindow::Sub final : public DkNotifySubscriber, public IfIdleChore {
public:
  explicit Sub(DbuUserBreakpointWindow& window)
      : DkNotifySubscriber(Deferred{}), IfIdleChore(true), window_(window), lastRefresh_(NowSeconds()) {
    Subscribe();
  }
  ~Sub() override { Unsubscribe(); }
  // Events 0 and 9 make the window rebuild its rows at the next idle moment.
  void Notify(uint8_t code) override {
    if (code == 0 || code == 9)
      dirty_ = true;
  }
  bool OnIdleChore() override {
    const int64_t now = NowSeconds();
    if (!dirty_ && now < lastRefresh_ + 1)
      return false;
    dirty_ = false;
    lastRefresh_ = now;
    window_.Refresh();
    return false;
  }

private:
  DbuUserBreakpointWindow& window_;
  int64_t lastRefresh_;
  std::atomic<bool> dirty_ = true;
};

DbuUserBreakpointWindow::DbuUserBreakpointWindow() = default;

DbuUserBreakpointWindow::~DbuUserBreakpointWindow() = default;

void DbuUserBreakpointWindow::ShowWindow(bool show) {
  if (show)
    refresher_ = std::make_unique<Sub>(*this);
  else
    refresher_.reset();
}

void DbuUserBreakpointWindow::SetSelection(int64_t row) {
  if (row == selection_)
    return;
  selection_ = row;
  SelectionUpdate(row);
}

// The stand-in IDE has no source editor, so there are no breakpoint markers whose moved
// lines would first have to be taken into the locations.
void DbuUserBreakpointWindow::Refresh() {
  rows_.clear();
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints()) {
    DkUserBreakCategoryProvider* category = breakpoint->GetCategory();
    const bool enabled = breakpoint->IsEnabled();
    rows_.push_back({breakpoint->GetText(false), category ? category->GetName() : std::string(), breakpoint->GetId(),
                     category ? (enabled ? category->GetIconName() : category->GetDisabledIconName()) : "",
                     enabled, RequestRegistry().WasHit(breakpoint->GetId())});
  }
  if (rows_ == published_)
    return;
  published_ = rows_;
  NormalUpdate(-1);
}

bool DbuUserBreakpointWindow::GetHelpTag(std::string& tag) {
  tag = "DBU_WND_BREAKPOINTS";
  return true;
}

void DbuUserBreakpointWindow::GetListSpec(ListSpec& spec) {
  spec.flags[0] = false;
  spec.flags[1] = false;
  spec.flags[2] = true;
  spec.flags[3] = true;
  spec.background = IfColor::kBreakpointFamilyBg;
}

int32_t DbuUserBreakpointWindow::GetColumns(std::vector<ListCell>& columns) {
  columns.push_back({L"", kIconColumnWidth, 0, IconStyle()});
  columns.push_back({LoadResourceStringW(kTextColumnTitle), kTextColumnWidth, 0, TextStyle()});
  return static_cast<int32_t>(columns.size());
}

bool DbuUserBreakpointWindow::GetRowTexts(int64_t row, std::vector<std::wstring>& texts,
                                          std::vector<ListCellStyle>& styles) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    return false;
  const UserBreakpointRow& shown = rows_[static_cast<size_t>(row)];
  texts = {L"", IfM2U(shown.text)};
  ListCellStyle icon = IconStyle();
  icon.strings.push_back(shown.iconName);
  ListCellStyle text = TextStyle();
  if (shown.hit) {
    text.format2 = kHitFormat;
    text.color2 = kHitColor;
  }
  styles = {icon, text};
  return true;
}

std::optional<bool> DbuUserBreakpointWindow::GetRowCheck(int64_t row) {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    return std::nullopt;
  return rows_[static_cast<size_t>(row)].enabled;
}

DkUserBreakpointBase* DbuUserBreakpointWindow::BreakpointOf(int64_t row) const {
  if (row < 0 || static_cast<size_t>(row) >= rows_.size())
    return nullptr;
  const int32_t id = rows_[static_cast<size_t>(row)].id;
  for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
    if (breakpoint->GetId() == id)
      return breakpoint;
  return nullptr;
}

void DbuUserBreakpointWindow::ToggleCheckMark(int64_t row) {
  if (DkUserBreakpointBase* breakpoint = BreakpointOf(row))
    breakpoint->SetEnabled(!breakpoint->IsEnabled());
}

void DbuUserBreakpointWindow::HandleChar(uint32_t character, uint32_t) {
  DkUserBreakpointBase* breakpoint = Selected();
  if (!breakpoint)
    return;
  if (character == kBackspace || character == kDeleteCharacter)
    Delete(*breakpoint);
  else if (character == ' ')
    breakpoint->SetEnabled(!breakpoint->IsEnabled());
}

void DbuUserBreakpointWindow::DoubleClick(int64_t row, int) {
  if (row >= 0)
    GoToSource(BreakpointOf(row));
}

void DbuUserBreakpointWindow::GetContextMenu(std::vector<MenuItem>& items) {
  using namespace DbuWindowTables;
  LoadBreakpointMenuTexts();
  DkUserBreakpointBase* selected = Selected();
  std::vector<MenuItem> entries;
  breakpointsMenu.AppendTo(entries);
  entries.resize(kTemplateEntries);
  entries[kGoToSourceEntry].enabled = selected && HasSourceLocation(*selected);
  for (size_t entry : {kEditEntry, kDeleteEntry, kToggleEntry})
    entries[entry].enabled = selected != nullptr;
  for (size_t entry : {kEnableAllEntry, kDisableAllEntry, kDeleteAllEntry})
    entries[entry].enabled = true;
  if (selected && selected->IsEnabled())
    entries[kToggleEntry].text = breakpointsDisableLabel[0].text;
  items.insert(items.end(), entries.begin(), entries.end());
  const std::vector<DkUserBreakCategoryProvider*> categories = ListBreakCategories();
  for (size_t i = 0; i < categories.size(); ++i)
    items.push_back({IfM2U(categories[i]->GetDisplayName()), kNewBreakpoint + static_cast<int32_t>(i), true});
  breakpointsSubmenuEnd.AppendTo(items);
}

void DbuUserBreakpointWindow::HandleContextMenu(int32_t command) {
  if (command >= kNewBreakpoint) {
    NewBreakpoint(static_cast<size_t>(command - kNewBreakpoint));
    return;
  }
  if (command == kEnableAll || command == kDisableAll || command == kDeleteAll) {
    for (int64_t row = 0; row < static_cast<int64_t>(rows_.size()); ++row) {
      DkUserBreakpointBase* breakpoint = BreakpointOf(row);
      if (!breakpoint)
        continue;
      if (command == kDeleteAll)
        Delete(*breakpoint);
      else
        breakpoint->SetEnabled(command == kEnableAll);
    }
    return;
  }
  DkUserBreakpointBase* breakpoint = Selected();
  if (!breakpoint)
    return;
  switch (command) {
    case kGoToSource:
      return GoToSource(breakpoint);
    case kEdit:
      if (DkUserBreakCategoryProvider* category = breakpoint->GetCategory())
        category->EditBreakpoint(breakpoint);
      return;
    case kToggle:
      breakpoint->SetEnabled(!breakpoint->IsEnabled());
      return;
    case kDelete:
      return Delete(*breakpoint);
    default:
      return;
  }
}

// A new breakpoint is kept only when its edit is confirmed, and only then enabled.
void DbuUserBreakpointWindow::NewBreakpoint(size_t categoryIndex) {
  const std::vector<DkUserBreakCategoryProvider*> categories = ListBreakCategories();
  if (categoryIndex >= categories.size())
    return;
  DkUserBreakCategoryProvider* category = categories[categoryIndex];
  DkUserBreakpointBase* made = category->NewBreakpoint();
  if (!made)
    return;
  bool confirmed = false;
  try {
    confirmed = category->EditBreakpoint(made);
  } catch (...) {
    // An edit that could not run confirmed nothing either.
    category->DeleteBreakpoint(made);
    throw;
  }
  if (confirmed)
    made->SetEnabled(true);
  else
    category->DeleteBreakpoint(made);
}

// Showing a source position and the disassembly at an address are the IDE's editor
// navigation, which the stand-in does not have yet.
void DbuUserBreakpointWindow::GoToSource(DkUserBreakpointBase* breakpoint) {
  if (breakpoint && breakpoint->GetUleFace())
    KernelWarning("DbuUserBreakpointWindow: Go to Source: not built yet");
}
