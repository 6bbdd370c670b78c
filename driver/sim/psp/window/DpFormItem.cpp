// The form items' refresh and input handling.
#include "driver/sim/psp/window/DpFormItem.h"

#include "driver/sim/psp/window/DpFormWindow.h"
#include "platform/mfc/CDC.h"

#include <cstdlib>
#include <sstream>

DpFormItem::DpFormItem(DpFormWindow& window, int controlId, DpInfoProvider* provider)
    : window_(window), controlId_(controlId), provider_(provider) {
  window_.RegisterItem(this);
}

void DpFormItem::EnableTimedRefresh() { window_.AddTimedItem(this); }

int DpFormItem::GetValue() { return provider_ ? provider_->Get() : 0; }

bool DpFormItem::SetValue(int value) {
  window_.MarkForUpdate();
  return provider_ && provider_->Set(value);
}

void DpFormItem::Attach() { window_.MapControl(controlId_, this); }

CWnd* DpFormItem::Control() const { return window_.GetDlgItem(controlId_); }

void DpFormItem::WriteOrBeep(int value) {
  if (!SetValue(value))
    MessageBeep(MB_ICONEXCLAMATION);
}

DpFormCheckBox::DpFormCheckBox(DpFormWindow& window, int controlId, DpInfoProvider* provider)
    : DpFormItem(window, controlId, provider) {
  window.AddClickEntry(controlId);
}

