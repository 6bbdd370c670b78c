// The scroll bar control's state.
#include "platform/mfc/CScrollBar.h"


// One stored record holds the bar's scroll state; setting merges into it and getting copies it
// out.
BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create("SCROLLBAR", "", style, rect, parent, id);
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
  if (!info) return FALSE;
  platform::mfc::ApplyScrollInfo(info_, *info);
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  if (!info) return FALSE;
  // The caller's size survives the copy, which fills every field whatever the mask.
  const UINT size = info->cbSize;
  *info = info_;
  info->cbSize = size;
  info->fMask = mask;
  return TRUE;
}
