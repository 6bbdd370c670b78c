// Modal property sheets of the MFC stand-in.
#include "platform/mfc/CPropertySheet.h"

#include "platform/mfc/DialogTemplate.h"
#include "platform/win32/CallJournal.h"

#include <deque>

namespace {

// DoModal runs a sheet without a message loop: it builds the window and buttons, activates the
// first page, lets one queued script act as the user, then destroys the window and returns the
// result. The script queue is shared by all sheets, and each run takes at most one script from its
// front. Page windows are made on first activation, so the loops over pages skip those never
// visited. Buttons travel as messages through the map to OnButton, which calls the page handlers
// and marks the sheet ended.
std::deque<std::function<void(CPropertySheet&)>>& Scripts() {
  static std::deque<std::function<void(CPropertySheet&)>> scripts;
  return scripts;
}

constexpr RECT kSheetArea{0, 0, 500, 400};
constexpr RECT kTabArea{7, 7, 493, 345};
constexpr RECT kPageArea{11, 31, 489, 341};

void AddButton(CWnd& sheet, int id, const char* text, LONG left) {
  // The CWnd is only a local, so it lets go of the window before it is destroyed and the button
  // stays as the sheet's child.
  CWnd button;
  if (button.Create("Button", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, {left, 355, left + 75, 378}, &sheet,
                    static_cast<UINT>(id)))
    button.UnsubclassWindow();
}

}  // namespace

void CPropertyPage::SetModified(BOOL changed) {
  if (sheet_) sheet_->applyEnabled_ = changed != FALSE;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // The sheet stores the bare pointer and does not own the page, which must outlive its use here.
  page->sheet_ = this;
  pages_.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || !IsWindow(m_hWnd)) return FALSE;
  CPropertyPage* previous = GetActivePage();
  // Activating the page that is already active succeeds without calling its OnKillActive or
  // OnSetActive.
  if (previous == page) return TRUE;
  if (previous && !previous->OnKillActive()) return FALSE;
  if (!IsWindow(page->m_hWnd)) {
    if (!page->Create("Dialog", "", WS_CHILD, kPageArea, this, static_cast<UINT>(index + 1)) ||
        !platform::mfc::CreateDialogControls(*page, page->TemplateName()))
      return FALSE;
    // Runs after the template's controls are made, so the page can fill them, and only when the
    // window is new.
    page->OnInitDialog();
  }
  if (previous) previous->ModifyStyle(WS_VISIBLE, 0);
  page->ModifyStyle(0, WS_VISIBLE);
  // Set before OnSetActive, so a handler that asks for the active page gets this one.
  active_ = index;
  page->OnSetActive();
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog() { return SetActivePage(static_cast<int>(firstPage_)); }

INT_PTR CPropertySheet::DoModal() {
  ended_ = false;
  result_ = IDCANCEL;
  applyEnabled_ = false;
  // A rerun must not find the last run's page active, or SetActivePage would ask it to leave or
  // take it as already shown.
  active_ = -1;
  if (!Create("PropertySheet", caption_.c_str(), WS_VISIBLE, kSheetArea, nullptr, 0)) return -1;
  platform::JournalRecord("CPropertySheet " + caption_ + " shown");
  CWnd tabs;
  if (tabs.Create("SysTabControl32", "", WS_CHILD | WS_VISIBLE, kTabArea, this, AFX_IDC_TAB_CONTROL)) tabs.UnsubclassWindow();
  AddButton(*this, IDOK, "OK", 176);
  AddButton(*this, IDCANCEL, "Cancel", 256);
  AddButton(*this, ID_APPLY_NOW, "&Apply", 336);
  AddButton(*this, IDHELP, "Help", 416);
  OnInitDialog();
  if (!Scripts().empty()) {
    // Taken off the queue before it runs, so a script that opens another sheet hands that sheet
    // the next script, not itself.
    auto user = std::move(Scripts().front());
    Scripts().pop_front();
    user(*this);
  }
  if (!ended_) PressButton(IDCANCEL);
  DestroyWindow();
  return result_;
}

void CPropertySheet::PagesDo(void (CPropertyPage::*handler)()) {
  for (CPropertyPage* page : pages_)
    if (IsWindow(page->m_hWnd)) (page->*handler)();
}

const AFX_MSGMAP* CPropertySheet::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, IDOK, IDCANCEL, AfxSigCmd_RANGE, AfxHandler(&CPropertySheet::OnButton)},
      {WM_COMMAND, BN_CLICKED, ID_APPLY_NOW, ID_APPLY_NOW, AfxSigCmd_RANGE, AfxHandler(&CPropertySheet::OnButton)},
      {PSM_APPLY, 0, 0, 0, AfxSig_lv, AfxHandler(&CPropertySheet::OnApplyMessage)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
  return &map;
}

void CPropertySheet::PressButton(int id) {
  if (!ended_) SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
}

LRESULT CPropertySheet::OnApplyMessage() {
  // The active page can refuse before any page has applied anything.
  if (CPropertyPage* active = GetActivePage(); active && !active->OnKillActive()) return FALSE;
  bool applied = true;
  for (CPropertyPage* page : pages_)
    if (IsWindow(page->m_hWnd) && !page->OnApply()) applied = false;
  if (applied) applyEnabled_ = false;
  return applied ? TRUE : FALSE;
}

void CPropertySheet::OnButton(UINT id) {
  if (ended_) return;
  switch (static_cast<int>(id)) {
    case IDOK:
      PagesDo(&CPropertyPage::OnOK);
      break;
    case ID_APPLY_NOW:
      if (!applyEnabled_) return;
      PagesDo(&CPropertyPage::OnOK);
      // Cleared after the handlers, so a SetModified call made inside OnOK does not leave Apply
      // enabled.
      applyEnabled_ = false;
      return;
    case IDCANCEL:
      PagesDo(&CPropertyPage::OnCancel);
      break;
    default:
      return;
  }
  EndSheet(id);
}

// Only records the outcome; the window lives until DoModal destroys it after the script returns,
// and further button presses are ignored.
void CPropertySheet::EndSheet(UINT id) {
  ended_ = true;
  result_ = id;
}

namespace platform::mfc {

void ScriptSheet(std::function<void(CPropertySheet&)> user) { Scripts().push_back(std::move(user)); }

void ClearSheetScripts() { Scripts().clear(); }

}  // namespace platform::mfc
