// The immediate breakpoint page: its layout, the action and the access as they change.
#include "driver/ui/breakpoints/DbuImmBreakpointPage.h"

#include "driver/ui/breakpoints/DbuBreakpointPage.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"

#include <algorithm>

namespace Dbu {

// Edits an immediate breakpoint directly in its descriptor rather than in a working copy. When the
// page becomes active, the base picks the current descriptor and calls Load; later clicks and
// typing are written through at once and announced by Changed. A location typed with no descriptor
// present makes one, which TakeSettings fills from the page. Leaving the page runs DoDataExchange,
// which writes everything again and has it validated.
const char ImmBreakpointPage::kTemplate[] = "IDD_BPU_IMM_BP";
const char ImmBreakpointPage::kHelpTopic[] = "DBU_PAGE_IMM_BREAKPOINT";

namespace {

using platform::mfc::DialogUnits;

// The access codes of the radio buttons in their order.
constexpr int32_t kImmAccessOfChoice[] = {1, 2};

// Read comes before write so that DDX_Radio's index matches kImmAccessOfChoice.
const platform::mfc::DialogTemplateRegistration immTemplate(PageTemplate(
    ImmBreakpointPage::kTemplate, 300, 174, "&Trigger at:", ImmBreakpointPage::kLocation,
    {
        {-1, "Button", kGroupBox, "Action", DialogUnits(7, 35, 286, 28)},
        {-1, "Static", kShown, "Expression:", DialogUnits(13, 48, 45, 8)},
        {ImmBreakpointPage::kAction, "Edit", kEdit, "", DialogUnits(60, 46, 227, 13)},
        {-1, "Static", kShown | WS_GROUP, "Access:", DialogUnits(13, 71, 30, 8)},
        {ImmBreakpointPage::kRead, "Button", kFirstRadio, "Rea&d", DialogUnits(45, 70, 40, 10)},
        {ImmBreakpointPage::kWrite, "Button", kRadio, "&Write", DialogUnits(90, 70, 40, 10)},
    }));

}  // namespace

const CRuntimeClass ImmBreakpointPage::kRuntimeClass{"ImmBreakpointPage", []() -> CWnd* { return new ImmBreakpointPage(); }};

ImmBreakpointPage::ImmBreakpointPage() : InPlacePageOf(kTemplate, kLocation) {}

const AFX_MSGMAP* ImmBreakpointPage::GetMessageMap() const {
  // This map is searched before the base's, whose EN_CHANGE entry spans all ids, so the action's
  // changes are taken here.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, kRead, kWrite, AfxSigCmd_RANGE, AfxHandler(&ImmBreakpointPage::OnAccess)},
      {WM_COMMAND, EN_CHANGE, kAction, kAction, AfxSigCmd_RANGE, AfxHandler(&ImmBreakpointPage::OnActionChange)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&ImmBreakpointPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{InPlacePage::GetMessageMap(), entries};
  return &map;
}

void ImmBreakpointPage::Load() {
  action_ = current_ ? Current()->action.GetExpression() : std::string();
  // Only code 2 checks write; no descriptor, or another code, shows as read.
  accessChoice_ = current_ && Current()->access == kImmAccessOfChoice[1] ? 1 : 0;
}

// Needs a current descriptor. The access comes from the button itself, since accessChoice_ is
// refreshed only by a data exchange.
void ImmBreakpointPage::TakeSettings() {
  Current()->access = CheckedAccess();
  Current()->action.SetExpression(action_);
}

int32_t ImmBreakpointPage::CheckedAccess() { return kImmAccessOfChoice[IsChecked(*this, kWrite) ? 1 : 0]; }

// A click before a location exists stores nothing; TakeSettings reads the button later.
void ImmBreakpointPage::OnAccess(UINT) {
  if (Loading() || !current_)
    return;
  Current()->access = CheckedAccess();
  Changed();
}

// An action typed before the location is kept for the descriptor that the location makes.
void ImmBreakpointPage::OnActionChange(UINT) {
  // Filling the controls also raises change notifications, which must not mark the descriptor as
  // modified.
  if (Loading())
    return;
  action_ = GetDlgItem(kAction)->GetWindowText();
  if (!current_)
    return;
  Current()->action.SetExpression(action_);
  Changed();
}

void ImmBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  const bool save = ExchangeLocation(exchange);
  DDX_Text(exchange, kAction, action_);
  DDX_Radio(exchange, kRead, accessChoice_);
  if (!save)
    return;
  // With neither button checked the access is read.
  Current()->access = kImmAccessOfChoice[std::max(accessChoice_, 0)];
  Current()->action.SetExpression(action_);
  // Comes last: it validates the values just written and, on success, clears current_.
  Accept(exchange);
}

LRESULT ImmBreakpointPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup(kHelpTopic);
  return TRUE;
}

}  // namespace Dbu