void DpFormCheckBox::Refresh() {
  if (CWnd* control = Control())
    control->SendMessage(BM_SETCHECK, GetValue() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void DpFormCheckBox::OnClicked(int) {
  CWnd* control = Control();
  const bool checked = control && control->SendMessage(BM_GETCHECK) == BST_CHECKED;
  WriteOrBeep(checked ? 1 : 0);
  Refresh();
}

DpFormButton::DpFormButton(DpFormWindow& window, int controlId, DpInfoProvider* provider)
    : DpFormItem(window, controlId, provider) {
  window.AddClickEntry(controlId);
}

void DpFormButton::Attach() {
  DpFormItem::Attach();
  button_.SubclassDlgItem(static_cast<UINT>(ControlId()), &Window());
}

const AFX_MSGMAP* DpFormButton::Button::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_LBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AfxHandler(&Button::OnButtonDown)},
      {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_vwp, AfxHandler(&Button::OnButtonDown)},
      {WM_LBUTTONUP, 0, 0, 0, AfxSig_vwp, AfxHandler(&Button::OnButtonUp)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
  return &map;
}

void DpFormButton::Button::OnButtonDown(UINT, POINT) {
  Default();
  item_.OnPress();
}

void DpFormButton::Button::OnButtonUp(UINT, POINT) {
  Default();
  item_.OnRelease();
}

DpFormEditBox::DpFormEditBox(DpFormWindow& window, int controlId, DpInfoProvider* provider)
    : DpFormItem(window, controlId, provider) {
  window.AddEditEntries(controlId);
}

void DpFormEditBox::Refresh() {
  const int value = GetValue();
  std::ostringstream text;
  switch (base_) {
  case 0: text << value; break;
  case 1: text << "0" << std::oct << value; break;
  case 2: text << "0x" << std::hex << value; break;
  default: text << value; break;
  }
  ShowText(text.str());
}

void DpFormEditBox::ShowText(const std::string& text) {
  SetText(text);
  if (CWnd* control = Control())
    control->SendMessage(EM_SETREADONLY, readOnly_ ? TRUE : FALSE);
}

void DpFormEditBox::SetText(const std::string& text) {
  if (CWnd* control = Control())
    control->SetWindowText(text);
  lastText_ = text;
}

void DpFormEditBox::OnKillFocus(int) {
  CWnd* control = Control();
  const std::string text = control ? control->GetWindowText() : std::string();
  if (text == lastText_)
    return;
  Parse(text);
  lastText_ = text;
  Refresh();
}

void DpFormEditBox::OnEnter(int) {
  CWnd* control = Control();
  const std::string text = control ? control->GetWindowText() : std::string();
  Parse(text);
  lastText_ = text;
  Refresh();
}

void DpFormEditBox::Parse(const std::string& text) {
  // Any base is accepted, whatever the field shows. Read as by a 32-bit strtoul: a magnitude
  // beyond 32 bits saturates, a minus sign negates modulo 2^32.
  unsigned long value = std::strtoul(text.c_str(), nullptr, 0);
  if (value > 0xFFFFFFFFul && 0ul - value > 0xFFFFFFFFul)
    value = 0xFFFFFFFFul;
  WriteOrBeep(static_cast<int>(static_cast<uint32_t>(value)));
}

DpSymbolicFormEditBox::DpSymbolicFormEditBox(DpFormWindow& window, int controlId, DpInfoProvider* provider)
    : DpFormEditBox(window, controlId, provider) {
  SetReadOnly(true);
}

void DpSymbolicFormEditBox::Refresh() {
  const auto value = static_cast<uint32_t>(GetValue());
  auto symbol = symbols_.find(value);
  if (symbol != symbols_.end()) {
    ShowText(symbol->second);
    return;
  }
  std::ostringstream text;
  text << "? 0x" << std::hex << value;
  ShowText(text.str());
}

DpGroupFormItem::DpGroupFormItem(DpFormWindow& window, int firstControlId, int count, DpInfoProvider* provider)
    : DpFormItem(window, firstControlId, provider), count_(count < 1 ? 1 : count) {}

void DpGroupFormItem::Attach() {
  controlIds_.assign(static_cast<size_t>(count_), 0);
  indexOf_.clear();
  CWnd* control = Control();
  for (int i = 0; i < count_ && control; ++i) {
    controlIds_[static_cast<size_t>(i)] = control->GetDlgCtrlID();
    indexOf_[control->GetDlgCtrlID()] = i;
    control = Window().GetNextDlgGroupItem(control);
  }
  for (int id : controlIds_) {
    Window().MapControl(id, this);
    Window().AddClickEntry(id);
  }
}

int DpGroupFormItem::IndexOf(int controlId) const {
  auto found = indexOf_.find(controlId);
  return found == indexOf_.end() ? 0 : found->second;
}

CWnd* DpGroupFormItem::ControlAt(int position) const {
  if (position < 0 || static_cast<size_t>(position) >= controlIds_.size())
    return nullptr;
  return Window().GetDlgItem(controlIds_[static_cast<size_t>(position)]);
}

UINT DpGroupFormItem::IsChecked(int position) const {
  CWnd* control = ControlAt(position);
  return control ? static_cast<UINT>(control->SendMessage(BM_GETCHECK)) : BST_UNCHECKED;
}

void DpFormCheckBoxGroup::Refresh() {
  const auto value = static_cast<uint32_t>(GetValue());
  for (int i = 0; i < Count(); ++i)
    if (CWnd* control = ControlAt(i))
      control->SendMessage(BM_SETCHECK, i < 32 && (value >> i) & 1 ? BST_CHECKED : BST_UNCHECKED);
}

void DpFormCheckBoxGroup::OnClicked(int) {
  uint32_t mask = 0;
  for (int i = 0; i < Count() && i < 32; ++i)
    if (IsChecked(i) == BST_CHECKED)
      mask |= 1u << i;
  WriteOrBeep(static_cast<int>(mask));
  Refresh();
}

void DpFormRadioGroup::Refresh() {
  const int value = GetValue();
  for (int i = 0; i < Count(); ++i)
    if (CWnd* control = ControlAt(i))
      control->SendMessage(BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED);
}

void DpFormRadioGroup::OnClicked(int) {
  int chosen = -1;
  for (int i = 0; i < Count() && chosen < 0; ++i)
    if (IsChecked(i) == BST_CHECKED)
      chosen = i;
  if (chosen < 0)
    MessageBeep(MB_ICONEXCLAMATION);
  else
    WriteOrBeep(chosen);
  Refresh();
}

DpFormBitsEditBox::DpFormBitsEditBox(DpFormWindow& window, int firstControlId, int count, DpInfoProvider* provider)
    : DpGroupFormItem(window, firstControlId, count, provider), texts_(static_cast<size_t>(Count())) {}

void DpFormBitsEditBox::Attach() {
  DpGroupFormItem::Attach();
  for (int i = 0; i < Count(); ++i)
    if (CWnd* control = ControlAt(i))
      Window().AddEditEntries(control->GetDlgCtrlID());
}

void DpFormBitsEditBox::Refresh() {
  const auto value = static_cast<uint32_t>(GetValue());
  for (int i = 0; i < Count(); ++i) {
    std::string text = i < 32 && (value >> i) & 1 ? "1" : "0";
    if (CWnd* control = ControlAt(i))
      control->SetWindowText(text);
    texts_[static_cast<size_t>(i)] = std::move(text);
  }
}

void DpFormBitsEditBox::OnKillFocus(int controlId) {
  const int i = IndexOf(controlId);
  CWnd* control = ControlAt(i);
  const std::string text = control ? control->GetWindowText() : std::string();
  if (text == texts_[static_cast<size_t>(i)])
    return;
  ParseBits();
  texts_[static_cast<size_t>(i)] = text;
  Refresh();
}

void DpFormBitsEditBox::OnEnter(int) {
  ParseBits();
  Refresh();
}

void DpFormBitsEditBox::ParseBits() {
  uint32_t mask = 0;
  for (int i = 0; i < Count() && i < 32; ++i) {
    CWnd* control = ControlAt(i);
    if (control && control->GetWindowText() == "1")
      mask |= 1u << i;
  }
  WriteOrBeep(static_cast<int>(mask));
  Refresh();
}

void DpFormBitsEditBox::ApplyReadOnly() {
  for (int i = 0; i < Count(); ++i)
    if (CWnd* control = ControlAt(i))
      control->SendMessage(EM_SETREADONLY, readOnly_ ? TRUE : FALSE);
}

void DpCustomDrawFormItem::Attach() {
  DpFormItem::Attach();
  customWnd_.SubclassDlgItem(static_cast<UINT>(ControlId()), &Window());
}

void DpCustomDrawFormItem::Refresh() {
  if (CWnd* control = Control())
    control->Invalidate(TRUE);
}

const AFX_MSGMAP* DpCustomDrawFormItem::CustomWnd::GetMessageMap() const {
  static const AFX_MSGMAP_ENTRY entries[] = {
      {WM_PAINT, 0, 0, 0, AfxSig_vv, AfxHandler(&CustomWnd::OnPaint)},
      {0, 0, 0, 0, AfxSig_end, {}},
  };
  static const AFX_MSGMAP map{CWnd::GetMessageMap(), entries};
  return &map;
}

void DpCustomDrawFormItem::CustomWnd::OnPaint() {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  item_.Draw(&dc, client, item_.GetValue());
}
