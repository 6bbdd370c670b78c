// What the user does to the timeline view with the mouse: selecting a time or a range on a
// stripe, dragging the axis to pan, a stripe's double click, the wheel's zoom and scrolling,
// and paging the stack.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A press and a move closer than this to the anchor stay one time.
constexpr int32_t kRangeThreshold = 5;
constexpr int32_t kPixelsPerLine = 10;
// Lower limit in pixels for a page when the visible area is very small. It also serves as the
// number of axis steps for a wheel set to scroll by pages.
constexpr int32_t kSmallestPage = 20;
constexpr UINT kDefaultWheelLines = 3;

// Right and bottom edges lie outside, so a point on the border of two touching rectangles belongs
// to one of them.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// The old anchor and tail stay in place; hasSelection_ decides whether they mean anything.
void DbuGraphWindow::ClearSelection() {
  if (!hasSelection_)
    return;
  hasSelection_ = isRange_ = selecting_ = false;
  Invalidate(FALSE);
}

// Reached from the button's release and from a move that finds the button already up. Capture is
// given back only if this window holds it.
void DbuGraphWindow::EndAxisDrag() {
  axisDragging_ = false;
  dragSnapshot_.reset();
  if (GetCapture() == this)
    ReleaseCapture();
}

void DbuGraphWindow::OnLButtonDown(UINT keys, POINT point) {
  TimePoint time;
  Stripe* stripe = StripeAt(point.x, point.y, &time, true);
  SelectStripe(stripe);
  if (stripe) {
    // Shift moves the tail of the existing selection and leaves selecting_ alone, so this press
    // does not begin a new drag.
    if (hasSelection_ && (keys & MK_SHIFT)) {
      SetSelectionTail(time);
    } else {
      SetPointSelection(time);
      selecting_ = true;
    }
    Invalidate(FALSE);
    return;
  }
  ClearSelection();
  GraphLayout layout;
  ComputeLayout(layout);
  if (!Contains(layout.axisRect, point))
    return;
  axisDragging_ = true;
  dragStartX_ = point.x;
  // The snapshot fixes the axis as it was at the press, and each move is applied to it with the
  // whole distance, so rounding does not add up. Capture keeps the moves coming when the pointer
  // leaves the window.
  dragSnapshot_.reset(timeAxis_->TakeSnapshot());
  SetCapture();
}

void DbuGraphWindow::OnMouseMove(UINT keys, POINT point) {
  const bool buttonDown = (keys & MK_LBUTTON) != 0;
  // The release may have gone elsewhere, so a move without the button also ends the drag.
  if (!buttonDown && (axisDragging_ || GetCapture() == this))
    EndAxisDrag();
  // Dragging left gives a positive distance: a press at x 300 and a pointer at 260 pass 40.
  if (axisDragging_ && GetCapture() == this && dragSnapshot_)
    timeAxis_->RestoreSnapshot(*dragSnapshot_, dragStartX_ - point.x);
  if (!hasSelection_ || !selecting_)
    return;
  if (!buttonDown) {
    selecting_ = false;
    Invalidate(FALSE);
    return;
  }
  TimePoint time;
  if (!StripeAt(point.x, point.y, &time, true))
    return;
  // The threshold holds only until the selection becomes a range: 5 pixels is still one time, 6 is
  // a range. Dragging back towards the anchor afterwards keeps it a range.
  if (!isRange_ && PixelDistanceToAnchor(time) > kRangeThreshold)
    isRange_ = true;
  if (isRange_) {
    SetSelectionTail(time);
    Invalidate(FALSE);
  }
}

void DbuGraphWindow::OnLButtonUp(UINT, POINT point) {
  if (GetCapture() == this && axisDragging_)
    EndAxisDrag();
  if (!hasSelection_)
    return;
  TimePoint time;
  if (selecting_ && isRange_ && StripeAt(point.x, point.y, &time, true))
    SetSelectionTail(time);
  selecting_ = false;
  Invalidate(FALSE);
}

