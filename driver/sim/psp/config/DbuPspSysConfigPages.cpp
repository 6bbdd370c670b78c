// The system configuration pages: their lists, placeholder rows, choices, edits and the
// configuration written back on OK or Apply.
#include "driver/sim/psp/config/DbuPspSysConfigPages.h"

#include "driver/sim/psp/config/PspConfiguration.h"
#include "driver/sim/psp/unit/DpPspUnit.h"
#include "platform/mfc/CString.h"
#include "platform/mfc/DialogTemplate.h"

#include <list>

namespace {

enum TextId : UINT {
  kExcludedUnits = 25682,
  kRequiredUnits = 25683,
  kFrom = 25684,
  kOutput = 25685,
  kTo = 25686,
  kInput = 25687,
  kSelectOutput = 25688,
  kSelectInput = 25689,
  kSelectUnit = 25690,
  kNoOutput = 25691,
  kNoInput = 25692,
  kAddRequiredUnit = 25696,
  kAddExcludedUnit = 25697,
};

constexpr UINT kStimuliPlaceholder = 11626;
constexpr UINT kRequiredPlaceholder = 11630;
constexpr UINT kExcludedPlaceholder = 11629;

std::string Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text.Str();
}

// Each page is laid out by a template of 338 x 222 dialog units holding only the placeholder
// of its list.
DialogTemplate PageTemplate(const char* name, int placeholder) {
  return {name, platform::mfc::DialogUnitsAcross(338), platform::mfc::DialogUnitsDown(222), {{placeholder, "SysListView32", WS_BORDER | WS_TABSTOP, "", RECT{10, 11, 497, 349}}}};
}
const platform::mfc::DialogTemplateRegistration stimuliTemplate(PageTemplate("IDD_PSP_SYS_CONFIG", kStimuliPlaceholder));
const platform::mfc::DialogTemplateRegistration requiredTemplate(
    PageTemplate("IDD_PSP_SYS_REQUIRED_UNITS", kRequiredPlaceholder));
const platform::mfc::DialogTemplateRegistration excludedTemplate(
    PageTemplate("IDD_PSP_SYS_EXCLUDED_UNITS", kExcludedPlaceholder));

std::vector<std::string> RegisteredUnitNames(const PspConfiguration& configuration) {
  std::vector<DpPspUnitApi*> units;
  configuration.GetUnits(units);
  std::vector<std::string> names;
  for (DpPspUnitApi* unit : units)
    names.push_back(unit->GetName());
  return names;
}

// The output or input names of the registered unit, or the one choice saying it has none.
std::vector<std::string> PortChoices(const PspConfiguration& configuration, const std::string& unitName, bool outputs) {
  std::list<std::string> names;
  if (DpPspUnitApi* unit = configuration.FindUnit(unitName))
    outputs ? unit->GetOutputNames(names) : unit->GetInputNames(names);
  if (names.empty())
    return {Text(outputs ? kNoOutput : kNoInput)};
  return {names.begin(), names.end()};
}

}  // namespace

const AFX_MSGMAP* DpListCtrl::GetMessageMap() const {
  // The list lives on a page, not in a frame: its destruction is the plain window's, and a
  // click into it activates no view.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_DESTROY, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {WM_MOUSEACTIVATE, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{DpListWindow::GetMessageMap(), entries};
  return &map;
}

BOOL DpListCtrl::CreateInPlace(UINT controlId) {
  CWnd placeholder;
  if (!placeholder.SubclassDlgItem(controlId, &page_))
    return 0;
  RECT rect;
  placeholder.GetWindowRect(&rect);
  placeholder.DestroyWindow();
  return CreateList(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, &page_, controlId);
}

void DpListCtrl::MarkModified() {
  modified_ = true;
  page_.SetModified(TRUE);
}

void DpListCtrl::OnKeyDown(UINT key) {
  if (key != VK_DELETE) {
    DpListWindow::OnKeyDown(key);
    return;
  }
  const int row = GetListCtrl().GetSelection();
  if (row < 0 || IsPlaceholderRow(row))
    return;
  DeleteRow(row);
  MarkModified();
}

void PspUnitNamesListCtrl::GetCellChoices(int, int, std::vector<std::string>& choices) {
  Configuration().GetAvailableUnitNames(choices);
}

