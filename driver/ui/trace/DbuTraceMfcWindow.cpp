// The trace lists' view and its tool strip.
#include "driver/ui/trace/DbuTraceMfcWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/trace/DbuTraceListWindows.h"
#include "platform/mfc/DialogTemplate.h"

namespace {

constexpr const char* kTemplateName = "IDD_DBU_TRACE_DIALOGBAR";
constexpr DWORD kBottomBorder = 0x0800;
constexpr DWORD kBarStyle = CBRS_ALIGN_TOP | kBottomBorder | CBRS_TOOLTIPS;
// Every button is a check box drawn as an icon push button, except Clear, which pushes.
constexpr DWORD kToggle = BS_CHECKBOX | BS_PUSHLIKE | BS_ICON | BS_CENTER | BS_VCENTER;
constexpr DWORD kPush = BS_PUSHBUTTON | BS_ICON | BS_CENTER | BS_VCENTER;

using Bar = TraceDialogBar;

DialogTemplateControl Button(UINT id, DWORD style, int x) {
  return {static_cast<int>(id), "Button", style | WS_VISIBLE | WS_TABSTOP, "X", platform::mfc::DialogUnits(x, 1, 16, 14)};
}

const platform::mfc::DialogTemplateRegistration stripTemplate(DialogTemplate{
    kTemplateName,
    platform::mfc::DialogUnitsAcross(330),
    platform::mfc::DialogUnitsDown(16),
    {
        Button(Bar::kOnOff, kToggle, 1),
        Button(Bar::kClear, kPush, 18),
        Button(Bar::kMixedMode, kToggle, 35),
        Button(Bar::kBrowse, kToggle, 52),
        Button(Bar::kFind, kToggle, 69),
        Button(Bar::kSave, kToggle, 86),
        Button(Bar::kSettings, kToggle, 103),
        Button(Bar::kColumns, kToggle, 120),
        {static_cast<int>(Bar::kProgress), "msctls_progress32", WS_VISIBLE | 0x1, "",
         platform::mfc::DialogUnits(140, 1, 62, 14)},
    }});

CCmdUI& StateOf(void* state) { return *static_cast<CCmdUI*>(state); }

void SetState(void* state, bool enabled, bool checked) {
  StateOf(state).Enable(enabled);
  StateOf(state).SetCheck(checked ? 1 : 0);
}

}  // namespace

DbuTraceMfcWindow::DbuTraceMfcWindow(std::string name, IfListModel2* model, std::wstring title)
    : IfListWindow2(std::move(name), model, std::move(title)),
      IfIdleChore(false),
      commands_(model ? dynamic_cast<DbuTraceCommands*>(model->RealModel()) : nullptr),
      bar_(std::make_unique<TraceDialogBar>()) {}

DbuTraceMfcWindow::~DbuTraceMfcWindow() = default;

void DbuTraceMfcWindow::OnInitialUpdate() {
  CWnd* frame = GetParentFrame();
  bar_->Create(frame ? frame : GetParent(), kTemplateName, kBarStyle, Bar::kBarId);
  bar_->SetOwner(this);
  SetButtonIcons(*bar_, {{Bar::kOnOff, "IDI_DBU_TRACE_ONOFF"},
                         {Bar::kClear, "IDI_DBU_TRACE_CLEAR"},
                         {Bar::kMixedMode, "IDI_DBU_TRACE_MIXEDMODE"},
                         {Bar::kBrowse, "IDI_DBU_TRACE_BROWSE"},
                         {Bar::kFind, "IDI_DBU_TRACE_FIND"},
                         {Bar::kSave, "IDI_DBU_PROF_SAVE"},
                         {Bar::kSettings, "IDI_DBU_TRACE_SETTINGS"},
                         {Bar::kColumns, "IDI_DBU_TRACE_COLUMNS"}});
  const auto hide = [this](UINT id) {
    if (CWnd* control = bar_->GetDlgItem(static_cast<int>(id)))
      control->ModifyStyle(WS_VISIBLE, 0);
  };
  if (commands_ && !commands_->HasMixedMode())
    hide(Bar::kMixedMode);
  if (commands_ && !commands_->HasExpressions())
    hide(Bar::kColumns);
  IfListWindow2::OnInitialUpdate();
}

bool DbuTraceMfcWindow::OnIdleChore() {
  if (bar_->GetSafeHwnd())
    bar_->UpdateDialogControls(this, FALSE);
  return false;
}

