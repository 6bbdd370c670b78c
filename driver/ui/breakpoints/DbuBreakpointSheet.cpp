// The breakpoint sheets' buttons, help and placement.
#include "driver/ui/breakpoints/DbuBreakpointSheet.h"

#include "driver/framework/DbuResources.h"
#include "platform/mfc/CView.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/win32/Win32Resources.h"

namespace Dbu {

namespace {

const Win32StringResource kSheetStrings[] = {
    {kEditBreakpointTitle, "Edit Breakpoint"},
    {kNewBreakpointTitle, "New Breakpoint"},
};
const platform::win32::StringTableRegistration sheetStrings(kSheetStrings, static_cast<int>(std::size(kSheetStrings)));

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

}  // namespace

BreakpointSheet::BreakpointSheet(unsigned captionResource, CWnd* parent)
    : CPropertySheet(LoadResourceString(captionResource).c_str(), parent, 0) {}

const AFX_MSGMAP* BreakpointSheet::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMANDHELP, 0, 0, 0, AfxSig_lv, AfxHandler(&BreakpointSheet::OnCommandHelp)},
      {WM_DESTROY, 0, 0, 0, AfxSig_vv, AfxHandler(&BreakpointSheet::OnDestroyMessage)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CPropertySheet::GetMessageMap(), entries};
  return &map;
}

BOOL BreakpointSheet::OnInitDialog() {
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

void BreakpointSheet::MoveButtonOnto(int moved, int replaced) {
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

LRESULT BreakpointSheet::OnCommandHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup("DBU_DLG_BREAKPOINTS");
  return TRUE;
}

void BreakpointSheet::OnDestroyMessage() {
  GetWindowRect(&LastPlacement().rect);
  LastPlacement().saved = true;
  Default();
}

}  // namespace Dbu
