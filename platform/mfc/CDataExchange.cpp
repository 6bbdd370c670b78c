// Dialog data exchange of the MFC stand-in.
#include "platform/mfc/CDataExchange.h"

#include "platform/win32/Win32MessageBox.h"

#include <charconv>
#include <vector>

namespace {

// Thrown by Fail, caught by UpdateData only.
struct ExchangeFailed {};

constexpr char kNotAnUnsigned[] = "Please enter a positive integer.";

bool IsRadioButton(CWnd* control) {
  const DWORD type = control->GetStyle() & BS_TYPEMASK;
  return control->GetClassName() == "Button" && (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON);
}

// The radio buttons of the group from `first` on, in template order: the walk ends at a
// control of another kind or where it would wrap round to the group's start.
std::vector<CWnd*> RadioGroup(CWnd& window, CWnd* first) {
  std::vector<CWnd*> group{first};
  for (CWnd* control = window.GetNextDlgGroupItem(first);
       control && control != first && !(control->GetStyle() & WS_GROUP) && IsRadioButton(control);
       control = window.GetNextDlgGroupItem(control))
    group.push_back(control);
  return group;
}

}  // namespace

CWnd* CDataExchange::PrepareCtrl(int id) {
  lastControl_ = id;
  return m_pDlgWnd->GetDlgItem(id);
}

void CDataExchange::Fail() {
  if (CWnd* control = m_pDlgWnd->GetDlgItem(lastControl_))
    platform::mfc::Focus(control);
  throw ExchangeFailed{};
}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange(this, saveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const ExchangeFailed&) {
    return FALSE;
  }
  return TRUE;
}

void DDX_Text(CDataExchange* exchange, int id, std::string& value) {
  CWnd* control = exchange->PrepareCtrl(id);
  if (!control)
    return;
  if (exchange->m_bSaveAndValidate)
    value = control->GetWindowText();
  else
    control->SetWindowText(value);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
  CWnd* control = exchange->PrepareCtrl(id);
  if (!control)
    return;
  if (!exchange->m_bSaveAndValidate) {
    control->SetWindowText(std::to_string(value));
    return;
  }
  if (!platform::mfc::ReadUnsigned(exchange->m_pDlgWnd->m_hWnd, control->GetWindowText(), value))
    exchange->Fail();
}

void DDX_Radio(CDataExchange* exchange, int firstId, int& value) {
  CWnd* first = exchange->PrepareCtrl(firstId);
  if (!first)
    return;
  const std::vector<CWnd*> group = RadioGroup(*exchange->m_pDlgWnd, first);
  if (exchange->m_bSaveAndValidate)
    value = -1;
  for (size_t i = 0; i < group.size(); ++i) {
    if (exchange->m_bSaveAndValidate) {
      if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED)
        value = static_cast<int>(i);
    } else {
      group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
  CWnd* control = exchange->PrepareCtrl(id);
  if (!control)
    return;
  if (exchange->m_bSaveAndValidate)
    value = static_cast<int>(control->SendMessage(BM_GETCHECK));
  else
    control->SendMessage(BM_SETCHECK, value);
}

namespace platform::mfc {

std::optional<UINT> ParseUnsigned(const std::string& text) {
  const char* end = text.data() + text.size();
  UINT parsed = 0;
  const auto [next, error] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || error != std::errc() || next != end)
    return std::nullopt;
  return parsed;
}

bool ReadUnsigned(HWND owner, const std::string& text, UINT& value) {
  const std::optional<UINT> parsed = ParseUnsigned(text);
  if (!parsed) {
    MessageBoxA(owner, kNotAnUnsigned, nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  value = *parsed;
  return true;
}

}  // namespace platform::mfc
