// The memory access setup dialog: its lists, the enabling of its controls, the range
// editor it opens, and writing the choices to the memory map.
#include "driver/sim/driver/DbuMemoryAccessConfigDlg.h"

#include "driver/framework/DkLocation.h"
#include "driver/sim/driver/DbuMemoryRangeSettingsDlg.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Indexed by level_, so the order of the entries matters and there must be one for each level from
// 0 to 2. The constructor keeps level_ in that range, and the same number goes to the editor as
// its variant.
const char* const kEditorTemplates[] = {"IDD_MEMORY_RANGE_SETTINGS_V1_DLG", "IDD_MEMORY_RANGE_SETTINGS_V2_DLG",
                                        "IDD_MEMORY_RANGE_SETTINGS_V3_DLG"};

// The longest result is "0x", sixteen digits and the terminating zero, 19 characters in all, so 24
// are enough for any 64-bit value.
std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%" PRIX64, value);
  return text;
}

// Builds the text of the cost columns, read cost first to match the "(R/W)" in their headings: a
// read cost of 1 and a write cost of 2 give "1/2".
std::string Pair(uint32_t read, uint32_t write) { return std::to_string(read) + "/" + std::to_string(write); }

// An access type outside the three known ones gives an empty cell instead of a wrong label.
std::string AccessText(uint32_t type) {
  switch (type) {
    case TduReadWrite:
      return "R/W";
    case TduReadOnly:
      return "R";
    case TduWriteOnly:
      return "W";
  }
  return "";
}

// The width is a code and not a number of bits: 0, 1 and 2 stand for 8, 16 and 32 bits. The editor
// stores 3 when no width is checked, and that, like any higher code, gives an empty text.
std::string BusText(uint32_t width) {
  const char* const texts[] = {"8 bits", "16 bits", "32 bits"};
  return width < 3 ? texts[width] : "";
}

}  // namespace

// A level outside 0 to 2 falls back to 0, the plainest layout. This keeps the later lookup in
// kEditorTemplates within its bounds.
DbuMemoryAccessConfigDlg::DbuMemoryAccessConfigDlg(int level, DbuMemoryMapApi& memoryMap)
    : CDialog("IDD_MEMORY_ACCESS_CONFIG_DLG"), level_(level < 0 || level > 2 ? 0 : level), memoryMap_(memoryMap) {}

// The order of the steps matters: the lists are bound before columns and rows go in, the zone
// names are collected before NameZones looks them up, and the source buttons are set before
// FillAutomaticList reads them to choose what to show.
BOOL DbuMemoryAccessConfigDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  BindList(kAutomaticList, automaticList);
  BindList(kManualList, manualList);
  CheckDlgButton(kCheckTypeViolation, memoryMap_.GetCheckTypeViolation() ? 1 : 0);
  CheckDlgButton(kCheckUnspecified, memoryMap_.GetCheckUnspecified() ? 1 : 0);
  CheckRadioButton(kLogOnly, kLogAndStop, memoryMap_.GetAction() ? kLogAndStop : kLogOnly);
  CheckDlgButton(kUseManual, memoryMap_.GetUseManualRanges() ? 1 : 0);
  CheckDlgButton(kUseAutomatic, memoryMap_.GetUseAutoRanges() ? 1 : 0);
  CheckRadioButton(kDeviceSource, kSegmentSource, memoryMap_.GetAutoSource() != 0 ? kSegmentSource : kDeviceSource);
  memoryMap_.GetManualRanges(manualRanges_);
  memoryMap_.GetDeviceRanges(deviceRanges_);
  // Both ends of the zone span count. Numbers in between that have no name are skipped, so they
  // are neither offered in the editor nor found by NameZones.
  for (uint32_t zone = memoryMap_.GetFirstZone(); zone <= memoryMap_.GetLastZone(); ++zone) {
    const std::string name = DkZone(static_cast<int32_t>(zone)).GetName();
    if (name.empty())
      continue;
    zoneNames_.push_back(name);
    zoneNameOf_[zone] = name;
  }
  NameZones(manualRanges_);
  NameZones(deviceRanges_);
  AddColumns(automaticList);
  AddColumns(manualList);
  FillList(manualList, manualRanges_);
  EnableControls();
  FillAutomaticList();
  return TRUE;
}

void DbuMemoryAccessConfigDlg::NameZones(std::vector<TduMemoryRange>& ranges) const {
  for (TduMemoryRange& range : ranges) {
    const auto found = zoneNameOf_.find(range.zone);
    range.zoneName = found == zoneNameOf_.end() ? "???" : found->second;
  }
}

