// The profiling window's lines, columns, menu and commands.
#include "driver/ui/profiling/DbuProfilingWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/util/GeStrings.h"
#include "driver/protocol/frontend/DfFileDialogs.h"
#include "driver/ui/loadtime/DbuPhysicalBreakpointsWindow.h"
#include "driver/ui/loadtime/DbuWindowTables.h"
#include "driver/ui/profiling/DbuPcSampling.h"
#include "driver/ui/profiling/DbuProfilerLess.h"
#include "driver/ui/profiling/DbuProfiling.h"
#include "driver/ui/profiling/DbuSamplingSymbiont.h"
#include "platform/orvikcore/IfContentStorage.h"
#include "platform/orvikcore/IfText.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>

namespace {

// The call table's titles, 25741 to 25746, with their widths and styles (0 name, 1 number,
// 2 percentage).
constexpr unsigned kFirstCallTitle = 25741;
constexpr struct {
  int32_t width;
  int style;
} kCallColumns[] = {{220, 0}, {80, 1}, {80, 1}, {100, 2}, {80, 1}, {100, 2}};

constexpr unsigned kLoadFilterTitle = 25916;
constexpr unsigned kSaveFilterTitle = 25917;
constexpr unsigned kFilterFilter = 25918;

// The sort settings in the window's state storage.
constexpr int kSortStorageClass = 1;
constexpr const char* kSortColumnKey = "ProfSortColumn";
constexpr const char* kSortHowKey = "ProfSortHow";

// An excluded row's text colour carries this flag in its flag byte.
constexpr IfListModel2::Color kExcludedFlag = 2u << 24;

// A filter file is outside input: a line longer than any name stops the read.
constexpr size_t kLongestFilterLine = 4096;

// False at the end or at a line over the bound.
bool ReadFilterLine(std::istream& in, std::string& line) {
  line.clear();
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n')
      return true;
    if (line.size() == kLongestFilterLine)
      return false;
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

std::string JoinTabs(const std::vector<std::string>& texts) {
  std::string line;
  for (size_t i = 0; i < texts.size(); ++i)
    line += (i ? "\t" : "") + texts[i];
  return line;
}

}  // namespace

DbuProfilingFuncItem::DbuProfilingFuncItem(DbuProfiler* clone)
    : DbuProfilingItem(nullptr, clone->GetName(), kTopLevel, clone) {}

DbuProfilingFuncItem::~DbuProfilingFuncItem() { delete profiler; }

size_t DbuProfilingFuncItem::CreateChildren() {
  const int32_t callees = profiler->GetCalleeCount();
  for (int32_t i = 0; i < callees; ++i)
    Children().push_back(std::make_unique<DbuProfilingChildItem>(this, i, i + 1 == callees));
  return Children().size();
}

void DbuProfilingFuncItem::GetTexts(std::vector<std::string>& texts, uint64_t total, bool graph) const {
  profiler->GetCells(texts, total, graph);
}

DbuProfilingChildItem::DbuProfilingChildItem(DbuProfilingItem* parent, int32_t calleeIndex, bool last)
    : DbuProfilingItem(parent, "bar", last ? kLastChild : kChild, parent->profiler), calleeIndex_(calleeIndex) {}

void DbuProfilingChildItem::GetTexts(std::vector<std::string>& texts, uint64_t, bool) const {
  uint64_t calls = 0;
  uint64_t time = 0;
  const ProfiledFunction* callee = profiler->GetCallee(calleeIndex_, calls, time);
  if (!callee)
    return;
  texts = {callee->keyName, std::to_string(calls), "", "", std::to_string(time), ""};
}

DbuProfilingWindowProvider::DbuProfilingWindowProvider()
    : DkNotifySubscriber(Deferred{}), IfIdleChore(true), manager_(DbuProfilingManager::Instance()) {
  SetProfilingWindowListener(this);
  RebuildRows();
  Subscribe();
}

DbuProfilingWindowProvider::~DbuProfilingWindowProvider() {
  Unsubscribe();
  ForgetProfilingWindowListener(this);
}

void DbuProfilingWindowProvider::RebuildRows() {
  DeleteAllItems();
  if (!manager_.IsProfilingEnabled())
    return;
  std::vector<DbuProfiler*> clones;
  manager_.GetSnapshot(clones, &percentBase_);
  if (const DbuProfilerLess* less = manager_.GetSortComparator(sortColumn_, sortDescending_))
    std::stable_sort(clones.begin(), clones.end(), [less](const DbuProfiler* a, const DbuProfiler* b) {
      return (*less)(a, b);
    });
  for (DbuProfiler* clone : clones)
    AddTopItem(std::make_unique<DbuProfilingFuncItem>(clone));
}

bool DbuProfilingWindowProvider::GetHelpTag(std::string& tag) {
  tag = "PXW_DBU_WND_PROFILING";
  return true;
}

bool DbuProfilingWindowProvider::IsFlatSource() const {
  const int32_t source = manager_.GetSource();
  return source == 2 || source == 3;
}

void DbuProfilingWindowProvider::GetListSpec(ListSpec& spec) {
  spec.flags[0] = true;
  spec.flags[1] = true;
  spec.flags[2] = true;
  spec.flags[kCheckBoxes] = IsFlatSource();
  spec.background = IfColor::kProfilerFamilyBg;
}

int32_t DbuProfilingWindowProvider::GetColumns(std::vector<ListCell>& columns) {
  std::vector<ListCell> own;
  if (!manager_.GetFlatColumns(own)) {
    // The family colours as the framework has them now.
    std::vector<ListCellStyle> styles = DbuWindowTables::profilingStyles;
    for (ListCellStyle& style : styles) {
      style.background = IfColor::kProfilerFamilyBg;
      style.background2 = IfColor::AltStripe(IfColor::kProfilerFamilyBg);
    }
    static const std::vector<std::wstring> titles = [] {
      std::vector<std::wstring> loaded;
      for (unsigned i = 0; i < std::size(kCallColumns); ++i)
        loaded.push_back(LoadResourceStringW(kFirstCallTitle + i));
      return loaded;
    }();
    for (size_t i = 0; i < std::size(kCallColumns); ++i)
      own.push_back({titles[i], kCallColumns[i].width, 0, styles[static_cast<size_t>(kCallColumns[i].style)]});
  }
  columnStyles_.clear();
  for (const ListCell& column : own)
    columnStyles_.push_back(column.style);
  columns.insert(columns.end(), own.begin(), own.end());
  return static_cast<int32_t>(own.size());
}

void DbuProfilingWindowProvider::AcknowledgeUpdate(uint64_t update) {
  if (update != LatestIssuedUpdate() || !rebuildPending_.exchange(false))
    return;
  RebuildRows();
}

void DbuProfilingWindowProvider::ColumnClick(int32_t column) {
  // A new column starts descending; the same one again turns the order round.
  sortDescending_ = column != lastClickedColumn_ || !sortDescending_;
  lastClickedColumn_ = column;
  sortColumn_ = column;
  RequestRebuild();
}

bool DbuProfilingWindowProvider::SaveContent(IfContentStorage& storage) {
  storage.Save(kSortStorageClass, kSortColumnKey, sortColumn_);
  storage.Save(kSortStorageClass, kSortHowKey, sortDescending_ ? 1 : 0);
  return true;
}

bool DbuProfilingWindowProvider::RestoreContent(IfContentStorage& storage) {
  const int64_t column = storage.Restore(kSortColumnKey, 0);
  // A stored column the window lacks sorts by nothing; a number no column can be is unset.
  sortColumn_ = column >= 0 && column <= INT32_MAX ? static_cast<int32_t>(column) : 0;
  sortDescending_ = storage.Restore(kSortHowKey, 1) != 0;
  RequestRebuild();
  return true;
}

void DbuProfilingWindowProvider::GetContextMenu(std::vector<MenuItem>& items) {
  using namespace DbuWindowTables;
  for (DbuMenuTable* table : {&profilingBaseMenu, &profilingSeparator, &profilingFilterMenu, &profilingSourceMenu})
    table->ReplaceLabelsOnce();
  const bool on = manager_.IsProfilingEnabled();
  const int32_t source = manager_.GetSource();
  const auto add = [&](const MenuItem& item, bool enabled, bool checked) {
    MenuItem copy = item;
    copy.enabled = enabled;
    copy.checked = checked;
    items.push_back(copy);
  };
  add(profilingBaseMenu[0], true, on);
  add(profilingBaseMenu[1], false, false);
  add(profilingBaseMenu[2], on, false);
  add(profilingSeparator[0], false, false);
  if (IsFlatSource()) {
    for (size_t i = 0; i < profilingFilterMenu.Size(); ++i)
      add(profilingFilterMenu[i], on && profilingFilterMenu[i].text != L"<", false);
    add(profilingSeparator[0], false, false);
  }
  if (manager_.IsSourceKindAvailable(1))
    add(profilingSourceMenu[0], on, source == 0);
  if (manager_.IsSourceKindAvailable(2)) {
    add(profilingSourceMenu[1], on, source == 1);
    add(profilingSourceMenu[2], on, source == 2);
  }
  if (manager_.IsSourceKindAvailable(3))
    add(profilingSourceMenu[3], on, source == 3);
  if (const DbuSamplingSymbiont* partner = manager_.GetSymbiont()) {
    add(profilingSeparator[0], false, false);
    add({partner->GetName(), kPartner}, on && source == 3, partner->IsEnabled());
  }
}

void DbuProfilingWindowProvider::HandleContextMenu(int command) {
  switch (command) {
    case 1:
    case 2:
    case 3:
    case 4:
      manager_.SetSource(command - 1);
      break;
    case kClear:
      manager_.ClearProfiling();
      break;
    case kPartner:
      // Its columns come or go: the window takes them anew.
      if (DbuSamplingSymbiont* partner = manager_.GetSymbiont()) {
        partner->Enable(!partner->IsEnabled());
        ProfilingChanged(true);
      }
      break;
    case kCheckAll:
    case kUncheckAll:
      SetAllExcluded(command == kUncheckAll);
      RequestUpdate();
      break;
    case kLoadFilter:
      LoadFilterFile();
      RequestUpdate();
      break;
    case kSaveFilter:
      SaveFilterFile();
      RequestUpdate();
      break;
    case kEnable:
      SetEnabled(!IsEnabled());
      break;
    default:
      break;
  }
}

bool DbuProfilingWindowProvider::GetRowCells(int64_t line, std::vector<ListCell>& cells) {
  DbuProfilingItem* row = ItemAt(line);
  if (!row)
    return false;
  std::vector<std::string> texts;
  row->GetTexts(texts, percentBase_, manager_.IsGraphMode());
  for (size_t i = 0; i < texts.size(); ++i) {
    ListCellStyle style = i < columnStyles_.size() ? columnStyles_[i] : ListCellStyle{};
    if (row->profiler->excluded)
      style.color2 |= kExcludedFlag;
    cells.push_back({IfM2U(texts[i]), 0, 0, style});
  }
  return true;
}

std::optional<bool> DbuProfilingWindowProvider::GetLineCheck(int64_t line) {
  DbuProfilingItem* row = ItemAt(line);
  if (!row || !IsFlatSource())
    return std::nullopt;
  return !row->profiler->excluded;
}

void DbuProfilingWindowProvider::ToggleRowCheck(int64_t line) {
  if (DbuProfilingItem* row = ItemAt(line)) {
    SetRowExcluded(*row, !row->profiler->excluded);
    RequestUpdate();
  }
}

void DbuProfilingWindowProvider::SetRowExcluded(DbuProfilingItem& row, bool excluded) {
  if (row.profiler->excluded == excluded)
    return;
  row.profiler->excluded = excluded;
  // The live profiler follows the clone.
  manager_.SetExcluded(row.profiler->id, excluded);
}

void DbuProfilingWindowProvider::SetAllExcluded(bool excluded) {
  for (int64_t line = 0; line < GetLineCount(); ++line)
    SetRowExcluded(*ItemAt(line), excluded);
}

void DbuProfilingWindowProvider::LoadFilterFile() {
  GePath chosen;
  if (!ShowFileOpenDialog(LoadResourceString(kLoadFilterTitle), DfFileDialog::kOpenFile, DfFileDialog::kNoFlags,
                          GePath(), LoadResourceString(kFilterFilter), &chosen))
    return;
  std::ifstream file(chosen.Narrow());
  if (!file)
    return;
  std::set<std::string> names;
  for (std::string line; ReadFilterLine(file, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    GeTrim(line);
    if (!line.empty())
      names.insert(line);
  }
  for (int64_t line = 0; line < GetLineCount(); ++line)
    if (DbuProfilingItem* row = ItemAt(line); names.count(row->profiler->GetName()))
      SetRowExcluded(*row, true);
}

void DbuProfilingWindowProvider::SaveFilterFile() {
  GePath chosen;
  if (!ShowFileSaveDialog(LoadResourceString(kSaveFilterTitle), GePath(std::string("filter.txt")), "txt", GePath(),
                          LoadResourceString(kFilterFilter), &chosen))
    return;
  std::ofstream file(chosen.Narrow(), std::ios::binary | std::ios::trunc);
  if (!file)
    return;
  for (int64_t line = 0; line < GetLineCount(); ++line)
    if (const DbuProfilingItem* row = ItemAt(line); row->profiler->excluded)
      file << row->profiler->GetName() << "\n";
}

void DbuProfilingWindowProvider::SetEnabled(bool on) {
  manager_.SetProfilingEnabled(on);
  RequestRebuild();
}

bool DbuProfilingWindowProvider::IsEnabled() { return manager_.IsProfilingEnabled(); }
void DbuProfilingWindowProvider::Clear() { manager_.ClearProfiling(); }

void DbuProfilingWindowProvider::SetGraph(bool on) {
  manager_.SetGraphMode(on);
  RequestUpdate();
}

bool DbuProfilingWindowProvider::IsGraph() { return manager_.IsGraphMode(); }

void DbuProfilingWindowProvider::SaveText(std::ostream& out) {
  std::vector<ListCell> columns;
  GetColumns(columns);
  std::vector<std::string> titles;
  for (const ListCell& column : columns)
    titles.push_back(IfU2M(column.text));
  out << JoinTabs(titles) << "\n";
  for (int64_t line = 0; line < GetLineCount(); ++line) {
    std::vector<std::string> texts;
    ItemAt(line)->GetTexts(texts, percentBase_, false);
    out << JoinTabs(texts) << "\n";
  }
}

void DbuProfilingWindowProvider::GetProgress(int32_t& done, int32_t& total) { GetProfilingProgress(done, total); }
bool DbuProfilingWindowProvider::CanUseIntervals() { return manager_.IsSourceSupported(3); }
bool DbuProfilingWindowProvider::HasInterval() { return ::IsIntervalMode() || IsIntervalKept(); }

void DbuProfilingWindowProvider::SetIntervalMode(bool on) {
  if (on)
    ReenterInterval();
  else
    LeaveInterval(true);
  RequestRebuild();
}

bool DbuProfilingWindowProvider::IsIntervalMode() { return ::IsIntervalMode(); }
std::string DbuProfilingWindowProvider::GetIntervalText() { return GetIntervalLabel(); }

void DbuProfilingWindowProvider::Notify(uint8_t code) {
  if (code == kDkEventTargetStopped || code == kDkEventProfileRefresh)
    updateWanted_ = true;
}

void DbuProfilingWindowProvider::ProfilingChanged(bool full) {
  rebuildPending_ = true;
  (full ? resetWanted_ : updateWanted_) = true;
}

bool DbuProfilingWindowProvider::OnIdleChore() {
  if (!IsVisible())
    return false;
  if (resetWanted_.exchange(false))
    IssueUpdate(kResetLines, 0);
  if (updateWanted_.exchange(false))
    RequestTreeUpdate(*this, 0);
  // New figures are on their way from the updater.
  return manager_.IsRefreshPending();
}

void DbuProfilingWindowProvider::RequestUpdate() { RequestTreeUpdate(*this, 0); }

void DbuProfilingWindowProvider::RequestRebuild() {
  rebuildPending_ = true;
  RequestUpdate();
}
