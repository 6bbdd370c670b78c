// The "Boolean" renderer. Its height follows the text heights, not the row size: the box
// holds one line of value text.
#include "driver/ui/timeline/graphs/DbuStripeGraphBinary.h"

#include <algorithm>

// Reduces the items to runs between neighbouring time stamps, then paints them as mid lines or
// boxes. An item opens a run at its pixel and the next item closes it, deciding on the way whether
// it is a line, a full box or a box with sides alone. Layout depends on the offsets ComputeHeight
// leaves behind, and Paint on the levels Layout derives from them. Until SetLineHeights supplies
// real text heights, the row has a height of 4.
DbuStripeGraphBinary::DbuStripeGraphBinary(int32_t row, const RowSetup& setup, const DataLogSymbol& symbol,
                                           DbuStripeGraphHost* stripe)
    : DbuStripeGraph(row, setup, symbol, stripe) {
  // The base lays out its value axis before this class exists; again with this height.
  ComputeHeight();
  PrepareLabels();
}

// offset_ is the distance from the top to the mid line, half_ that from the mid line to either
// level. With a value line of 12 and a title line of 14, half_ is 6, offset_ is max(6 + 3, 7) = 9
// and the height 18, so the box spans 3 to 15.
uint32_t DbuStripeGraphBinary::ComputeHeight() {
  const auto value = static_cast<int32_t>(valueLineHeight_);
  const auto title = static_cast<int32_t>(titleLineHeight_);
  half_ = value / 2;
  offset_ = std::max(half_ + std::max(value / 4, 2), title / 2);
  height_ = static_cast<uint32_t>(std::max(title, 2 * offset_));
  return height_;
}

void DbuStripeGraphBinary::PrepareLabels() {
  DbuStripeGraph::PrepareLabels();
  // Set after the base version, which clears it when there is a range; DrawLabelArea then stops
  // after the name.
  nameOnly_ = true;
  nameFormat_ = DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_VCENTER;
}

// x2 must be set before the call, as the text is shown only if it is narrower than the run. The
// length is in the units of the time stamps.
void DbuStripeGraphBinary::SetLength(CDC* dc, Run& run, uint64_t endTime) {
  run.text = std::to_string(endTime - run.startTime);
  CFont* old = dc->SelectObject(stripe_->GetValueFont());
  run.textShown = dc->GetTextExtent(run.text).cx < run.x2 - run.x1;
  dc->SelectObject(old);
}

void DbuStripeGraphBinary::Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time,
                                  const std::vector<EntryMark>& items) {
  runs_.clear();
  midY_ = Top() + offset_;
  highY_ = midY_ - half_;
  lowY_ = midY_ + half_;
  bool rightOfView = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const EntryMark& item = items[i];
    const TimePixel pixel = time.TimeToPixel(TimePoint{0, item.timeStamp});
    // A marked end gets no side in a full box: the run goes on beyond the left of the view, or the
    // time is not exact.
    const bool mark = pixel.placement == TimePixel::kBeforeView ? true
                      : pixel.placement == TimePixel::kAfterView ? false
                                                                  : item.exact == 0;
    const bool zero = Value(item) == 0;
    rightOfView = rightOfView || pixel.placement == TimePixel::kAfterView;
    // Nothing is known before the first item, so the opposite state is drawn up to it: a box of at
    // most 3 pixels before a zero, a mid line from the left edge before another value.
    if (i == 0 && pixel.placement != TimePixel::kBeforeView) {
      if (zero)
        runs_.push_back({std::max<int32_t>(valueRect.left, pixel.x - 3), pixel.x, true, mark, false, true, false, {},
                         item.timeStamp});
      else
        runs_.push_back({valueRect.left, pixel.x, false, mark, true, false, false, {}, item.timeStamp});
    }
    if (i > 0) {
      Run& open = runs_.back();
      open.x2 = pixel.x;
      open.endMark = mark;
      // Zero after zero extends the open run instead of starting another, so its start stays with
      // the first zero.
      if (zero && DbuStripeGraphValues::HasValue(item) && open.zero) continue;
      if (zero) {
        open.zero = false;
        open.sidesOnly = !DbuStripeGraphValues::HasValue(item);
        SetLength(dc, open, item.timeStamp);
      } else if (!open.zero) {
        // Two values other than zero in a row: the box between them gets its sides but no top or
        // bottom line.
        open.sidesOnly = true;
        SetLength(dc, open, item.timeStamp);
      }
    }
    runs_.push_back({pixel.x, pixel.x, mark, false, zero, false, false, {}, item.timeStamp});
  }
  if (runs_.empty()) return;
  if (rightOfView) {
    // The run an item beyond the view opened lies outside it.
    runs_.pop_back();
    return;
  }
  Run& open = runs_.back();
  // No item closes the last run, so it reaches to the end of the data and its right end stays
  // open.
  const TimePoint end = stripe_->GetDataEnd();
  open.x2 = time.TimeToPixel(end).x;
  open.endMark = true;
  if (!open.zero) SetLength(dc, open, end.time);
}

