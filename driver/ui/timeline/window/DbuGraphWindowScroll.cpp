// The timeline view's scroll bars: the vertical one moves the stack of stripes, the view's
// own horizontal one moves the time axis by steps, pages, to either end or to the thumb.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

namespace {

constexpr int32_t kLine = 10;
// The axis's scroll kinds: a step, a page, to the data's end.
constexpr int32_t kStep = 0;
constexpr int32_t kPage = 1;
constexpr int32_t kWhole = 2;

}  // namespace

void DbuGraphWindow::OnVScroll(UINT code, UINT position) {
  switch (code) {
  case SB_LINEUP: ScrollStackTo(verticalPos - kLine); break;
  case SB_LINEDOWN: ScrollStackTo(verticalPos + kLine); break;
  case SB_PAGEUP: PageUp(); break;
  case SB_PAGEDOWN: PageDown(); break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: ScrollStackTo(static_cast<int32_t>(position)); break;
  default: break;
  }
}

void DbuGraphWindow::OnHScroll(UINT code, UINT position) {
  switch (code) {
  case SB_LINELEFT:
  case SB_LINERIGHT:
    if (code == SB_LINELEFT ? timeAxis_->ScrollBack(kStep) : timeAxis_->ScrollForward(kStep))
      Refresh();
    return;
  case SB_PAGELEFT:
  case SB_PAGERIGHT:
  case SB_LEFT:
  case SB_RIGHT: {
    const int32_t kind = code == SB_PAGELEFT || code == SB_PAGERIGHT ? kPage : kWhole;
    if (code == SB_PAGELEFT || code == SB_LEFT ? timeAxis_->ScrollBack(kind) : timeAxis_->ScrollForward(kind))
      Repaint();
    return;
  }
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK: {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    GetScrollInfo(SB_HORZ, &info, SIF_ALL);
    TimePoint first;
    TimePoint last;
    if (GetDataRange(first, last) &&
        timeAxis_->ScrollToThumb(static_cast<int32_t>(position), info.nMax - static_cast<int32_t>(info.nPage) + 1,
                                 first, last))
      Refresh();
    return;
  }
  default: return;
  }
}
