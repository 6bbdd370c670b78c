// The "Levels" renderer. A merged stroke keeps one pixel; the last merged value's level goes
// on from the next pixel, so that the step line stays continuous.
#include "driver/ui/timeline/graphs/DbuStripeGraphLine.h"

#include <algorithm>
#include <optional>

// Works out what depends on one item alone: its level row, its text, the box between level and
// base line, and the text mode. The step into the level (y1) and both x positions depend on the
// neighbours, so Layout, KeepStroke and Close fill them in.
DbuStripeGraphLine::Segment DbuStripeGraphLine::Level(CDC* dc, const EntryMark& item, bool alternate) {
  Segment s;
  s.alternate = alternate;
  s.solid = setup_.solid;
  s.invalid = !DbuStripeGraphValues::HasValue(item);
  if (setup_.showValues) s.text = ValueText(item);
  const int32_t t = Top();
  const int32_t b = Bottom();
  const int64_t v = Value(item);
  const DbuStripeGraphValues::ValueY level = MapValue(v, DbuStripeGraphValues::Clip::kLevels);
  // An item without a value is put at the bottom. Paint draws no line for it, and the next
  // segment's step starts from there.
  s.y2 = s.invalid ? b : level.y;
  s.clipped = level.clipped && !s.invalid;
  const bool allNegative = valid_ && high_ <= 0;
  // The base line is the zero line when the range spans 0, the top when no value can exceed 0, and
  // otherwise the bottom.
  const int32_t base = zero_.inside ? zeroY_ : allNegative ? t : b;
  if (s.clipped && v > high_) {
    s.boxTop = t, s.boxBottom = zero_.inside && v > 0 ? zeroY_ : b, s.mode = 3;
  } else if (s.clipped) {
    s.boxTop = zero_.inside && v < 0 ? zeroY_ : t, s.boxBottom = b, s.mode = 4;
  } else if (s.y2 <= base && !(allNegative && !zero_.inside)) {
    // Level on or above the base: with a range of -10 to 10 over 100 pixels the zero line is at
    // 50, so 5 lies at 25 and its box is 25 to 50, the text resting on the base.
    s.boxTop = s.y2, s.boxBottom = base, s.mode = 3;
  } else {
    // Level below the base: in the same range -5 lies at 75 and its box is 50 to 75, the text
    // hanging from the base. An all-negative range also comes here, even for a level right at the
    // top.
    s.boxTop = zero_.inside ? zeroY_ : t, s.boxBottom = s.y2, s.mode = 4;
  }
  if (!setup_.showValues) s.mode = 0;
  if (s.mode != 0) {
    CFont* old = dc->SelectObject(stripe_->GetValueFont());
    const LONG textHeight = dc->GetTextExtent(s.text).cy;
    dc->SelectObject(old);
    // Text more than 2 pixels taller than the box moves to the far side of the level: 3 becomes 1,
    // 4 becomes 2. In a box of 10 pixels, 12 still stays and 13 moves.
    if (textHeight > s.boxBottom - s.boxTop + 2) s.mode = s.mode == 3 ? 1 : 2;
  }
  return s;
}

// Ends a segment once its right edge is known, and only then can tell whether the text fits: 20
// pixels of width keep a text of up to 21.
void DbuStripeGraphLine::Close(CDC* dc, Segment& segment, int32_t x) {
  segment.x2 = x;
  if (segment.text.empty()) return;
  CFont* old = dc->SelectObject(stripe_->GetValueFont());
  const LONG width = dc->GetTextExtent(segment.text).cx;
  dc->SelectObject(old);
  if (width >= segment.x2 - segment.x1 + 2) segment.text.clear();
}

void DbuStripeGraphLine::KeepStroke(Segment& open, int32_t top, int32_t bottom) {
  Segment stroke = open;
  stroke.x2 = stroke.x1 + 1;
  stroke.y1 = top;
  stroke.y2 = bottom;
  stroke.mode = 0;
  stroke.text.clear();
  segments_.push_back(std::move(stroke));
  // The copy above had to be taken before x1 advances. With y1 equal to y2, Paint draws no second
  // vertical step at the next pixel.
  open.x1 += 1;
  open.y1 = open.y2;
}