void DbuStripeGraphBinary::FillSelected(CDC* dc, const RECT& rect, bool startsAtRun, double selectedFactor,
                                        COLORREF colour) {
  if (!selection_.hasRange) return;
  RECT part{std::max<LONG>(rect.left, selection_.leftX), rect.top, std::min<LONG>(rect.right, selection_.rightX),
            rect.bottom};
  // The run before has already drawn its right side in this column, and the shade over the full
  // height would wipe it out.
  if (startsAtRun && part.left == rect.left) ++part.left;
  if (part.left < part.right)
    dc->FillSolidRect(part, ScaledColour(colour, selection_.stripeSelected ? selectedFactor : 0.95));
}

void DbuStripeGraphBinary::Paint(CDC* dc) {
  CPen pen(PS_SOLID, 1, colours_.lineColour);
  CPen* oldPen = dc->SelectObject(&pen);
  CFont* oldFont = dc->SelectObject(stripe_->GetValueFont());
  for (const Run& run : runs_) {
    FillSelected(dc, RECT{run.x1, Top(), run.x2, Bottom()}, true, 0.8, colours_.valueBackColour);
    if (run.zero) {
      dc->MoveTo(run.x1, midY_);
      dc->LineTo(run.x2, midY_);
      continue;
    }
    const RECT box{run.x1, highY_, run.x2, lowY_};
    dc->FillSolidRect(box, colours_.fillColour);
    FillSelected(dc, box, false, 0.7, colours_.fillColour);
    if (run.sidesOnly) {
      if (!run.startMark) {
        // LineTo stops one pixel short, so the side covers lowY_ - 1 up to highY_, exactly the
        // rows of the fill.
        dc->MoveTo(run.x1, lowY_ - 1);
        dc->LineTo(run.x1, highY_ - 1);
      }
      dc->MoveTo(run.x2, lowY_ - 1);
      dc->LineTo(run.x2, highY_ - 1);
    } else {
      dc->MoveTo(run.x1, lowY_);
      if (run.startMark)
        dc->MoveTo(run.x1 + 1, highY_);
      else
        dc->LineTo(run.x1, highY_);
      dc->LineTo(run.x2, highY_);
      if (run.endMark)
        dc->MoveTo(run.x2 - 1, lowY_);
      else
        dc->LineTo(run.x2, lowY_);
      // With an open start no left side has covered the pixel at x1, so the bottom line goes one
      // further to include it.
      dc->LineTo(run.startMark ? run.x1 - 1 : run.x1, lowY_);
    }
    if (!run.textShown) continue;
    dc->SetTextColor(colours_.valueTextColour);
    RECT text = box;
    dc->DrawText(run.text, &text, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_TOP);
  }
  dc->SelectObject(oldFont);
  dc->SelectObject(oldPen);
}
