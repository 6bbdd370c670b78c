// The form window's run-time message map, its routing of control notifications to items, the
// Enter key, the refresh timer and the initial update.
#include "driver/sim/psp/window/DpFormWindow.h"

#include "driver/sim/psp/window/DpFormItem.h"

DpFormWindow::DpFormWindow(const char* templateName) : CFormView(templateName), state_(std::make_unique<FormState>()) {
  // Double clicks, right clicks and context-menu requests get default processing only, so
  // they never reach the handlers of the view classes or of the frame.
  state_->entries = {
      {WM_CREATE, 0, 0, 0, AfxSig_is, AfxHandler(&DpFormWindow::OnCreate)},
      {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {WM_RBUTTONDOWN, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {WM_TIMER, 0, 0, 0, AfxSig_vw, AfxHandler(&DpFormWindow::OnTimer)},
      {WM_SIZE, 0, 0, 0, AfxSig_vwii, AfxHandler(&DpFormWindow::OnSize)},
      {WM_CONTEXTMENU, 0, 0, 0, AfxSig_lv, AfxHandler(&CWnd::Default)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  state_->messageMap = {CFormView::GetMessageMap(), state_->entries.data()};
}

DpFormWindow::~DpFormWindow() {
  SetRefreshTimer(false);
  // The items are the derived window's; notifications arriving while the window goes must
  // not reach them.
  state_.reset();
  DestroyWindow();
}

const AFX_MSGMAP* DpFormWindow::GetMessageMap() const {
  return state_ ? &state_->messageMap : CFormView::GetMessageMap();
}

void DpFormWindow::RegisterItem(DpFormItem* item) { state_->items.push_back(item); }

void DpFormWindow::MapControl(int controlId, DpFormItem* item) { state_->byControl[controlId] = item; }

void DpFormWindow::AddItemEntry(int controlId, WORD code, void (DpFormWindow::*handler)(UINT)) {
  auto id = static_cast<UINT>(controlId);
  state_->entries.insert(state_->entries.end() - 1, {WM_COMMAND, code, id, id, AfxSigCmd_RANGE, AfxHandler(handler)});
  // The vector may have moved.
  state_->messageMap.lpEntries = state_->entries.data();
}

void DpFormWindow::AddClickEntry(int controlId) { AddItemEntry(controlId, BN_CLICKED, &DpFormWindow::OnItemClicked); }

void DpFormWindow::AddEditEntries(int controlId) {
  AddItemEntry(controlId, EN_KILLFOCUS, &DpFormWindow::OnItemKillFocus);
  AddItemEntry(controlId, EN_SETFOCUS, &DpFormWindow::OnItemSetFocus);
}

void DpFormWindow::AddTimedItem(DpFormItem* item) { state_->timedItems.insert(item); }

DpFormItem* DpFormWindow::ItemFor(UINT id) const {
  auto found = state_->byControl.find(static_cast<int>(id));
  return found == state_->byControl.end() ? nullptr : found->second;
}

void DpFormWindow::OnItemClicked(UINT id) {
  if (DpFormItem* item = ItemFor(id))
    item->OnClicked(static_cast<int>(id));
}

void DpFormWindow::OnItemSetFocus(UINT id) {
  if (DpFormItem* item = ItemFor(id))
    state_->focusedEdit = item;
}

void DpFormWindow::OnItemKillFocus(UINT id) {
  DpFormItem* item = ItemFor(id);
  if (!item)
    return;
  state_->focusedEdit = nullptr;
  item->OnKillFocus(static_cast<int>(id));
}

BOOL DpFormWindow::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN || message->wParam != VK_RETURN || !state_->focusedEdit)
    return FALSE;
  state_->focusedEdit->OnEnter(0);
  return TRUE;
}

void DpFormWindow::SetRefreshTimer(bool on) {
  if (!state_ || on == state_->timerActive)
    return;
  if (on) {
    state_->timerId = SetTimer(kRefreshTimerId, 1000 / state_->refreshRate, nullptr);
    state_->timerActive = state_->timerId != 0;
    return;
  }
  if (state_->timerId != 0)
    KillTimer(state_->timerId);
  state_->timerActive = false;
}

void DpFormWindow::SetRefreshRate(unsigned ticksPerSecond) { state_->refreshRate = ticksPerSecond ? ticksPerSecond : 1; }

bool DpFormWindow::RefreshTimerActive() const { return state_->timerActive; }

void DpFormWindow::OnTimer(UINT_PTR id) {
  if (id != kRefreshTimerId)
    return;
  for (DpFormItem* item : state_->timedItems)
    item->Refresh();
}

int DpFormWindow::OnCreate(void*) {
  if (Default() == -1)
    return -1;
  CreateToolBar();
  return 0;
}

void DpFormWindow::OnSize(UINT, int cx, int cy) {
  Layout(cx, cy);
  Default();
}

void DpFormWindow::OnInitialUpdate() {
  for (DpFormItem* item : state_->items)
    item->Attach();
  SetInitialised();
}

void DpFormWindow::UpdateContents() {
  for (DpFormItem* item : state_->items)
    item->Refresh();
}
