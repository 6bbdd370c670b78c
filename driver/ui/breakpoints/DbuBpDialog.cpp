// The hardware family's breakpoint sheet: its page made through the category's page class,
// and OK that applies a changed descriptor.
#include "driver/ui/breakpoints/DbuBpDialog.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CView.h"

namespace {

std::unique_ptr<CPropertyPage> MakePage(DkUserBreakCategoryProvider* category) {
  auto* provider = dynamic_cast<BfUserBreakCategoryProvider*>(category);
  const CRuntimeClass* pageClass = provider ? provider->GetPageClass() : nullptr;
  if (!pageClass)
    return nullptr;
  std::unique_ptr<CWnd> made(pageClass->CreateObject());
  std::unique_ptr<CPropertyPage> page(dynamic_cast<CPropertyPage*>(made.get()));
  if (page)
    made.release();
  return page;
}

}  // namespace

DbuBpDialog::DbuBpDialog(DkUserBreakCategoryProvider* category, BfUserBreakpointDescr* descriptor, CWnd* parent)
    : BreakpointSheet(descriptor ? Dbu::kEditBreakpointTitle : Dbu::kNewBreakpointTitle, parent),
      page_(MakePage(category)),
      descriptor_(descriptor) {
  if (!page_)
    return;
  if (auto* client = dynamic_cast<BfDialogClient*>(page_.get()))
    client->server = this;
  AddPage(page_.get());
}

DbuBpDialog::~DbuBpDialog() {
  // The page's window is the sheet's child: the sheet goes first, then the page object.
  DestroyWindow();
}

const AFX_MSGMAP* DbuBpDialog::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, IDOK, IDOK, AfxSigCmd_RANGE, AfxHandler(&DbuBpDialog::OnOk)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{BreakpointSheet::GetMessageMap(), entries};
  return &map;
}

void DbuBpDialog::NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) {
  if (kind == kNewDescriptor)
    descriptor_ = descriptor;
}

void DbuBpDialog::OnOk(UINT id) {
  // A page that refuses its input shows why and keeps the sheet open.
  if (SendMessage(PSM_APPLY) == 0)
    return;
  // The pages have had their OnApply (by default their OnOK): once is all they get.
  EndSheet(id);
  if (descriptor_ && descriptor_->modified) {
    // A failing breakpoint reports itself.
    descriptor_->Apply();
    KernelOption9();
  }
}
