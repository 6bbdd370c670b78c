// The timeline view as a host's script drives it: zoom and scrolling through the axis, the
// stripes' kinds, titles and rows, the tooltip of the stripe under a point, the context
// menu and the measurement at a point.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include "platform/orvikcore/IfText.h"

bool DbuGraphWindow::ZoomBy(int32_t levels) {
  if (levels > 0)
    return ZoomIn(levels);
  return levels < 0 && ZoomOut(-levels);
}

void DbuGraphWindow::ZoomTo(int32_t level) {
  SetZoomLevel(level);
  Repaint();
}

bool DbuGraphWindow::ScrollBy(int64_t cycles) {
  const uint64_t start = GetStartTime().time;
  const uint64_t back = cycles < 0 ? 0 - static_cast<uint64_t>(cycles) : 0;
  const uint64_t target = cycles < 0 ? (start > back ? start - back : 0) : start + static_cast<uint64_t>(cycles);
  // Two times one cycle apart, at the level kept, put the view's start on the first.
  const bool moved = ShowTimes(TimePoint{0, target}, TimePoint{0, target + 1}, false, false);
  Repaint();
  return moved;
}

std::vector<std::string> DbuGraphWindow::DescribeStripes() {
  std::vector<std::string> lines;
  for (const auto& stripe : Stripes()) {
    std::string id;
    std::wstring title;
    std::vector<std::string> rows;
    stripe->GetId(id);
    stripe->GetTitle(title);
    stripe->GetRowNames(rows);
    std::string line = id + "\t" + IfU2M(title);
    for (const std::string& row : rows)
      line += "\t" + row;
    lines.push_back(line);
  }
  return lines;
}

std::string DbuGraphWindow::TipAt(int32_t x, int32_t y) {
  GraphLayout layout;
  const int32_t index = StripeIndexAt(x, y, true, &layout);
  if (index < 0)
    return {};
  // A stripe finds its rows from its own top.
  const RECT& band = layout.stripeRects[static_cast<size_t>(index)];
  const int32_t localX = x - band.left;
  const int32_t localY = y - band.top;
  Stripe* stripe = Stripes()[static_cast<size_t>(index)].get();
  // A stripe answers for a new item at the second look, as when the pointer rests on it.
  RECT area = band;
  if (!stripe->HitTest(localX, localY, area) && !stripe->HitTest(localX, localY, area))
    return {};
  std::string text;
  stripe->GetTooltip(localX, localY, text);
  return text;
}

std::vector<TimelineMenuItem> DbuGraphWindow::MenuAt(int32_t x, int32_t y) {
  MenuTarget target;
  std::vector<TimelineMenuItem> items;
  for (const MenuEntry& entry : BuildContextMenu({x, y}, target))
    items.push_back({IfU2M(entry.text), entry.id, entry.enabled, entry.checked});
  return items;
}

std::string DbuGraphWindow::MeasureAt(int32_t x, int32_t y) {
  GraphLayout layout;
  const int32_t index = StripeIndexAt(x, y, true, &layout);
  const int32_t localX = index < 0 ? x : x - layout.stripeRects[static_cast<size_t>(index)].left;
  std::string text;
  GetMeasurementText(PixelToTime(localX), text);
  return text;
}
