// Views and form views of the MFC stand-in.
#include "platform/mfc/CView.h"

#include "platform/mfc/DialogTemplate.h"

// Creates views as visible children of a frame and chains their message maps to the base class,
// where an unmatched message is looked up next. A form view adds its template's controls and turns
// Enter into IDOK.
BOOL CView::CreateView(CWnd* frame, const RECT& rect) {
  return Create("View", "", WS_CHILD | WS_VISIBLE, rect, frame, AFX_IDW_PANE_FIRST);
}

const AFX_MSGMAP* CView::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {}}};
  static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
  return &map;
}

BOOL CFormView::CreateView(CWnd* frame, const RECT& rect) {
  // The template is looked up first, so an unknown name fails before a window is made.
  if (!platform::mfc::FindDialogTemplate(templateName_) || !CView::CreateView(frame, rect)) return FALSE;
  return platform::mfc::CreateDialogControls(*this, templateName_);
}

BOOL CFormView::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN || message->wParam != VK_RETURN) return FALSE;
  SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  return TRUE;
}

const AFX_MSGMAP* CFormView::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {}}};
  static const AFX_MSGMAP map{CView::GetMessageMap(), entries};
  return &map;
}
