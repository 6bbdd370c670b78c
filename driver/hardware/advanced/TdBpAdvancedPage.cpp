// The advanced breakpoint page: its template, its lists and labels, and the descriptor it
// edits in place.
#include "driver/hardware/advanced/TdBpAdvancedPage.h"

#include "driver/framework/MessageFormat.h"
#include "driver/hardware/advanced/TdAdvancedBreakpoint.h"
#include "driver/hardware/advanced/TdAdvancedTypes.h"
#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/win32/Win32MessageBox.h"

namespace {

using platform::mfc::DialogUnits;
using TdAdvancedBreakpoint::Descriptor;

// The registration below and the constructor both use this name; the page can only find its layout
// while the two agree.
const char kTemplateName[] = "IDD_TD_ADVANCED_BP";
constexpr unsigned kFirstAccessText = 201;
// CBS_DROPDOWNLIST allows no typing, so a list's value is its selected index or, with nothing
// selected, -1.
constexpr DWORD kList = Dbu::kShown | CBS_DROPDOWNLIST | WS_TABSTOP;
const char kInvalidCaption[] = "Invalid breakpoint";

// The labels of the two value fields start out empty because SetLabels fills them for the selected
// type. A combo box's height includes its dropped list, which is why the type list is 100 units
// high at 17 although the next label begins at 37.
const platform::mfc::DialogTemplateRegistration advancedTemplate(DialogTemplate{
    kTemplateName,
    platform::mfc::DialogUnitsAcross(233),
    platform::mfc::DialogUnitsDown(130),
    {
        {TdBpAdvancedPage::kTypeLabel, "Static", Dbu::kShown, "Breakpoint type:", DialogUnits(7, 7, 100, 8)},
        {TdBpAdvancedPage::kType, "ComboBox", kList, "", DialogUnits(7, 17, 219, 100)},
        {TdBpAdvancedPage::kAccessLabel, "Static", Dbu::kShown, "Data access type:", DialogUnits(7, 37, 100, 8)},
        {TdBpAdvancedPage::kAccess, "ComboBox", kList, "", DialogUnits(7, 47, 100, 60)},
        {TdBpAdvancedPage::kFirstLabel, "Static", Dbu::kShown, "", DialogUnits(7, 67, 100, 8)},
        {TdBpAdvancedPage::kFirst, "Edit", Dbu::kEdit, "", DialogUnits(7, 77, 100, 13)},
        {TdBpAdvancedPage::kSecondLabel, "Static", Dbu::kShown, "", DialogUnits(7, 97, 100, 8)},
        {TdBpAdvancedPage::kSecond, "Edit", Dbu::kEdit, "", DialogUnits(7, 107, 100, 13)},
    },
});

// ModifyStyle takes the bits to remove first and the bits to add second, so showing passes (0,
// WS_VISIBLE) and hiding (WS_VISIBLE, 0). An id without a control is passed over.
void ShowControl(CWnd& page, int id, bool shown) {
  if (CWnd* control = page.GetDlgItem(id))
    control->ModifyStyle(shown ? 0 : WS_VISIBLE, shown ? WS_VISIBLE : 0);
}

}  // namespace

const CRuntimeClass TdBpAdvancedPage::kRuntimeClass{"TdBpAdvancedPage", []() -> CWnd* { return new TdBpAdvancedPage(); }};

// The property sheet ignores the title and icon fields unless the matching PSP_ flags are set.
TdBpAdvancedPage::TdBpAdvancedPage() : CPropertyPage(kTemplateName) {
  m_psp.pszTitle = MessageFormat(1001u).Str();
  m_psp.pszIcon = "IDI_ADVANCED";
  m_psp.dwFlags |= PSP_USETITLE | PSP_USEICONID;
}

// The EN_CHANGE entry covers the id range kFirst to kSecond, 1027 to 1028, so the two edit ids
// must stay adjacent with no other edit control between them. The tables are static because the
// caller keeps a pointer to them.
const AFX_MSGMAP* TdBpAdvancedPage::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, CBN_SELENDOK, kType, kType, AfxSigCmd_RANGE, AfxHandler(&TdBpAdvancedPage::OnTypeChange)},
      {WM_COMMAND, CBN_SELENDOK, kAccess, kAccess, AfxSigCmd_RANGE, AfxHandler(&TdBpAdvancedPage::OnChange)},
      {WM_COMMAND, EN_CHANGE, kFirst, kSecond, AfxSigCmd_RANGE, AfxHandler(&TdBpAdvancedPage::OnChange)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&TdBpAdvancedPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertyPage::GetMessageMap(), entries};
  return &map;
}

// Items are added in table order because DoDataExchange uses the list index itself as type and
// access; sorting or skipping an item would select the wrong condition. Access 2, for instance,
// shows text 203. The base class comes last since it transfers the data to the controls, and
// SetCurSel needs filled lists.
BOOL TdBpAdvancedPage::OnInitDialog() {
  types_.SubclassDlgItem(kType, this);
  accesses_.SubclassDlgItem(kAccess, this);
  for (uint32_t type = 0; type < TdAdvancedBreakpoint::kTypeCount; ++type)
    types_.AddString(MessageFormat(TdAdvancedBreakpoint::TypeAt(type)->listText).Str());
  for (uint32_t access = 0; access < TdAdvancedBreakpoint::kAccessCount; ++access)
    accesses_.AddString(MessageFormat(kFirstAccessText + access).Str());
  return CPropertyPage::OnInitDialog();
}

