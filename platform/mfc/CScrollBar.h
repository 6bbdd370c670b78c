// MFC's scroll bar control, headless: a child window that keeps its range, page, position
// and whether it is shown, for the owner to set and tests to read. A window's own bars
// (SB_HORZ, SB_VERT) are kept by the window itself.
#pragma once

#include "platform/mfc/CWnd.h"

class CScrollBar : public CWnd {
public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  // Sets the parts fMask names; the position is held inside the range less the page.
  BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
  int GetScrollPos() const { return info_.nPos; }
  void ShowScrollBar(BOOL show = TRUE) { shown_ = show != FALSE; }
  bool IsShown() const { return shown_; }

private:
  SCROLLINFO info_;
  bool shown_ = true;
};
