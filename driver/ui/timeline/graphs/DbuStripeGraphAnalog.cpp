// The "Linear" renderer. Points take their columns unclipped, so that the lines to the items
// just outside the view keep their slope.
#include "driver/ui/timeline/graphs/DbuStripeGraphAnalog.h"

void DbuStripeGraphAnalog::Layout(CDC*, const RECT&, TimeInfoI& time, const std::vector<EntryMark>& items) {
  segments_.clear();
  if (items.size() < 2) return;
  POINT previous{};
  for (size_t i = 0; i < items.size(); ++i) {
    const EntryMark& item = items[i];
    const int32_t y = DbuStripeGraphValues::HasValue(item) ? MapValue(Value(item), DbuStripeGraphValues::Clip::kNone).y : 0;
    const POINT point{time.TimeToPixelUnclipped(TimePoint{0, item.timeStamp}).x, y};
    if (i > 0) segments_.push_back(RECT{previous.x, previous.y, point.x, point.y});
    previous = point;
  }
}

void DbuStripeGraphAnalog::Paint(CDC* dc) {
  CPen pen(PS_SOLID, 1, colours_.lineColour);
  CPen* old = dc->SelectObject(&pen);
  for (const RECT& segment : segments_) {
    dc->MoveTo(segment.left, segment.top);
    dc->LineTo(segment.right, segment.bottom);
  }
  dc->SelectObject(old);
}
