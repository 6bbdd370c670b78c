// The "Columns" renderer. A single value whose column ended before the view still holds:
// it is drawn as an open column across the value area, its top dotted.
#include "driver/ui/timeline/graphs/DbuStripeGraphCube.h"

#include <algorithm>

// Turns items into columns that end at their time stamp and reach back by the symbol's data, then
// paints them from the stored pixels. Layout settles whatever depends on the neighbours or on text
// size, such as merging and text placement; Paint adds the colours, including the selection, so a
// column carries no colour of its own. The selection includes its left pixel but not its right
// one.
COLORREF DbuStripeGraphCube::InSelection(COLORREF colour, int32_t x) const {
  if (!selection_.hasRange || x < selection_.leftX || x >= selection_.rightX) return colour;
  return ScaledColour(colour, selection_.stripeSelected ? 0.8 : 0.95);
}

void DbuStripeGraphCube::Layout(CDC* dc, const RECT& valueRect, TimeInfoI& time,
                                const std::vector<EntryMark>& items) {
  columns_.clear();
  const int32_t b = Bottom();
  CFont* oldFont = dc->SelectObject(stripe_->GetValueFont());
  for (const EntryMark& item : items) {
    Column column;
    column.valid = DbuStripeGraphValues::HasValue(item);
    const int64_t raw = Value(item);
    // With a logarithmic setup MapValue works over decades, so the value is converted first; the
    // text further down still shows the raw value.
    const int64_t v = setup_.logarithmic && column.valid ? DbuStripeGraphValues::LogValue(raw) : raw;
    const DbuStripeGraphValues::ValueY top = MapValue(v, DbuStripeGraphValues::Clip::kColumns);
    column.y = column.valid ? top.y : Top();
    column.clipped = column.valid && top.clipped;
    // A clipped top on the last pixel row marks a value under the range; a clipped top elsewhere
    // is one over it.
    column.belowRange = column.clipped && top.y == b - 1;
    // The subtraction is unsigned, so it is capped at the time stamp: 300 with a span of 1000
    // starts at 0 instead of wrapping round.
    const uint64_t start = item.timeStamp - std::min<uint64_t>(item.timeStamp, static_cast<uint32_t>(symbol_.data));
    const TimePixel from = time.TimeToPixel(TimePoint{0, start});
    const TimePixel to = time.TimeToPixel(TimePoint{0, item.timeStamp});
    // Ending the loop here relies on items in time order.
    if (from.placement == TimePixel::kAfterView) break;
    if (items.size() == 1 && to.placement == TimePixel::kBeforeView) {
      column.open = true;
      column.x1 = valueRect.left;
      column.x2 = valueRect.right;
    } else if (!columns_.empty() && columns_.back().x2 >= from.x) {
      Column& previous = columns_.back();
      // The first merge seeds both tops with the column's own y. Smaller y is higher: tops at 40,
      // 25 and 60 give a highest of 25 and a lowest of 60.
      if (!previous.merged) previous.highestTop = previous.lowestTop = previous.y;
      previous.merged = true;
      previous.highestTop = std::min(previous.highestTop, column.y);
      previous.lowestTop = std::max(previous.lowestTop, column.y);
      continue;
    } else {
      column.x1 = columns_.empty() ? from.x : std::max(from.x, columns_.back().x2);
      column.x2 = to.x;
    }
    column.filled = setup_.solid && column.x2 - column.x1 > 3;
    if (setup_.showValues) {
      column.text = column.valid ? FormatValue(raw) : "?";
      const SIZE extent = dc->GetTextExtent(column.text);
      // A text must be narrower than its column or it is dropped; an open column spans the whole
      // value area and keeps its text.
      if (!column.open && extent.cx >= column.x2 - column.x1) column.text.clear();
      // The text moves above the top when the column is too low for it: a text 12 high goes above
      // a column of 10 pixels but stays inside one of 11.
      column.textAbove = column.belowRange || extent.cy >= b - column.y + 2;
    }
    columns_.push_back(std::move(column));
  }
  dc->SelectObject(oldFont);
}

