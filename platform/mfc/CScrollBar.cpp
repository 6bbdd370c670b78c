// The scroll bar control's state.
#include "platform/mfc/CScrollBar.h"

#include <algorithm>

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  vertical_ = (style & SBS_VERT) != 0;
  return CWnd::Create("SCROLLBAR", "", style, rect, parent, id);
}

BOOL CScrollBar::SetScrollInfo(const SCROLLINFO* info, BOOL) {
  if (!info) return FALSE;
  if (info->fMask & SIF_RANGE) {
    info_.nMin = info->nMin;
    info_.nMax = info->nMax;
  }
  if (info->fMask & SIF_PAGE) info_.nPage = info->nPage;
  if (info->fMask & SIF_POS) info_.nPos = info->nPos;
  if (info->fMask & SIF_TRACKPOS) info_.nTrackPos = info->nTrackPos;
  // As the real control does: the page fits the range, the position leaves room for the page.
  const long long span = static_cast<long long>(info_.nMax) - info_.nMin + 1;
  info_.nPage = static_cast<UINT>(std::clamp<long long>(info_.nPage, 0, std::max<long long>(span, 0)));
  const long long last = std::max<long long>(info_.nMin, static_cast<long long>(info_.nMax) - std::max<long long>(info_.nPage, 1) + 1);
  info_.nPos = static_cast<int>(std::clamp<long long>(info_.nPos, info_.nMin, last));
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  if (!info) return FALSE;
  const UINT size = info->cbSize;
  *info = info_;
  info->cbSize = size;
  info->fMask = mask;
  return TRUE;
}