// Inserts the columns that suit level_; an onlyLevel of -1 means every level. The order of this
// table fixes the column numbers that FillList writes to, so the two must change together.
void DbuMemoryAccessConfigDlg::AddColumns(CListCtrl& list) const {
  const struct {
    const char* heading;
    int width;
    int fromLevel;
    int onlyLevel;
  } columns[] = {
      {"Zone", 65, 0, -1},
      {"Start Addr", 75, 0, -1},
      {"End Addr", 75, 0, -1},
      {"Access Type", 60, 0, -1},
      {"Cycle Costs (R/W)", -1, 1, 1},
      {"Sequential costs (R/W)", -1, 2, 2},
      {"Non-sequential Costs (R/W)", -1, 2, 2},
      {"Bus Width", -1, 2, 2},
  };
  // Advances only when a column is really inserted, so the numbering has no gaps. Level 0 gets
  // columns 0 to 3, level 1 adds its cycle costs as column 4, and level 2 adds columns 4 to 6.
  int position = 0;
  for (const auto& column : columns)
    if (column.onlyLevel < 0 || column.onlyLevel == level_)
      list.InsertColumn(position++, column.heading, column.width);
}

// Rebuilds the whole list, so row n shows ranges[n]; OnEdit and OnDelete rely on this when they
// use the selected row as an index. The old rows go away, so a caller that wants to keep a
// selection must set it again.
void DbuMemoryAccessConfigDlg::FillList(CListCtrl& list, const std::vector<TduMemoryRange>& ranges) const {
  list.DeleteAllItems();
  for (const TduMemoryRange& range : ranges) {
    const int row = list.InsertItem(list.GetItemCount(), range.zoneName);
    list.SetItemText(row, 1, Hex(range.start));
    list.SetItemText(row, 2, Hex(range.end));
    list.SetItemText(row, 3, AccessText(range.accessType));
    // Level 1 has a single pair of costs and keeps it in the sequential fields, the same ones the
    // editor fills for that level.
    if (level_ == 1)
      list.SetItemText(row, 4, Pair(range.sequentialReadCost, range.sequentialWriteCost));
    if (level_ == 2) {
      list.SetItemText(row, 4, Pair(range.sequentialReadCost, range.sequentialWriteCost));
      list.SetItemText(row, 5, Pair(range.nonSequentialReadCost, range.nonSequentialWriteCost));
      list.SetItemText(row, 6, BusText(range.busWidth));
    }
  }
}

// Segments are asked for anew each time; before a download none exist and the list keeps
// what was fetched last.
void DbuMemoryAccessConfigDlg::FillAutomaticList() {
  if (GetCheckedRadioButton(kDeviceSource, kSegmentSource) != kSegmentSource) {
    FillList(automaticList, deviceRanges_);
    return;
  }
  std::vector<TduMemoryRange> segments;
  // The result goes into a local vector first, so a failed request leaves segmentRanges_ as it
  // was.
  if (memoryMap_.GetSegmentRanges(segments) >= 0) {
    segmentRanges_ = std::move(segments);
    NameZones(segmentRanges_);
  }
  FillList(automaticList, segmentRanges_);
}

// Works out every enabled state afresh from the check boxes, the selection and the number of
// manual ranges, so it must run after those have changed. With manual ranges switched on but none
// entered, only the list and New are usable; Edit and Delete also need a selected row.
void DbuMemoryAccessConfigDlg::EnableControls() {
  const bool automatic = IsDlgButtonChecked(kUseAutomatic) != 0;
  const bool manual = IsDlgButtonChecked(kUseManual) != 0;
  const bool selected = manualList.GetSelection() >= 0;
  for (int id : {kDeviceSource, kSegmentSource, kAutomaticList})
    EnableControl(id, automatic);
  EnableControl(kManualList, manual);
  EnableControl(kNew, manual);
  EnableControl(kEdit, manual && selected);
  EnableControl(kDelete, manual && selected);
  EnableControl(kDeleteAll, manual && !manualRanges_.empty());
  // The checks apply to ranges of either source, so these controls go grey only when both sources
  // are off.
  for (int id : {kCheckingGroup, kCheckForLabel, kCheckTypeViolation, kCheckUnspecified, kActionLabel, kLogOnly,
                 kLogAndStop})
    EnableControl(id, automatic || manual);
}

bool DbuMemoryAccessConfigDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup("HelpTag_Dbu_MemoryAccessSetup");
  return true;
}

bool DbuMemoryAccessConfigDlg::OnCommand(int id) {
  switch (id) {
    case kUseAutomatic:
    case kUseManual:
      EnableControls();
      return true;
    case kDeviceSource:
    case kSegmentSource:
      CheckRadioButton(kDeviceSource, kSegmentSource, id);
      FillAutomaticList();
      return true;
    case kLogOnly:
    case kLogAndStop:
      CheckRadioButton(kLogOnly, kLogAndStop, id);
      return true;
    // No other control depends on these two boxes; OnOK reads their state.
    case kCheckTypeViolation:
    case kCheckUnspecified:
      return true;
    case kNew:
      OnNew();
      return true;
    case kEdit:
      OnEdit();
      return true;
    case kDelete:
      OnDelete();
      return true;
    case kDeleteAll:
      // Empties only the dialog's copy. The memory map keeps its ranges until OK.
      manualRanges_.clear();
      FillList(manualList, manualRanges_);
      EnableControls();
      return true;
  }
  return false;
}

