// The trace expressions window's view and its strip.
#include "driver/ui/trace/DbuTraceExprMfcWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/ui/trace/DbuTraceExpressionsWindow.h"
#include "platform/mfc/DialogTemplate.h"

namespace {

constexpr const char* kExprBarTemplate = "IDD_DBU_TRACE_EXPR_DIALOGBAR";
constexpr DWORD kExprBarStyle = CBRS_ALIGN_TOP | CBRS_FLYBY | CBRS_TOOLTIPS;
// The check the update cycle gives the buttons is always clear: they only push.
constexpr DWORD kExprButton = WS_TABSTOP | BS_CHECKBOX | BS_ICON | BS_CENTER | BS_VCENTER | BS_PUSHLIKE | BS_FLAT;

using ExprBar = TraceExprDialogBar;

const platform::mfc::DialogTemplateRegistration exprBarTemplate(DialogTemplate{
    kExprBarTemplate,
    platform::mfc::DialogUnitsAcross(330),
    platform::mfc::DialogUnitsDown(16),
    {
        {static_cast<int>(ExprBar::kMoveUp), "Button", kExprButton | WS_VISIBLE, "X",
         platform::mfc::DialogUnits(1, 1, 16, 14)},
        {static_cast<int>(ExprBar::kMoveDown), "Button", kExprButton | WS_VISIBLE, "X",
         platform::mfc::DialogUnits(18, 1, 16, 14)},
    }});

CCmdUI& ExprStateOf(void* state) { return *static_cast<CCmdUI*>(state); }

}  // namespace

DbuTraceExprMfcWindow::DbuTraceExprMfcWindow(std::string name, IfListModel2* model, std::wstring title)
    : IfListWindow2(std::move(name), model, std::move(title)),
      IfIdleChore(false),
      commands_(model ? dynamic_cast<DbuTraceExprCommands*>(model->RealModel()) : nullptr),
      bar_(std::make_unique<TraceExprDialogBar>()) {}

DbuTraceExprMfcWindow::~DbuTraceExprMfcWindow() = default;

void DbuTraceExprMfcWindow::OnInitialUpdate() {
  CWnd* frame = GetParentFrame();
  bar_->Create(frame ? frame : GetParent(), kExprBarTemplate, kExprBarStyle, TraceExprDialogBar::kBarId);
  bar_->SetOwner(this);
  SetButtonIcons(*bar_, {{ExprBar::kMoveUp, "IDI_DBU_TRACE_MOVE_UP"}, {ExprBar::kMoveDown, "IDI_DBU_TRACE_MOVE_DOWN"}});
  IfListWindow2::OnInitialUpdate();
}

bool DbuTraceExprMfcWindow::OnIdleChore() {
  if (bar_->GetSafeHwnd()) bar_->UpdateDialogControls(this, FALSE);
  return false;
}

const AFX_MSGMAP* DbuTraceExprMfcWindow::GetMessageMap() const {
  using W = DbuTraceExprMfcWindow;
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_COMMAND, BN_CLICKED, ExprBar::kMoveUp, ExprBar::kMoveUp, AfxSig_vv, AfxHandler(&W::OnMoveUp)},
      {WM_COMMAND, BN_CLICKED, ExprBar::kMoveDown, ExprBar::kMoveDown, AfxSig_vv, AfxHandler(&W::OnMoveDown)},
      {WM_COMMAND, CN_UPDATE_COMMAND_UI, ExprBar::kMoveUp, ExprBar::kMoveUp, AfxSig_vp, AfxHandler(&W::OnUpdateMoveUp)},
      {WM_COMMAND, CN_UPDATE_COMMAND_UI, ExprBar::kMoveDown, ExprBar::kMoveDown, AfxSig_vp,
       AfxHandler(&W::OnUpdateMoveDown)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{IfListWindow2::GetMessageMap(), entries};
  return &map;
}

void DbuTraceExprMfcWindow::OnMoveUp() { Move(true); }
void DbuTraceExprMfcWindow::OnMoveDown() { Move(false); }

void DbuTraceExprMfcWindow::Move(bool up) {
  if (commands_) commands_->Move(up);
  // A click on a button took the keyboard from the list; the list gets it back.
  for (CWnd* focused = CWnd::GetFocus(); focused; focused = focused->GetParent())
    if (focused == bar_.get()) {
      SetFocus();
      return;
    }
}

void DbuTraceExprMfcWindow::OnUpdateMoveUp(void* state) {
  ExprStateOf(state).Enable(commands_ && commands_->CanMove(true));
  ExprStateOf(state).SetCheck(0);
}

void DbuTraceExprMfcWindow::OnUpdateMoveDown(void* state) {
  ExprStateOf(state).Enable(commands_ && commands_->CanMove(false));
  ExprStateOf(state).SetCheck(0);
}