// A right click inside the selected range keeps it for the context menu.
void DbuGraphWindow::OnRButtonDown(UINT, POINT point) {
  TimePoint time;
  Stripe* stripe = StripeAt(point.x, point.y, &time, true);
  SelectStripe(stripe);
  if (!stripe) {
    ClearSelection();
    return;
  }
  // A point selection has equal bounds, so a click at another time moves it. With a range of 100
  // to 200, a click at 150 keeps it and one at 250 replaces it by a point.
  const auto [lo, hi] = SelectionBounds();
  if (!hasSelection_ || time.time < lo.time || time.time > hi.time)
    SetPointSelection(time);
  Invalidate(FALSE);
}

void DbuGraphWindow::OnLButtonDblClk(UINT, POINT point) {
  GraphLayout layout;
  const int32_t index = StripeIndexAt(point.x, point.y, false, &layout);
  if (index < 0)
    return;
  const RECT& band = layout.stripeRects[static_cast<size_t>(index)];
  Stripe* stripe = stripes_[static_cast<size_t>(index)].get();
  // Double clicks on the label are dropped, measured by this stripe's own label width. The stripe
  // gets the point relative to its full rectangle, even when partly scrolled away.
  if (point.x - band.left > stripe->GetLabelWidth())
    stripe->OnDoubleClick(point.x - band.left, point.y - band.top);
}

BOOL DbuGraphWindow::OnMouseWheel(UINT keys, short delta, POINT) {
  UINT lines = 0;
  if (!SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
    lines = kDefaultWheelLines;
  if (delta == 0 || lines == 0)
    return TRUE;
  // One zoom step for each message, whatever the size of delta.
  if (keys & MK_CONTROL) {
    if (delta > 0)
      ZoomIn(1);
    else
      ZoomOut(1);
    return TRUE;
  }
  GraphLayout layout;
  ComputeLayout(layout);
  const int32_t visible = layout.visibleArea.bottom - layout.visibleArea.top;
  // A full notch of 120 at 3 lines gives 120 * 3 * 10 / 120 = 30 pixels, and a finer wheel's delta
  // of 40 gives 10. The page setting is a special value, not a line count, so it is tested first;
  // the product is taken in 64 bits.
  const int32_t amount = lines == WHEEL_PAGESCROLL
                             ? std::max(visible, kSmallestPage)
                             : static_cast<int32_t>(std::abs(delta) * static_cast<int64_t>(lines) * kPixelsPerLine / WHEEL_DELTA);
  if (keys & MK_SHIFT) {
    const int32_t steps = lines == WHEEL_PAGESCROLL ? kSmallestPage : static_cast<int32_t>(lines) * kPixelsPerLine;
    // Steps are taken one by one, 30 for 3 lines, and stop as soon as the axis reports that it did
    // not move.
    for (int32_t i = 0; i < steps; ++i)
      if (!(delta > 0 ? timeAxis_->ScrollBack(0) : timeAxis_->ScrollForward(0)))
        break;
    return TRUE;
  }
  ScrollStackTo(delta > 0 ? verticalPos - amount : verticalPos + amount);
  return TRUE;
}

// Wheel, paging and scroll bar all move the stack through here, so callers may pass positions out
// of range. With an overflow of 120, a request for 130 stops at 120, and repeating it answers
// false without a repaint.
bool DbuGraphWindow::ScrollStackTo(int32_t position) {
  GraphLayout layout;
  ComputeLayout(layout);
  const int32_t moved = std::clamp(position, 0, std::max(layout.Overflow(), 0));
  if (moved == verticalPos)
    return false;
  verticalPos = moved;
  Invalidate(FALSE);
  // The thumb is set from verticalPos, so this has to follow the assignment.
  UpdateScrollBars();
  return true;
}

void DbuGraphWindow::PageUp() {
  GraphLayout layout;
  ComputeLayout(layout);
  ScrollStackTo(verticalPos - std::max<int32_t>(layout.visibleArea.bottom - layout.visibleArea.top, kSmallestPage));
}

void DbuGraphWindow::PageDown() {
  GraphLayout layout;
  ComputeLayout(layout);
  ScrollStackTo(verticalPos + std::max<int32_t>(layout.visibleArea.bottom - layout.visibleArea.top, kSmallestPage));
}