bool PspUnitNamesListCtrl::OnCellEdited(int row, int column, const std::string& text) {
  std::string current;
  if (GetItemText(row, column, current) && current == text)
    return true;
  if (IsPlaceholderRow(row))
    AddPlaceholderRow();
  MarkModified();
  return true;
}

void PspUnitNamesListCtrl::AddPlaceholderRow() {
  const int row = InsertRow(Text(placeholderText_), 1);
  SetCellComboEditable(row, 0, true);
}

void PspUnitNamesListCtrl::Show(const std::vector<std::string>& names) {
  DeleteAllRows();
  for (const std::string& name : names)
    SetCellComboEditable(InsertRow(name, 1), 0, true);
  AddPlaceholderRow();
}

std::vector<std::string> PspUnitNamesListCtrl::Names() const {
  std::vector<std::string> names;
  for (int row = 0; row + 1 < GetItemCount(); ++row)
    names.push_back(GetListCtrl().GetItemText(row, 0));
  return names;
}

void PspStimuliListCtrl::GetCellChoices(int row, int column, std::vector<std::string>& choices) {
  std::string unit;
  switch (column) {
  case 0:
  case 2: choices = RegisteredUnitNames(Configuration()); break;
  case 1:
  case 3:
    GetItemText(row, column - 1, unit);
    choices = PortChoices(Configuration(), unit, column == 1);
    break;
  default: break;
  }
}

bool PspStimuliListCtrl::OnCellEdited(int row, int column, const std::string& text) {
  std::string current;
  if (GetItemText(row, column, current) && current == text)
    return true;
  // A new unit needs its port chosen again.
  if (column == 0 || column == 2) {
    SetItemText(row, column + 1, Text(column == 0 ? kSelectOutput : kSelectInput));
    SetCellComboEditable(row, column + 1, true);
  }
  if (IsPlaceholderRow(row))
    AddPlaceholderRow();
  MarkModified();
  return true;
}

void PspStimuliListCtrl::AddPlaceholderRow() {
  const std::string selectUnit = Text(kSelectUnit);
  const int row = InsertRow(selectUnit, 1);
  SetItemText(row, 2, selectUnit);
  SetCellComboEditable(row, 0, true);
  SetCellComboEditable(row, 2, true);
}

const AFX_MSGMAP* DbuPspSysConfigDlgPart::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_SIZE, 0, 0, 0, AfxSig_vwii, AfxHandler(&DbuPspSysConfigDlgPart::OnSize)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertyPage::GetMessageMap(), entries};
  return &map;
}

void DbuPspSysConfigDlgPart::OnSize(UINT, int, int) {
  Default();
  if (!sizingOn_ || !IsWindow(List().m_hWnd))
    return;
  RECT client;
  GetClientRect(&client);
  List().MoveWindow({client.left + 2, client.top + 2, client.right - 2, client.bottom - 2});
}

void DbuPspSysConfigDlgPart::PostSize() {
  RECT client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
}

DbuPspSysConfigStimuliDlg::DbuPspSysConfigStimuliDlg(PspConfiguration& configuration)
    : DbuPspSysConfigDlgPart("IDD_PSP_SYS_CONFIG", configuration) {}

BOOL DbuPspSysConfigStimuliDlg::OnInitDialog() {
  DbuPspSysConfigDlgPart::OnInitDialog();
  sizingOn_ = true;
  list_.CreateInPlace(kStimuliPlaceholder);
  PostSize();
  RECT client;
  GetClientRect(&client);
  const int quarter = client.right / 4;
  list_.AddColumn(Text(kFrom), quarter - 1, 0);
  list_.AddColumn(Text(kOutput), quarter - 1, 0);
  list_.AddColumn(Text(kTo), quarter - 1, 0);
  list_.AddColumn(Text(kInput), quarter - 2, 0);
  list_.AddPlaceholderRow();
  return TRUE;
}

bool DbuPspSysConfigStimuliDlg::Load() {
  list_.DeleteAllRows();
  std::vector<PspConnectionRecord> records;
  configuration_.GetConnections(records);
  for (const PspConnectionRecord& record : records) {
    const int row = list_.InsertRow(record.fromUnitName, 1);
    list_.SetItemText(row, 1, record.outputName);
    list_.SetItemText(row, 2, record.toUnitName);
    list_.SetItemText(row, 3, record.inputName);
    for (int column = 0; column < 4; ++column)
      list_.SetCellComboEditable(row, column, true);
  }
  list_.AddPlaceholderRow();
  list_.ClearModified();
  SetModified(FALSE);
  return true;
}

