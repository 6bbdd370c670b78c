// The profiling window's view and its tool strip.
#include "driver/ui/profiling/DbuProfilingMfcWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/DkRunControl.h"
#include "driver/framework/util/GePath.h"
#include "driver/ui/profiling/DbuProfilingWindow.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/DialogTemplate.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfFontDb.h"

#include <fstream>
#include <string>

namespace {

// Builds the tool strip of the profiling window and ties it to the model's commands. The strip's
// layout is registered under a template name at load time, and OnInitialUpdate creates the bar
// from it by that name. Clicks reach the view through its message map and are passed to the
// commands object. In the other direction, OnIdleChore runs the update handlers, which read the
// model and set the enabled state, check or progress of the controls. The interval text is painted
// by a subclassed control, which is redrawn when its text or mode changes.
constexpr const char* kTemplateName = "IDD_DBU_PROFILING_DIALOGBAR";
constexpr DWORD kBarStyle = CBRS_ALIGN_TOP | CBRS_FLYBY | CBRS_TOOLTIPS;
constexpr unsigned kSaveFilter = 25715;
constexpr unsigned kSaveTitle = 25731;
constexpr uint32_t kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOREADONLYRETURN;
// The strip's push-like buttons keep the check the update cycle gives them.
constexpr DWORD kToggle = BS_CHECKBOX | BS_PUSHLIKE | BS_ICON | BS_CENTER | BS_VCENTER;
// BS_CHECKBOX does not flip its own check on a click, so a button with this style stays up unless
// an update handler checks it.
constexpr DWORD kPush = BS_CHECKBOX | BS_PUSHLIKE | BS_ICON;

using Bar = DbuProfilingDialogBar;

// WS_VISIBLE is added here, so the styles passed in need not carry it.
DialogTemplateControl Control(UINT id, const char* className, DWORD style, const char* text, RECT rect) {
  return {static_cast<int>(id), className, style | WS_VISIBLE, text, rect};
}

const platform::mfc::DialogTemplateRegistration stripTemplate(DialogTemplate{
    kTemplateName,
    platform::mfc::DialogUnitsAcross(330),
    platform::mfc::DialogUnitsDown(16),
    {
        Control(Bar::kEnable, "Button", kToggle, "X", platform::mfc::DialogUnits(1, 1, 16, 14)),
        Control(Bar::kClear, "Button", kPush, "X", platform::mfc::DialogUnits(18, 1, 16, 14)),
        Control(Bar::kSave, "Button", kPush, "X", platform::mfc::DialogUnits(35, 1, 16, 14)),
        Control(Bar::kGraph, "Button", kToggle, "X", platform::mfc::DialogUnits(52, 1, 16, 14)),
        Control(Bar::kProgress, "msctls_progress32", 0x1, "", platform::mfc::DialogUnits(74, 1, 62, 14)),
        Control(Bar::kInterval, "Button", kToggle, "X", platform::mfc::DialogUnits(141, 1, 16, 14)),
        Control(Bar::kIntervalText, "Static", 0, "Static", platform::mfc::DialogUnits(161, 2, 250, 12)),
    }});

CCmdUI& StateOf(void* state) { return *static_cast<CCmdUI*>(state); }

}  // namespace

// Runs before the status member is destroyed: a control window that still exists gets its former
// procedure back and sends no more messages to an object that is going away.
DbuProfilingDialogBar::~DbuProfilingDialogBar() {
  if (status.GetSafeHwnd()) status.UnsubclassWindow();
}

const AFX_MSGMAP* DbuProfilingDialogBar::SnapStatus::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_PAINT, 0, 0, 0, AfxSig_vv, AfxHandler(&SnapStatus::OnPaint)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  // Messages without an entry above go on to CWnd's map; the AfxSig_end entry ends the table.
  static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
  return &map;
}

void DbuProfilingDialogBar::SnapStatus::OnPaint() {
  // Constructed even when Paint then draws nothing, because it validates the update region;
  // without that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  Paint(dc);
}