// Null until the page is first activated, and again after OnKillActive or DetachDescriptor.
BfUserBreakpointDescr* TdBpAdvancedPage::GetDescriptor() { return descriptor_; }

// Takes over the sheet's descriptor if it is of the advanced kind. With no descriptor, or one of
// another kind, the cast gives null and the page makes its own, which made_ owns while the sheet
// gets a plain pointer.
BOOL TdBpAdvancedPage::OnSetActive() {
  BfUserBreakpointDescr* const given = server ? server->GetDescriptor() : nullptr;
  descriptor_ = dynamic_cast<Descriptor*>(given);
  if (descriptor_) {
    first_ = descriptor_->first;
    second_ = descriptor_->second;
    type_ = static_cast<int>(descriptor_->type);
    access_ = static_cast<int>(descriptor_->access);
  } else {
    made_ = std::make_unique<Descriptor>();
    descriptor_ = made_.get();
    if (server)
      server->NotifyDescriptor(BfDialogServer::kNewDescriptor, descriptor_);
    first_ = "0";
    second_ = "0";
    type_ = 0;
    access_ = 0;
  }
  // Filling the edit controls raises EN_CHANGE. Without this flag OnChange would mark an untouched
  // breakpoint as modified and report a change to the sheet.
  loading_ = true;
  UpdateData(FALSE);
  loading_ = false;
  // Has to follow UpdateData, as it reads the selection from the type list and not from type_.
  SetLabels();
  return CPropertyPage::OnSetActive();
}

// When loading, the members go to the controls; when saving, the controls go to the members and on
// to the descriptor. After DetachDescriptor a save stops at the members.
void TdBpAdvancedPage::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, kFirst, first_);
  DDX_Text(exchange, kSecond, second_);
  if (!exchange->m_bSaveAndValidate) {
    types_.SetCurSel(type_);
    accesses_.SetCurSel(access_);
    return;
  }
  type_ = types_.GetCurSel();
  access_ = accesses_.GetCurSel();
  if (!descriptor_)
    return;
  descriptor_->first = first_;
  descriptor_->second = second_;
  // No selection is an index the descriptor refuses.
  descriptor_->type = static_cast<uint32_t>(type_);
  descriptor_->access = static_cast<uint32_t>(access_);
  // The values are written first because Validate judges the descriptor itself. An unmodified one
  // is not checked, so a page nobody edited can be left without a message.
  if (descriptor_->modified && !descriptor_->Validate())
    Refuse(exchange);
}

// The page stays, with the user's input.
void TdBpAdvancedPage::Refuse(CDataExchange* exchange) {
  const std::string text = "Cannot set breakpoint '" + descriptor_->GetText() + "'";
  MessageBeep(0xFFFFFFFF);
  MessageBoxA(m_hWnd, text.c_str(), kInvalidCaption, MB_ICONINFORMATION);
  // Fail leaves by an exception, so the message has to come before it; UpdateData then returns
  // FALSE and OnKillActive keeps the page active.
  exchange->Fail();
}

BOOL TdBpAdvancedPage::OnKillActive() {
  if (!UpdateData(TRUE))
    return FALSE;
  // Dropped only after a successful save; until the next OnSetActive, OnChange does nothing.
  descriptor_ = nullptr;
  return CPropertyPage::OnKillActive();
}

// No selection gives -1, which as unsigned is 4294967295 and outside the table; the labels then
// stay as they are.
void TdBpAdvancedPage::SetLabels() {
  const TdAdvancedBreakpoint::TypeRow* row =
      TdAdvancedBreakpoint::TypeAt(static_cast<uint32_t>(types_.GetCurSel()));
  if (!row)
    return;
  GetDlgItem(kFirstLabel)->SetWindowText(MessageFormat(row->firstLabel).Str());
  GetDlgItem(kSecondLabel)->SetWindowText(MessageFormat(row->secondLabel).Str());
  ShowControl(*this, kAccessLabel, row->withAccess);
  ShowControl(*this, kAccess, row->withAccess);
}

void TdBpAdvancedPage::OnTypeChange(UINT id) {
  SetLabels();
  OnChange(id);
}

// The modified mark is what makes the next save validate the descriptor. It is set before the
// sheet is notified, so the sheet sees it already.
void TdBpAdvancedPage::OnChange(UINT) {
  if (loading_ || !descriptor_)
    return;
  descriptor_->modified = true;
  if (server)
    server->NotifyDescriptor(BfDialogServer::kChangedDescriptor, descriptor_);
}

LRESULT TdBpAdvancedPage::OnHelp() { return Dbu::LookUpPageHelp(kHelpTopic); }