void DbuPspSysConfigStimuliDlg::Clear() {
  list_.DeleteAllRows();
  list_.AddPlaceholderRow();
}

void DbuPspSysConfigStimuliDlg::OnOK() {
  if (list_.IsModified()) {
    const std::string selectUnit = ::Text(kSelectUnit);
    const std::string selectOutput = ::Text(kSelectOutput);
    const std::string selectInput = ::Text(kSelectInput);
    std::vector<PspConnectionRecord> records;
    const CListCtrl& rows = list_.GetListCtrl();
    for (int row = 0; row + 1 < list_.GetItemCount(); ++row) {
      PspConnectionRecord record;
      record.fromUnitName = rows.GetItemText(row, 0);
      record.outputName = rows.GetItemText(row, 1);
      record.toUnitName = rows.GetItemText(row, 2);
      record.inputName = rows.GetItemText(row, 3);
      // Rows still waiting for a choice are left out without a word.
      if (record.outputName != selectOutput && record.inputName != selectInput && record.fromUnitName != selectUnit &&
          record.toUnitName != selectUnit)
        records.push_back(record);
    }
    configuration_.SetConnections(records);
  }
  DbuPspSysConfigDlgPart::OnOK();
}

DbuPspSysConfigUnitsDlg::DbuPspSysConfigUnitsDlg(const char* templateName, PspConfiguration& configuration,
                                                 UINT placeholderId, UINT titleText, UINT placeholderText)
    : DbuPspSysConfigDlgPart(templateName, configuration),
      placeholderId_(placeholderId),
      titleText_(titleText),
      list_(*this, configuration, placeholderText) {}

BOOL DbuPspSysConfigUnitsDlg::OnInitDialog() {
  DbuPspSysConfigDlgPart::OnInitDialog();
  list_.CreateInPlace(placeholderId_);
  list_.AddColumn(::Text(titleText_), 200, 0);
  list_.AddPlaceholderRow();
  sizingOn_ = true;
  PostSize();
  return TRUE;
}

bool DbuPspSysConfigUnitsDlg::Load() {
  list_.Show(ConfiguredNames());
  list_.ClearModified();
  SetModified(FALSE);
  return true;
}

void DbuPspSysConfigUnitsDlg::Clear() {
  list_.DeleteAllRows();
  list_.AddPlaceholderRow();
}

void DbuPspSysConfigUnitsDlg::OnOK() {
  if (list_.IsModified())
    StoreNames(list_.Names());
  DbuPspSysConfigDlgPart::OnOK();
}

DbuPspSysConfigRequiredDlg::DbuPspSysConfigRequiredDlg(PspConfiguration& configuration)
    : DbuPspSysConfigUnitsDlg("IDD_PSP_SYS_REQUIRED_UNITS", configuration, kRequiredPlaceholder, kRequiredUnits,
                              kAddRequiredUnit) {}

std::vector<std::string> DbuPspSysConfigRequiredDlg::ConfiguredNames() const {
  std::vector<std::string> names;
  configuration_.GetRequiredUnitNames(names);
  return names;
}

void DbuPspSysConfigRequiredDlg::StoreNames(const std::vector<std::string>& names) {
  configuration_.SetRequiredUnits(names);
}

DbuPspSysConfigExcludedDlg::DbuPspSysConfigExcludedDlg(PspConfiguration& configuration)
    : DbuPspSysConfigUnitsDlg("IDD_PSP_SYS_EXCLUDED_UNITS", configuration, kExcludedPlaceholder, kExcludedUnits,
                              kAddExcludedUnit) {}

std::vector<std::string> DbuPspSysConfigExcludedDlg::ConfiguredNames() const {
  std::vector<std::string> names;
  configuration_.GetExcludedUnitNames(names);
  return names;
}

void DbuPspSysConfigExcludedDlg::StoreNames(const std::vector<std::string>& names) {
  configuration_.SetExcludedUnits(names);
}