void DbuStripeGraphCube::Paint(CDC* dc) {
  CPen wide(PS_SOLID, 2, colours_.lineColour);
  CPen* old = dc->SelectObject(&wide);
  const int32_t b = Bottom();
  const auto lineHeight = static_cast<int32_t>(titleLineHeight_);
  for (const Column& c : columns_) {
    if (c.open) continue;
    if (!c.valid) {
      dc->SetTextColor(colours_.highlightColour);
      RECT box{c.x1, c.y, c.x2, b};
      if (!c.text.empty()) dc->DrawText(c.text, &box, kCentredText | DT_BOTTOM);
      continue;
    }
    // One line stands for all the merged columns: up to the lowest top in the line colour, and
    // from there to the highest in the fill colour. The second LineTo carries on from where the
    // first ended.
    if (c.merged) {
      CPen lower(PS_SOLID, 2, InSelection(colours_.lineColour, c.x1));
      CPen upper(PS_SOLID, 2, InSelection(colours_.fillColour, c.x1));
      dc->SelectObject(&lower);
      dc->MoveTo(c.x1, b);
      dc->LineTo(c.x1, c.lowestTop);
      dc->SelectObject(&upper);
      dc->LineTo(c.x1, c.highestTop);
      // The wide pen goes back in before the local pens are destroyed at the end of the block.
      dc->SelectObject(&wide);
      continue;
    }
    if (c.filled && !c.belowRange) {
      const RECT box{c.x1, c.y, c.x2, b};
      dc->FillSolidRect(box, colours_.fillColour);
      const RECT part{std::max<LONG>(box.left, selection_.leftX), box.top, std::min<LONG>(box.right, selection_.rightX),
                      box.bottom};
      if (selection_.hasRange && part.left < part.right)
        dc->FillSolidRect(part, ScaledColour(colours_.fillColour, selection_.stripeSelected ? 0.8 : 0.95));
    } else if (c.x2 - c.x1 > 3 && !c.belowRange) {
      CPen side(PS_SOLID, 1, colours_.fillColour);
      CPen topPen(PS_SOLID, 1, c.clipped ? colours_.highlightColour : colours_.fillColour);
      dc->SelectObject(&side);
      // A column cut off by the left edge of the view gets no left side, as it began earlier.
      if (c.x1 > valueRect_.left) {
        dc->MoveTo(c.x1, b);
        dc->LineTo(c.x1, c.y);
      }
      dc->SelectObject(&topPen);
      dc->MoveTo(c.x1, c.y);
      dc->LineTo(c.x2, c.y);
      dc->SelectObject(&wide);
    }
    // A column at most one pixel wide gets a thin right edge, so that the stroke is not wider than
    // the column.
    CPen right(PS_SOLID, c.x2 - c.x1 > 1 ? 2 : 1, ScaledColour(colours_.lineColour, 0.8));
    dc->SelectObject(&right);
    dc->MoveTo(c.x2, c.y);
    dc->LineTo(c.x2, b - 1);
    dc->SelectObject(&wide);
    if (c.text.empty()) continue;
    // Clipping takes precedence over the fill, so a value outside the range stands out in solid
    // columns too.
    dc->SetTextColor(c.clipped  ? colours_.highlightColour
                     : c.filled ? colours_.fillTextColour
                                : colours_.valueTextColour);
    RECT box = c.textAbove ? RECT{c.x1, c.y - lineHeight - 2, c.x2, c.y} : RECT{c.x1, c.y, c.x2, b};
    dc->DrawText(c.text, &box, kCentredText | DT_BOTTOM);
  }
  for (const Column& c : columns_)
    if (c.open) DrawOpenColumn(dc, c);
  dc->SelectObject(old);
}

void DbuStripeGraphCube::DrawOpenColumn(CDC* dc, const Column& c) {
  CPen dotted(PS_DOT, 1, colours_.outlineColour);
  dc->SelectObject(&dotted);
  dc->MoveTo(c.x1, c.y);
  dc->LineTo(c.x2, c.y);
  if (c.text.empty()) return;
  // A clipped value shows in the text colour alone; the dotted line keeps the outline colour.
  dc->SetTextColor(c.clipped ? colours_.highlightColour : colours_.outlineColour);
  const auto lineHeight = static_cast<int32_t>(titleLineHeight_);
  RECT box = c.belowRange ? RECT{c.x1 + 10, c.y, c.x2, c.y + lineHeight + 2}
                          : RECT{c.x1 + 10, c.y - lineHeight - 2, c.x2, c.y};
  dc->DrawText(c.text, &box, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | (c.belowRange ? DT_TOP : DT_BOTTOM));
}
