// The dialog bar of the MFC stand-in.
#include "platform/mfc/CDialogBar.h"

#include "platform/mfc/DialogTemplate.h"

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

BOOL CDialogBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND) return CWnd::OnWndMsg(message, wParam, lParam, result);
  if (owner_ && owner_->GetSafeHwnd()) {
    LRESULT answer = owner_->SendMessage(message, wParam, lParam);
    if (result) *result = answer;
  }
  return TRUE;
}