// One pass with a single open segment, which is stored when an item at another pixel ends it, so
// the items must come in time order. For levels 30, 50 and 20 at pixel 10 and a next item at 14,
// it stores a stroke at 10 from 20 to 50, then a level of 20 from 11 to 14.
void DbuStripeGraphLine::Layout(CDC* dc, const RECT&, TimeInfoI& time, const std::vector<EntryMark>& items) {
  segments_.clear();
  if (items.empty()) return;
  std::optional<Segment> open;
  // The stroke of the items merged at the open segment's pixel, and the last of them.
  bool merged = false;
  int32_t strokeTop = 0;
  int32_t strokeBottom = 0;
  bool rightOfView = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const TimePixel pixel = time.TimeToPixel(TimePoint{0, items[i].timeStamp});
    rightOfView = rightOfView || pixel.placement == TimePixel::kAfterView;
    // Parity counts from firstItemIndex_ and not from the start of the vector, so an item keeps
    // its shade when the vector begins at a later item.
    Segment next = Level(dc, items[i], (firstItemIndex_ + static_cast<int32_t>(i)) % 2 == 0);
    next.x1 = pixel.x;
    if (open && pixel.x == open->x1) {
      merged = true;
      strokeTop = std::min(strokeTop, next.y2);
      strokeBottom = std::max(strokeBottom, next.y2);
      next.y1 = open->y1;
      // The last item supplies level, text and mode, but the box is the union, so that a solid
      // fill reaches over every merged level.
      next.boxTop = std::min(next.boxTop, open->boxTop);
      next.boxBottom = std::max(next.boxBottom, open->boxBottom);
      open = next;
      continue;
    }
    if (open) {
      // KeepStroke comes before Close because it moves x1, against which Close measures the text.
      if (merged) KeepStroke(*open, strokeTop, strokeBottom);
      Close(dc, *open, pixel.x);
      segments_.push_back(*open);
      next.y1 = open->y2;
    } else {
      next.y1 = next.y2;
    }
    merged = false;
    // The stroke starts from the step into this level, so that it joins the line before.
    strokeTop = std::min(next.y1, next.y2);
    strokeBottom = std::max(next.y1, next.y2);
    open = next;
  }
  // In time order, the segment still open here starts right of the view, so it is dropped.
  if (rightOfView) return;
  if (merged) KeepStroke(*open, strokeTop, strokeBottom);
  // The last value holds until the end of the data.
  Close(dc, *open, time.TimeToPixel(stripe_->GetDataEnd()).x);
  segments_.push_back(*open);
}

void DbuStripeGraphLine::Paint(CDC* dc) {
  CPen wide(PS_SOLID, 2, colours_.lineColour);
  CPen line(PS_SOLID, 1, colours_.lineColour);
  CPen highlight(PS_SOLID, 1, colours_.highlightColour);
  CPen* old = dc->SelectObject(&wide);
  const int32_t t = Top();
  const int32_t b = Bottom();
  for (const Segment& s : segments_) {
    if (s.alternate) DrawBackground(dc, RECT{s.x1, t, s.x2, b}, true);
    if (s.invalid) {
      dc->SetTextColor(colours_.highlightColour);
      RECT box{s.x1, t, s.x2, b};
      if (!s.text.empty()) dc->DrawText(s.text, &box, kCentredText | DT_BOTTOM);
      continue;
    }
    if (s.solid) {
      const RECT box{s.x1, s.boxTop, s.x2, s.boxBottom};
      dc->FillSolidRect(box, colours_.fillColour);
      // The part of the box under the selection is filled again in a scaled colour: a box of 10 to
      // 40 with a selection of 30 to 60 gives 30 to 40. Without an overlap, left is not below
      // right and nothing is filled.
      const RECT part{std::max<LONG>(box.left, selection_.leftX), box.top, std::min<LONG>(box.right, selection_.rightX),
                      box.bottom};
      if (selection_.hasRange && part.left < part.right)
        dc->FillSolidRect(part, ScaledColour(colours_.fillColour, selection_.stripeSelected ? 0.8 : 0.95));
    }
    dc->SelectObject(&line);
    dc->MoveTo(s.x1, s.y1);
    dc->LineTo(s.x1, s.y2);
    // Only the horizontal part of a clipped level is highlighted; the step into it keeps the line
    // colour.
    dc->SelectObject(s.clipped ? &highlight : &line);
    dc->LineTo(s.x2, s.y2);
    if (s.mode == 0 || s.text.empty()) continue;
    const bool inBox = s.mode == 3 || s.mode == 4;
    dc->SetTextColor(s.clipped                 ? colours_.highlightColour
                     : inBox && s.solid        ? colours_.fillTextColour
                                               : colours_.valueTextColour);
    const auto lineHeight = static_cast<int32_t>(titleLineHeight_);
    RECT box = s.mode == 1   ? RECT{s.x1, s.y2 - lineHeight - 2, s.x2, s.y2}
               : s.mode == 2 ? RECT{s.x1, s.y2, s.x2, s.y2 + lineHeight + 2}
                             : RECT{s.x1, s.boxTop, s.x2, s.boxBottom};
    dc->DrawText(s.text, &box, kCentredText | (s.mode == 1 || s.mode == 3 ? DT_BOTTOM : DT_TOP));
  }
  // The pens are destroyed on return, so none may still be selected into the device context.
  dc->SelectObject(old);
}
