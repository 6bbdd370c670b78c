// The hardware family's breakpoint sheet: its page made through the category's page class,
// OK that applies a changed descriptor, and the placement the next sheet opens at.
#include "driver/ui/breakpoints/DbuBpDialog.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/breakpoints/BfUserBreakCategoryProvider.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "platform/mfc/CView.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32Resources.h"

namespace {

constexpr unsigned kEditTitle = 25634;
constexpr unsigned kNewTitle = 25635;
const Win32StringResource kDialogStrings[] = {
    {kEditTitle, "Edit Breakpoint"},
    {kNewTitle, "New Breakpoint"},
};
const platform::win32::StringTableRegistration dialogStrings(kDialogStrings,
                                                             static_cast<int>(std::size(kDialogStrings)));

constexpr UINT WM_COMMANDHELP = 0x0365;

// Where the last sheet of the process closed; kept for the module's life, never stored.
struct Placement {
  RECT rect{};
  bool saved = false;
};
Placement& LastPlacement() {
  static Placement placement;
  return placement;
}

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
    : CPropertySheet(LoadResourceString(descriptor ? kEditTitle : kNewTitle).c_str(), parent, 0),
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
      {WM_COMMANDHELP, 0, 0, 0, AfxSig_lv, AfxHandler(&DbuBpDialog::OnCommandHelp)},
      {WM_DESTROY, 0, 0, 0, AfxSig_vv, AfxHandler(&DbuBpDialog::OnDestroyMessage)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertySheet::GetMessageMap(), entries};
  return &map;
}

void DbuBpDialog::NotifyDescriptor(int32_t kind, BfUserBreakpointDescr* descriptor) {
  if (kind == kNewDescriptor)
    descriptor_ = descriptor;
}

BOOL DbuBpDialog::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (LastPlacement().saved) {
    RECT rect{};
    GetWindowRect(&rect);
    const RECT& at = LastPlacement().rect;
    MoveWindow({at.left, at.top, at.left + rect.right - rect.left, at.top + rect.bottom - rect.top});
  }
  // Only OK and Cancel show, where Apply and Help would be.
  MoveButtonOnto(IDOK, ID_APPLY_NOW);
  MoveButtonOnto(IDCANCEL, IDHELP);
  return result;
}

void DbuBpDialog::MoveButtonOnto(int moved, int replaced) {
  CWnd* button = GetDlgItem(moved);
  CWnd* place = GetDlgItem(replaced);
  if (!button || !place)
    return;
  RECT from{};
  RECT to{};
  button->GetWindowRect(&from);
  place->GetWindowRect(&to);
  button->MoveWindow({to.left, to.top, to.left + from.right - from.left, to.top + from.bottom - from.top});
  place->ModifyStyle(WS_VISIBLE, 0);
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

LRESULT DbuBpDialog::OnCommandHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_DLG_BREAKPOINTS");
  return TRUE;
}

void DbuBpDialog::OnDestroyMessage() {
  GetWindowRect(&LastPlacement().rect);
  LastPlacement().saved = true;
  Default();
}
