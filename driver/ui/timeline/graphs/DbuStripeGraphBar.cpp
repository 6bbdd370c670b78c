// The "Bars" renderer. Of two values at one pixel only one bar stands, without a text: the
// texts could not be told apart.
#include "driver/ui/timeline/graphs/DbuStripeGraphBar.h"

// Turns the items inside the view into bars, which Paint then strokes from the stored positions.
// Items must come in time order, since a new one is compared with the last bar alone, both for a
// shared pixel and for room for its text.
void DbuStripeGraphBar::Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time, const std::vector<EntryMark>& items) {
  bars_.clear();
  const int32_t top = Top();
  const int32_t bottom = Bottom();
  for (const EntryMark& item : items) {
    const TimePixel pixel = time.TimeToPixel(TimePoint{0, item.timeStamp});
    if (pixel.placement != TimePixel::kInside) continue;
    if (!bars_.empty() && bars_.back().x == pixel.x) {
      bars_.back().textShown = false;
      continue;
    }
    Bar bar{pixel.x, top, bottom, bottom - top, {}, 0, false};
    if (setup_.showValues) {
      bar.text = FormatValue(Value(item));
      CFont* old = dc->SelectObject(stripe_->GetValueFont());
      bar.halfWidth = static_cast<int32_t>(dc->GetTextExtent(bar.text).cx) / 2;
      dc->SelectObject(old);
      const int32_t previousX = bars_.empty() ? valueRect.left : bars_.back().x;
      // The new text's half width is allowed for on both sides. With the last bar at 100 and a
      // half width of 10, the text needs x of at least 121; otherwise both bars lose theirs.
      bar.textShown = previousX + bar.halfWidth < pixel.x - bar.halfWidth;
      if (!bar.textShown && !bars_.empty()) bars_.back().textShown = false;
      const int32_t k = setup_.size == 1 ? 5 : 3;
      const int32_t c = setup_.size == 4 ? 10 : 0;
      // The length of each of the two parts: in a row 120 high, 24 at size 1, 40 at size 2 and 50
      // at size 4.
      bar.length = (bottom - top) / k + c;
    }
    bars_.push_back(std::move(bar));
  }
}

void DbuStripeGraphBar::Paint(CDC* dc) {
  CPen pen(PS_SOLID, 2, colours_.lineColour);
  CPen* old = dc->SelectObject(&pen);
  dc->SetTextColor(colours_.valueTextColour);
  for (const Bar& bar : bars_) {
    dc->MoveTo(bar.x, bar.top);
    dc->LineTo(bar.x, bar.top + bar.length);
    if (!setup_.showValues) continue;
    dc->MoveTo(bar.x, bar.bottom);
    dc->LineTo(bar.x, bar.bottom - bar.length);
    if (!bar.textShown) continue;
    RECT box{bar.x - bar.halfWidth - 2, bar.top, bar.x + bar.halfWidth + 2, bar.bottom};
    dc->DrawText(bar.text, &box, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER);
  }
  dc->SelectObject(old);
}