void DbuProfilingDialogBar::SnapStatus::Paint(CDC& dc) {
  // The pointer is null until the view's OnInitialUpdate sets it, and stays null when the model
  // offers no commands.
  if (!bar_.commands) return;
  const bool shown = bar_.commands->IsIntervalMode();
  RECT client;
  GetClientRect(&client);
  // The whole client area is filled first, so a shorter text leaves nothing of a longer one
  // behind.
  dc.FillSolidRect(client, shown ? RGB(255, 255, 0) : GetSysColor(COLOR_BTNFACE));
  dc.SetTextColor(shown ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
  dc.SelectObject(IfFontDb::GetFont("DefaultProportional"));
  // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as it is
  // instead of underlining the next letter.
  dc.DrawText(bar_.commands->GetIntervalText(), &client, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The commands come from the real model behind the one passed in. They are null when there is no
// model or it does not implement DbuProfilerCommands, so the handlers test the pointer before
// using it.
DbuProfilingMfcWindow::DbuProfilingMfcWindow(std::string name, IfListModel2* model, std::wstring title)
    : IfListWindow2(std::move(name), model, std::move(title)),
      IfIdleChore(false),
      commands_(model ? dynamic_cast<DbuProfilerCommands*>(model->RealModel()) : nullptr),
      dialogBar_(std::make_unique<DbuProfilingDialogBar>()) {}

DbuProfilingMfcWindow::~DbuProfilingMfcWindow() = default;

void DbuProfilingMfcWindow::OnInitialUpdate() {
  // Set before Create, so that a paint during creation already finds the commands.
  dialogBar_->commands = commands_;
  CWnd* frame = GetParentFrame();
  dialogBar_->Create(frame ? frame : GetParent(), kTemplateName, kBarStyle, DbuProfilingDialogBar::kBarId);
  // The bar's window belongs to the frame, but its owner is this view, so the button commands
  // arrive in the message map below.
  dialogBar_->SetOwner(this);
  SetButtonIcons(*dialogBar_, {{Bar::kEnable, "IDI_DBU_PROF_CLOCK"},
                               {Bar::kClear, "IDI_DBU_PROF_RESET"},
                               {Bar::kSave, "IDI_DBU_PROF_SAVE"},
                               {Bar::kGraph, "IDI_DBU_PROF_GRAPH"},
                               {Bar::kInterval, "IDI_DBU_PROF_SNAP"}});
  IfListWindow2::OnInitialUpdate();
  // Possible only after Create, since the control must exist before its window procedure can be
  // replaced.
  dialogBar_->status.SubclassDlgItem(DbuProfilingDialogBar::kIntervalText, dialogBar_.get());
  if (commands_ && !commands_->CanUseIntervals()) {
    for (UINT id : {DbuProfilingDialogBar::kInterval, DbuProfilingDialogBar::kIntervalText})
      if (CWnd* control = dialogBar_->GetDlgItem(static_cast<int>(id))) control->ModifyStyle(WS_VISIBLE, 0);
  }
}

bool DbuProfilingMfcWindow::OnIdleChore() {
  // The view is the target of the update messages; FALSE leaves controls without an update handler
  // as they are instead of disabling them.
  if (dialogBar_->GetSafeHwnd()) dialogBar_->UpdateDialogControls(this, FALSE);
  return false;
}

const AFX_MSGMAP* DbuProfilingMfcWindow::GetMessageMap() const {
  using W = DbuProfilingMfcWindow;
  auto command = [](UINT id, void (W::*handler)()) {
    return AFX_MSGMAP_ENTRY{WM_COMMAND, BN_CLICKED, id, id, AfxSig_vv, AfxHandler(handler)};
  };
  // The handler's void pointer is the CCmdUI of the control being updated, which StateOf casts
  // back.
  auto update = [](UINT id, void (W::*handler)(void*)) {
    return AFX_MSGMAP_ENTRY{WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_vp, AfxHandler(handler)};
  };
  static const AFX_MSGMAP_ENTRY entries[] = {
      command(Bar::kEnable, &W::OnEnable),
      command(Bar::kClear, &W::OnClear),
      command(Bar::kSave, &W::OnSave),
      command(Bar::kGraph, &W::OnGraph),
      command(Bar::kInterval, &W::OnInterval),
      update(Bar::kEnable, &W::OnUpdateEnable),
      update(Bar::kClear, &W::OnUpdateWhileEnabled),
      update(Bar::kSave, &W::OnUpdateWhileEnabled),
      update(Bar::kGraph, &W::OnUpdateGraph),
      update(Bar::kProgress, &W::OnUpdateProgress),
      update(Bar::kInterval, &W::OnUpdateInterval),
      update(Bar::kIntervalText, &W::OnUpdateIntervalText),
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{IfListWindow2::GetMessageMap(), entries};
  return &map;
}

void DbuProfilingMfcWindow::OnEnable() {
  // Only the model is switched; the button's check follows at the next idle update.
  if (commands_) commands_->SetEnabled(!commands_->IsEnabled());
}

void DbuProfilingMfcWindow::OnClear() {
  if (commands_) commands_->Clear();
}

void DbuProfilingMfcWindow::OnSave() {
  if (!commands_) return;
  IfFileDialog dialog(false, "log", "profiler.log", kSaveFlags, LoadResourceString(kSaveFilter));
  dialog.SetTitle(LoadResourceString(kSaveTitle));
  if (dialog.DoModal() != IDOK) return;
  // Reached only after the dialog is confirmed, so cancelling leaves an existing file untouched.
  // Binary mode keeps the line ends just as SaveText writes them.
  std::ofstream file(GePath(dialog.GetPathName()).Narrow(), std::ios::binary | std::ios::trunc);
  if (file) commands_->SaveText(file);
}

void DbuProfilingMfcWindow::OnGraph() {
  if (commands_) commands_->SetGraph(!commands_->IsGraph());
}

void DbuProfilingMfcWindow::OnInterval() {
  if (commands_) commands_->SetIntervalMode(!commands_->IsIntervalMode());
}

void DbuProfilingMfcWindow::OnUpdateEnable(void* state) {
  // Profiling cannot be switched from the button while the target runs, yet the check still shows
  // the current state.
  StateOf(state).Enable(!KernelIsTargetRunning());
  StateOf(state).SetCheck(commands_ && commands_->IsEnabled());
}

// Shared by the clear and save buttons, which act once and hold no state; the check is therefore
// always reset.
void DbuProfilingMfcWindow::OnUpdateWhileEnabled(void* state) {
  StateOf(state).Enable(commands_ && commands_->IsEnabled());
  StateOf(state).SetCheck(0);
}

void DbuProfilingMfcWindow::OnUpdateGraph(void* state) {
  StateOf(state).Enable(commands_ && commands_->IsEnabled());
  StateOf(state).SetCheck(commands_ && commands_->IsGraph());
}

void DbuProfilingMfcWindow::OnUpdateProgress(void* state) {
  int32_t done = 0;
  int32_t total = 0;
  if (commands_) commands_->GetProgress(done, total);
  CWnd* control = StateOf(state).m_pOther;
  control->EnableWindow(done != 0 || total != 0);
  // The range goes before the position, because the control clamps a position to its current
  // range. With an old range of 0 to 100 and new figures of 150 out of 200, the reverse order
  // would leave the bar at 100.
  control->SendMessage(PBM_SETRANGE32, 0, total);
  control->SendMessage(PBM_SETPOS, static_cast<WPARAM>(done));
}

void DbuProfilingMfcWindow::OnUpdateInterval(void* state) {
  StateOf(state).Enable(commands_ && commands_->HasInterval());
  StateOf(state).SetCheck(commands_ && commands_->IsIntervalMode());
}

void DbuProfilingMfcWindow::OnUpdateIntervalText(void*) {
  if (!commands_) return;
  const int mode = commands_->IsIntervalMode() ? 1 : 0;
  std::string text = commands_->GetIntervalText();
  DbuProfilingDialogBar::ShownInterval& last = dialogBar_->lastShown;
  // Skips the repaint at idle moments when nothing changed. The mode is compared as well as the
  // text, since it alone decides the colours: the same text going from mode 0 to 1 must turn
  // yellow.
  if (mode == last.mode && text == last.text) return;
  last = {mode, std::move(text)};
  dialogBar_->Invalidate(TRUE);
}
