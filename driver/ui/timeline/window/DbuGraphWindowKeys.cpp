// The timeline view's keys: zooming, zooming to the selected range, walking the selected
// stripe's records, moving the selected stripe and paging the stack. Every one of them is
// taken even when it changes nothing, so the frame never sees it.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include <algorithm>

namespace {

// Turns key presses into zoom, selection and stripe moves before the base class sees them; other
// messages and keys pass on to CView. Left, Right, Home and End find a time through the selected
// stripe or the whole data range, set it as the selection's point or, with Shift, as its tail, and
// then bring it into view.
bool IsDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

BOOL DbuGraphWindow::PreTranslateMessage(MSG* message) {
  if (message->message != WM_KEYDOWN)
    return CView::PreTranslateMessage(message);
  const auto key = static_cast<UINT>(message->wParam);
  const bool shift = IsDown(VK_SHIFT);
  const bool ctrl = IsDown(VK_CONTROL);
  // The low word of lParam counts the repeats merged into one message, so a held key with a count
  // of 3 zooms three levels; at least one is taken.
  const int32_t repeats = std::max<int32_t>(LOWORD(static_cast<uintptr_t>(message->lParam)), 1);
  Stripe* selected = GetSelectedStripe();
  switch (key) {
  case VK_OEM_MINUS:
  case VK_SUBTRACT: ZoomOut(repeats); return TRUE;
  case VK_OEM_PLUS:
  case VK_ADD: ZoomIn(repeats); return TRUE;
  case VK_RETURN:
    if (ZoomToSelection()) {
      Invalidate(FALSE);
      UpdateScrollBars();
    }
    return TRUE;
  case VK_RIGHT:
  case VK_LEFT: {
    if (!hasSelection_ || !selected)
      return TRUE;
    // With anchor 100 and tail 300, Shift steps on from 300 and keeps 100 as the anchor, while the
    // plain key steps from 100 and drops the range.
    const TimePoint from = shift && isRange_ ? tail_ : anchor_;
    TimePoint found;
    if (!(key == VK_RIGHT ? selected->FindNext(from, found) : selected->FindPrevious(from, found)))
      return TRUE;
    if (shift)
      SetSelectionTail(found);
    else
      SetPointSelection(found);
    // Shows the end that moved, not the whole range.
    ShowTimes(shift ? tail_ : anchor_, std::nullopt, true, false);
    Invalidate(FALSE);
    return TRUE;
  }
  case VK_UP:
  case VK_DOWN: {
    const auto at = std::find_if(stripes_.begin(), stripes_.end(), [](const auto& s) { return s->selected; });
    // Tested before stepping, so the iterator stays within the stack; the selection does not wrap
    // round.
    if (at == stripes_.end() || (key == VK_UP ? at == stripes_.begin() : at + 1 == stripes_.end()))
      return TRUE;
    (*at)->selected = false;
    (key == VK_UP ? *(at - 1) : *(at + 1))->selected = true;
    Invalidate(FALSE);
    return TRUE;
  }
  case VK_PRIOR: PageUp(); return TRUE;
  case VK_NEXT: PageDown(); return TRUE;
  case VK_HOME:
  case VK_END: {
    TimePoint time;
    if (key == VK_HOME && hasSelection_ && selected) {
      selected->GetFirstTime(time);
    } else if (key == VK_END && ctrl) {
      TimePoint first;
      // Ctrl+End goes to the end of all stripes' data, plain End to that of the selected stripe.
      if (!GetDataRange(first, time))
        return TRUE;
    } else if (key == VK_END && selected) {
      selected->GetLastTime(time);
    } else {
      return TRUE;
    }
    if (shift)
      SetSelectionTail(time);
    else
      SetPointSelection(time);
    ShowTimes(time, std::nullopt, true, false);
    Invalidate(FALSE);
    return TRUE;
  }
  default: return CView::PreTranslateMessage(message);
  }
}
