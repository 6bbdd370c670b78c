// MFC's dialog data exchange, headless: a window's DoDataExchange moves each value between a
// control and a member, in the direction UpdateData asks for. An exchange that fails (a text
// that is not a number, or the window's own refusal) puts the focus on the control it was
// working on and ends the exchange: UpdateData answers false.
#pragma once

#include "platform/mfc/CWnd.h"

#include <optional>
#include <string>

class CDataExchange {
public:
  CDataExchange(CWnd* window, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(window) {}

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;

  // The control the next exchange works on; null when the window has none with the id.
  CWnd* PrepareCtrl(int id);
  // Ends the exchange; the caller has told the user why.
  [[noreturn]] void Fail();

private:
  int lastControl_ = 0;
};

void DDX_Text(CDataExchange* exchange, int id, std::string& value);
// Saving refuses a text that is not an unsigned decimal number, the empty text too, with a box.
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
// The index of the checked radio button in the group that starts at `firstId`; -1 when none is.
void DDX_Radio(CDataExchange* exchange, int firstId, int& value);
// The check box's state, BST_UNCHECKED or BST_CHECKED.
void DDX_Check(CDataExchange* exchange, int id, int& value);

namespace platform::mfc {
// The text as an unsigned decimal number; none when it is not one (the empty text neither).
std::optional<UINT> ParseUnsigned(const std::string& text);
// ParseUnsigned's number; when there is none, the platform's box over `owner` and false.
bool ReadUnsigned(HWND owner, const std::string& text, UINT& value);
}  // namespace platform::mfc
