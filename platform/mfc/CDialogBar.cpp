// The dialog bar of the MFC stand-in.
#include "platform/mfc/CDialogBar.h"

#include "platform/mfc/AfxModule.h"
#include "platform/mfc/DialogTemplate.h"

namespace {

// The part of the control's text before "\n" (first) or after it.
std::string TipPart(UINT id, bool first) {
  CString text;
  if (!AfxLoadString(id, text)) return {};
  const std::string whole = text.Str();
  const size_t end = whole.find('\n');
  if (first) return whole.substr(0, end);
  return end == std::string::npos ? std::string() : whole.substr(end + 1);
}

}  // namespace

void CCmdUI::Enable(BOOL on) {
  if (m_pOther) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
  if (m_pOther) m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

BOOL CDialogBar::Create(CWnd* frame, const char* templateName, DWORD barStyle, UINT id) {
  const DialogTemplate* layout = platform::mfc::FindDialogTemplate(templateName);
  if (!layout || !CWnd::Create("DialogBar", "", WS_CHILD | WS_VISIBLE, {0, 0, layout->width, layout->height}, frame, id))
    return FALSE;
  barStyle_ = barStyle;
  return platform::mfc::CreateDialogControls(*this, templateName);
}

void CDialogBar::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler) {
  if (!target) return;
  for (CWnd* control : GetChildren()) {
    const UINT id = static_cast<UINT>(control->GetDlgCtrlID());
    CCmdUI state(id, control);
    if (const AFX_MSGMAP_ENTRY* entry = FindEntry(target->GetMessageMap(), WM_COMMAND, CN_UPDATE_COMMAND_UI, id))
      target->CallHandler(*entry, 0, reinterpret_cast<LPARAM>(&state));
    else if (disableIfNoHandler)
      state.Enable(FALSE);
  }
}

std::string CDialogBar::FlyByText(UINT id) const { return barStyle_ & CBRS_FLYBY ? TipPart(id, true) : ""; }

std::string CDialogBar::ToolTipText(UINT id) const { return barStyle_ & CBRS_TOOLTIPS ? TipPart(id, false) : ""; }

BOOL CDialogBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND) return CWnd::OnWndMsg(message, wParam, lParam, result);
  if (owner_ && owner_->GetSafeHwnd()) {
    LRESULT answer = owner_->SendMessage(message, wParam, lParam);
    if (result) *result = answer;
  }
  return TRUE;
}
