// The shared base of the simulator's windows.
#include "driver/sim/psp/window/DpGUIWindow.h"

#include "platform/mfc/CToolBar.h"

DpGUIWindow::DpGUIWindow() : IfIdleChore(false) {}

DpGUIWindow::~DpGUIWindow() = default;

bool DpGUIWindow::OnIdleChore() {
  if (updateNeeded_ && !initialised_)
    return false;
  if (updateNeeded_) {
    updateNeeded_ = false;
    UpdateContents();
  }
  IdleTick();
  return false;
}

void DpGUIWindow::CreateToolBar() {
  if (toolBarId_ == 0)
    return;
  CWnd* frame = GetWnd() ? GetWnd()->GetParentFrame() : nullptr;
  auto toolBar = std::make_unique<CToolBar>();
  if (!toolBar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, RECT{}, AFX_IDW_TOOLBAR))
    return;
  toolBar_ = std::move(toolBar);
  if (toolBar_->LoadToolBar(toolBarId_))
    toolBar_->SetBarStyle(toolBar_->GetBarStyle() | CBRS_TOOLTIPS);
}

void DpQvueWindowMixin::Notify(uint8_t code) {
  if (code == kDkEventStateChanged)
    window_.MarkForUpdate();
}
