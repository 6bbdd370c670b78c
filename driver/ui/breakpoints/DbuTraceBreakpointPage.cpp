// The log breakpoint page: its layout and the changes it makes as they happen.
#include "driver/ui/breakpoints/DbuTraceBreakpointPage.h"

#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CView.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfHelpLauncher.h"

namespace Dbu {

// Edits a log breakpoint's size, condition and message, holding each in a page member as well as
// in the descriptor. Load fills the members from the descriptor, or with defaults when there is
// none. After that each change handler reads its controls into the members, writes them through to
// the descriptor if there is one, and calls Changed(). Without a descriptor the members keep what
// was typed until TakeSettings writes it into a new one.
const char TraceBreakpointPage::kTemplate[] = "IDD_BPU_TRACE_BP";
const char TraceBreakpointPage::kHelpTopic[] = "DBU_PAGE_TRACE_BREAKPOINT";

namespace {

using Page = TraceBreakpointPage;
using platform::mfc::DialogUnits;

std::vector<DialogTemplateControl> LogControls() {
  std::vector<DialogTemplateControl> controls = SizeControls(Page::kSizeGroup, Page::kSize);
  // WS_GROUP on the message label ends the radio group that "Condition true" begins; without it
  // the group would run on into the controls that follow.
  const std::vector<DialogTemplateControl> settings{
      {-1, "Button", kGroupBox, "Condition", DialogUnits(7, 67, 286, 42)},
      {-1, "Static", kShown, "E&xpression:", DialogUnits(13, 80, 45, 8)},
      {Page::kCondition, "Edit", kEdit, "", DialogUnits(60, 78, 227, 13)},
      {Page::kConditionTrue, "Button", kFirstRadio, "C&ondition true", DialogUnits(13, 95, 70, 10)},
      {Page::kConditionChanged, "Button", kRadio, "Condition c&hanged", DialogUnits(90, 95, 80, 10)},
      {-1, "Static", kShown | WS_GROUP, "Message:", DialogUnits(7, 117, 45, 8)},
      {Page::kMessage, "Edit", kEdit, "", DialogUnits(7, 127, 286, 13)},
      {Page::kMessageStyle, "Button", kCheckBox, "Q-Vue macro \"__message\" style", DialogUnits(7, 144, 150, 10)},
      {Page::kTask, "Button", kButton, "&Task...", DialogUnits(243, 157, 50, 14)},
  };
  controls.insert(controls.end(), settings.begin(), settings.end());
  return controls;
}

// Registered by the construction of this static object, before any page asks for the template by
// name.
const platform::mfc::DialogTemplateRegistration traceTemplate(
    PageTemplate(TraceBreakpointPage::kTemplate, 300, 174, "&Trigger at:", Page::kLocation, LogControls()));

}  // namespace

const CRuntimeClass TraceBreakpointPage::kRuntimeClass{"TraceBreakpointPage",
                                                        []() -> CWnd* { return new TraceBreakpointPage(); }};

TraceBreakpointPage::TraceBreakpointPage() : InPlacePageOf(kTemplate, kLocation) {}

const AFX_MSGMAP* TraceBreakpointPage::GetMessageMap() const {
  // The condition's edit and its two radio buttons share one handler because the descriptor takes
  // expression and kind in a single call. The buttons' ids, 11552 and 11553, are adjacent, so the
  // range entry covers just these two.
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, EN_CHANGE, kSize, kSize, AfxSigCmd_RANGE, AfxHandler(&TraceBreakpointPage::OnSizeChange)},
      {WM_COMMAND, BN_CLICKED, kAutoSize, kManualSize, AfxSigCmd_RANGE, AfxHandler(&TraceBreakpointPage::OnSizeMode)},
      {WM_COMMAND, EN_CHANGE, kCondition, kCondition, AfxSigCmd_RANGE, AfxHandler(&TraceBreakpointPage::OnCondition)},
      {WM_COMMAND, BN_CLICKED, kConditionTrue, kConditionChanged, AfxSigCmd_RANGE,
       AfxHandler(&TraceBreakpointPage::OnCondition)},
      {WM_COMMAND, EN_CHANGE, kMessage, kMessage, AfxSigCmd_RANGE, AfxHandler(&TraceBreakpointPage::OnMessage)},
      {WM_COMMAND, BN_CLICKED, kMessageStyle, kMessageStyle, AfxSigCmd_RANGE,
       AfxHandler(&TraceBreakpointPage::OnMessage)},
      {WM_COMMAND, BN_CLICKED, kTask, kTask, AfxSigCmd_RANGE, AfxHandler(&TraceBreakpointPage::OnTask)},
      {WM_HELP, 0, 0, 0, AfxSig_lv, AfxHandler(&TraceBreakpointPage::OnHelp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{InPlacePage::GetMessageMap(), entries};
  return &map;
}

BOOL TraceBreakpointPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The template holds the size controls in any case; whether they are offered is the category's
  // answer, applied here.
  HideUnoffered(*this, TraceBpCategory::HasSize(), kSizeGroup, kSize);
  return TRUE;
}

// Without a descriptor every member goes back to its default, so nothing of an earlier breakpoint
// stays on the page.
void TraceBreakpointPage::Load() {
  TraceBreakpointDescr* current = Current();
  size_ = current ? LoadSize(*this, *current, current->size) : SizeChoice{};
  condition_ = current ? current->condition.GetExpression() : std::string();
  // This is the index of the radio button, 0 for "Condition true" and 1 for "Condition changed"; a
  // nonzero kind in the descriptor shows as the second.
  conditionKind_ = current && current->condition.GetKind() != 0 ? 1 : 0;
  message_ = current ? current->message : std::string();
  messageStyle_ = current && current->macroStyle ? BST_CHECKED : BST_UNCHECKED;
}

// The values are read from the controls only when the user changed them: while the page
// loads, a control not loaded yet would overwrite its value.
void TraceBreakpointPage::OnSizeChange(UINT) {
  if (Loading())
    return;
  // An empty text or one that is not a number is size 0.
  size_.manual = platform::mfc::ParseUnsigned(GetDlgItem(kSize)->GetWindowText()).value_or(0);
  // A new text need not be a new size: clearing an edit that held 0 gives 0 again, and the
  // descriptor is not marked modified.
  if (!Current() || Current()->size == size_.manual)
    return;
  Current()->size = size_.manual;
  Changed();
}

void TraceBreakpointPage::OnSizeMode(UINT) {
  if (Loading())
    return;
  size_.mode = IsChecked(*this, kManualSize) ? 1 : 0;
  EnableSizeEdit(*this, kSize);
  if (!Current())
    return;
  // A descriptor size of 0 stands for automatic, while `size_.manual` keeps the number typed. With
  // 8 typed, choosing automatic sets the descriptor to 0, and choosing manual again brings back
  // the 8.
  if (size_.mode == 1 && Current()->size == 0)
    Current()->size = size_.manual;
  else if (size_.mode == 0 && Current()->size != 0)
    Current()->size = 0;
  Changed();
}

void TraceBreakpointPage::OnCondition(UINT) {
  if (Loading())
    return;
  condition_ = GetDlgItem(kCondition)->GetWindowText();
  conditionKind_ = IsChecked(*this, kConditionChanged) ? 1 : 0;
  if (!Current())
    return;
  // Expression and kind are replaced together, whichever of the controls sent the notice.
  Current()->condition.SetExpression(condition_, conditionKind_);
  Changed();
}

void TraceBreakpointPage::OnMessage(UINT) {
  if (Loading())
    return;
  message_ = GetDlgItem(kMessage)->GetWindowText();
  messageStyle_ = IsChecked(*this, kMessageStyle) ? BST_CHECKED : BST_UNCHECKED;
  if (!Current())
    return;
  Current()->message = message_;
  // The page keeps the check box state that DDX_Check exchanges; the descriptor keeps a plain yes
  // or no.
  Current()->macroStyle = messageStyle_ == BST_CHECKED;
  Changed();
}

void TraceBreakpointPage::OnTask(UINT) {
  // The task has no page member to wait in, so without a descriptor the button does nothing.
  if (Current() && EditTask(*Current()))
    Changed();
}

void TraceBreakpointPage::DoDataExchange(CDataExchange* exchange) {
  // True only when saving with a descriptor; the exchanges below run in either direction
  // regardless.
  const bool save = ExchangeLocation(exchange);
  DDX_Radio(exchange, kAutoSize, size_.mode);
  DDX_Text(exchange, kSize, size_.manual);
  DDX_Text(exchange, kCondition, condition_);
  DDX_Radio(exchange, kConditionTrue, conditionKind_);
  DDX_Text(exchange, kMessage, message_);
  DDX_Check(exchange, kMessageStyle, messageStyle_);
  // Follows the exchange of the size mode, so that the edit is enabled to match the radio button
  // now set.
  EnableSizeEdit(*this, kSize);
  if (!save)
    return;
  // The settings go in before Accept, which judges the descriptor and may forget it; WriteSettings
  // needs it still current.
  WriteSettings();
  Accept(exchange);
}

// What was typed before the location, or kept from a descriptor whose location was emptied
// and retyped, belongs to the descriptor the location makes.
void TraceBreakpointPage::TakeSettings() { WriteSettings(); }

// Needs a current descriptor, as Current() is used without a test. Both callers have one: a save
// that wrote its location, and TakeSettings on a descriptor just made. With automatic chosen and 8
// left in the edit, the size written is 0.
void TraceBreakpointPage::WriteSettings() {
  Current()->size = size_.mode == 1 ? size_.manual : 0;
  Current()->condition.SetExpression(condition_, conditionKind_);
  Current()->message = message_;
  Current()->macroStyle = messageStyle_ == BST_CHECKED;
}

LRESULT TraceBreakpointPage::OnHelp() {
  IfHelpLauncher::Instance().ContextHelpLookup(kHelpTopic);
  return TRUE;
}

}  // namespace Dbu
