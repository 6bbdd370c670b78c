// The simulator family's breakpoint sheet: the page checks its own fields (numbers that
// are not whole ones), the source decides on the content.
#include "driver/ui/breakpoints/DbuUserBreakpointDialog.h"

#include "driver/ui/breakpoints/DbpEditProxy.h"
#include "platform/mfc/CView.h"

DbuUserBreakpointDialog::DbuUserBreakpointDialog(Dbp::PageProxyBase& source, const std::string& title,
                                                 const std::string& icon, CWnd* parent)
    : BreakpointSheet(Dbu::kEditBreakpointTitle, parent), page_(source.CreatePage()), source_(&source) {
  if (!page_)
    return;
  page_->m_psp.pszTitle = title;
  page_->m_psp.pszIcon = icon;
  page_->m_psp.dwFlags |= PSP_USETITLE | PSP_USEICONID;
  AddPage(page_.get());
}

DbuUserBreakpointDialog::~DbuUserBreakpointDialog() {
  // The page's window is the sheet's child: the sheet goes first, then the page object.
  DestroyWindow();
}

const AFX_MSGMAP* DbuUserBreakpointDialog::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, IDOK, IDOK, AfxSigCmd_RANGE, AfxHandler(&DbuUserBreakpointDialog::OnOk)},
      {WM_COMMAND, BN_CLICKED, IDCANCEL, IDCANCEL, AfxSigCmd_RANGE,
       AfxHandler(&DbuUserBreakpointDialog::OnCancelButton)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BreakpointSheet::GetMessageMap(), entries};
  return &map;
}

void DbuUserBreakpointDialog::OnOk(UINT id) {
  // A refused field or a refused edit keeps the sheet open with the user's input.
  if (page_ && !page_->UpdateData(TRUE))
    return;
  if (!source_->Apply())
    return;
  accepted_ = true;
  OnButton(id);
}

void DbuUserBreakpointDialog::OnCancelButton(UINT id) {
  source_->Revert();
  OnButton(id);
}