const AFX_MSGMAP* DbuTraceMfcWindow::GetMessageMap() const {
  using W = DbuTraceMfcWindow;
  auto command = [](UINT id, void (W::*handler)()) {
    return AFX_MSGMAP_ENTRY{WM_COMMAND, BN_CLICKED, id, id, AfxSig_vv, AfxHandler(handler)};
  };
  auto update = [](UINT id, void (W::*handler)(void*)) {
    return AFX_MSGMAP_ENTRY{WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_vp, AfxHandler(handler)};
  };
  static const AFX_MSGMAP_ENTRY entries[] = {
      command(Bar::kOnOff, &W::OnOnOff),
      command(Bar::kClear, &W::OnClear),
      command(Bar::kMixedMode, &W::OnMixedMode),
      command(Bar::kBrowse, &W::OnBrowse),
      command(Bar::kFind, &W::OnFind),
      command(Bar::kEditFind, &W::OnFind),
      command(Bar::kSave, &W::OnSave),
      command(Bar::kSettings, &W::OnSettings),
      command(Bar::kColumns, &W::OnColumns),
      update(Bar::kOnOff, &W::OnUpdateOnOff),
      update(Bar::kClear, &W::OnUpdateClear),
      update(Bar::kMixedMode, &W::OnUpdateMixedMode),
      update(Bar::kBrowse, &W::OnUpdateBrowse),
      update(Bar::kFind, &W::OnUpdateFind),
      update(Bar::kEditFind, &W::OnUpdateFind),
      update(Bar::kSave, &W::OnUpdateSave),
      update(Bar::kSettings, &W::OnUpdateSettings),
      update(Bar::kColumns, &W::OnUpdateColumns),
      update(Bar::kProgress, &W::OnUpdateProgress),
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{IfListWindow2::GetMessageMap(), entries};
  return &map;
}

void DbuTraceMfcWindow::OnOnOff() {
  if (commands_)
    commands_->ToggleEnabled();
}

void DbuTraceMfcWindow::OnClear() {
  if (commands_)
    commands_->Clear();
}

void DbuTraceMfcWindow::OnMixedMode() {
  if (!commands_)
    return;
  commands_->ToggleMixedMode();
  FocusBackFromBar();
}

void DbuTraceMfcWindow::OnBrowse() {
  if (!commands_)
    return;
  commands_->ToggleBrowsing();
  FocusBackFromBar();
}

void DbuTraceMfcWindow::OnFind() {
  if (commands_)
    commands_->Find();
}

void DbuTraceMfcWindow::OnSave() {
  if (commands_)
    commands_->Save();
}

void DbuTraceMfcWindow::OnSettings() {
  if (commands_)
    commands_->EditSettings();
}

void DbuTraceMfcWindow::OnColumns() {
  if (commands_)
    commands_->EditExpressions();
}

// A click took the keyboard from the list; the list gets it back.
void DbuTraceMfcWindow::FocusBackFromBar() {
  for (CWnd* focused = CWnd::GetFocus(); focused; focused = focused->GetParent())
    if (focused == bar_.get()) {
      SetFocus();
      return;
    }
}

void DbuTraceMfcWindow::OnUpdateOnOff(void* state) {
  if (commands_)
    SetState(state, commands_->CanEnable(), commands_->IsEnabled());
}

void DbuTraceMfcWindow::OnUpdateClear(void* state) {
  if (commands_)
    SetState(state, commands_->CanClear(), false);
}

void DbuTraceMfcWindow::OnUpdateMixedMode(void* state) {
  if (commands_)
    SetState(state, true, commands_->IsMixedMode());
}

void DbuTraceMfcWindow::OnUpdateBrowse(void* state) {
  if (commands_)
    SetState(state, commands_->CanBrowse(), commands_->IsBrowsing());
}

void DbuTraceMfcWindow::OnUpdateFind(void* state) {
  if (commands_)
    SetState(state, commands_->CanFind(), false);
}

void DbuTraceMfcWindow::OnUpdateSave(void* state) {
  if (commands_)
    SetState(state, commands_->CanSave(), false);
}

void DbuTraceMfcWindow::OnUpdateSettings(void* state) {
  if (commands_)
    SetState(state, commands_->HasSettings(), false);
}

void DbuTraceMfcWindow::OnUpdateColumns(void* state) {
  if (commands_)
    SetState(state, commands_->HasExpressions(), false);
}

void DbuTraceMfcWindow::OnUpdateProgress(void* state) {
  if (!commands_)
    return;
  int32_t done = 0;
  int32_t total = 0;
  commands_->GetProgress(done, total);
  CWnd* control = StateOf(state).m_pOther;
  control->EnableWindow(done != 0 || total != 0);
  control->SendMessage(PBM_SETRANGE32, 0, total);
  control->SendMessage(PBM_SETPOS, static_cast<WPARAM>(done));
}