// Edit and Delete follow the manual list's selection.
void DbuMemoryAccessConfigDlg::OnListItemChanged(int list, int) {
  if (list == kManualList)
    EnableControls();
}

// The clicked row is not used: OnEdit goes by the selection and does nothing when there is none.
// The automatic list can't be edited, so its double clicks are left unhandled.
bool DbuMemoryAccessConfigDlg::OnListDoubleClick(int list, int) {
  if (list != kManualList)
    return false;
  OnEdit();
  return true;
}

// The editor works on its own copy, and `range` changes only when it closes with OK. `others` must
// be set before DoModal, because the editor tests for overlaps while it is open.
void DbuMemoryAccessConfigDlg::EditRange(TduMemoryRange& range, const std::vector<TduMemoryRange>& others,
                                         bool& accepted) {
  DbuMemoryRangeSettingsDlg editor(level_, range, kEditorTemplates[level_], zoneNames_);
  editor.otherRanges = others;
  accepted = editor.DoModal() == IDOK;
  if (accepted)
    range = editor.Range();
}

void DbuMemoryAccessConfigDlg::OnNew() {
  TduMemoryRange range;
  range.busWidth = 0;
  // Starts the editor with a zone that exists. With no named zone the field is empty, and the user
  // has to type a name that the editor's check accepts.
  range.zoneName = zoneNames_.empty() ? std::string() : zoneNames_.front();
  bool accepted = false;
  EditRange(range, manualRanges_, accepted);
  if (!accepted)
    return;
  manualRanges_.push_back(range);
  FillList(manualList, manualRanges_);
  EnableControls();
}

void DbuMemoryAccessConfigDlg::OnEdit() {
  const int row = manualList.GetSelection();
  if (row < 0 || row >= static_cast<int>(manualRanges_.size()))
    return;
  std::vector<TduMemoryRange> others = manualRanges_;
  // The range being edited must not be among the others, or it would collide with its own old
  // values: extending 0x100-0x1FF to 0x100-0x2FF would be refused because 0x100 lies inside the
  // old range.
  others.erase(others.begin() + row);
  TduMemoryRange range = manualRanges_[static_cast<size_t>(row)];
  bool accepted = false;
  EditRange(range, others, accepted);
  if (!accepted)
    return;
  manualRanges_[static_cast<size_t>(row)] = range;
  FillList(manualList, manualRanges_);
  // FillList has removed the rows and the selection with them, so the edited row is selected
  // again.
  manualList.SetSelection(row);
}

void DbuMemoryAccessConfigDlg::OnDelete() {
  const int row = manualList.GetSelection();
  if (row < 0 || row >= static_cast<int>(manualRanges_.size()))
    return;
  manualRanges_.erase(manualRanges_.begin() + row);
  FillList(manualList, manualRanges_);
  // The selection stays at the same place, or moves up from a deleted last row.
  manualList.SetSelection(row < manualList.GetItemCount() ? row : row - 1);
  // Comes after the new selection, which decides whether Edit and Delete stay enabled.
  EnableControls();
}

// Hands every choice to the memory map before Apply, which rebuilds the active ranges from them.
// The dialog closes only when Apply returns 0.
void DbuMemoryAccessConfigDlg::OnOK() {
  memoryMap_.SetUseManualRanges(IsDlgButtonChecked(kUseManual) ? 1 : 0);
  memoryMap_.SetUseAutoRanges(IsDlgButtonChecked(kUseAutomatic) ? 1 : 0);
  memoryMap_.SetAutoSource(GetCheckedRadioButton(kDeviceSource, kSegmentSource) == kSegmentSource ? 1 : 0);
  memoryMap_.SetCheckUnspecified(IsDlgButtonChecked(kCheckUnspecified) ? 1 : 0);
  memoryMap_.SetCheckTypeViolation(IsDlgButtonChecked(kCheckTypeViolation) ? 1 : 0);
  memoryMap_.SetAction(GetCheckedRadioButton(kLogOnly, kLogAndStop) == kLogAndStop ? 1 : 0);
  // The editor changes a range's zone name but not its number, so the number is looked up here for
  // every range. A name that matches no zone gets the number of a default-constructed DkZone.
  for (TduMemoryRange& range : manualRanges_) {
    int zone = 0;
    range.zone = FindZoneByName(range.zoneName, zone) ? static_cast<uint32_t>(zone)
                                                       : static_cast<uint32_t>(DkZone().GetId());
  }
  memoryMap_.SetManualRanges(manualRanges_);
  if (memoryMap_.Apply() == 0) {
    EndDialog(IDOK);
    return;
  }
  // The map has warned and switched the refused source off; the dialog shows that and stays.
  CheckDlgButton(kUseAutomatic, memoryMap_.GetUseAutoRanges() ? 1 : 0);
  CheckDlgButton(kUseManual, memoryMap_.GetUseManualRanges() ? 1 : 0);
  // The boxes may just have been cleared, so the controls that depend on them are updated too.
  EnableControls();
}
