// How a tool strip's control looks to the user, as one text: its icon, the status bar's
// text and the tooltip the strip shows for it ("IDI_NAME 16x16|status|tip").
#pragma once

#include "platform/mfc/CDialogBar.h"
#include "platform/win32/Win32Icons.h"

#include <string>

inline std::string ToolStripText(CDialogBar& strip, UINT id) {
  CWnd* control = strip.GetDlgItem(static_cast<int>(id));
  const LRESULT icon = control ? control->SendMessage(BM_GETIMAGE, IMAGE_ICON) : 0;
  return platform::win32::DescribeIcon(reinterpret_cast<HANDLE>(icon)) + "|" + strip.FlyByText(id) + "|" +
         strip.ToolTipText(id);
}
