// "timeline": the Timeline window as the desktop opens it, painted into a recording device
// context of a size, zoomed and scrolled, its stripes listed and a stripe's tooltip read.
// The view is timed by a clock that moves a second per reading, so that every refresh the
// GUI's idle moments ask for runs and two runs of a script paint alike.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/mfc/CDC.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfTimelineView.h"

#include <charconv>
#include <memory>
#include <sstream>

namespace qvuehost {

namespace {

const char kTimelineWindow[] = "TIMELINE";
const char kTimelineUsage[] =
    "timeline: [WIDTHxHEIGHT] | zoom in|out|LEVEL | scroll CYCLES | stripes | tip X Y";
constexpr int32_t kClockStep = 1000;
constexpr SIZE kDefaultSize{800, 400};
// Sizes above this are refused: the bitmaps of a paint are width x height.
constexpr int32_t kLargestSide = 16384;

template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
  return !text.empty() &&
         std::from_chars(text.data(), text.data() + text.size(), value) == std::from_chars_result{text.data() + text.size(), std::errc()};
}

bool ParseSize(const std::string& text, SIZE& size) {
  const size_t x = text.find('x');
  int32_t width = 0;
  int32_t height = 0;
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height) ||
      width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
    return false;
  size = {width, height};
  return true;
}

}  // namespace

IfTimelineView* Debugger::OpenTimeline() {
  const bool shown = IfDesktop::Instance().GetVisibleWindow(kTimelineWindow) != nullptr;
  CView* view = IfDesktop::Instance().CreateWnd(kTimelineWindow, true);
  auto* timeline = dynamic_cast<IfTimelineView*>(view);
  if (!timeline) {
    Refuse("no timeline window");
    return nullptr;
  }
  if (!shown) {
    timeline->UseClock([now = std::make_shared<int32_t>(0)] { return *now += kClockStep; });
    view->MoveWindow({0, 0, kDefaultSize.cx, kDefaultSize.cy});
    SettleGui();
  }
  return timeline;
}

void Debugger::Timeline(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  SIZE size = kDefaultSize;
  const bool paint = args.empty() || (args.size() == 1 && ParseSize(args[0], size));
  int32_t level = 0;
  int64_t cycles = 0;
  int32_t x = 0;
  int32_t y = 0;
  const bool zoom = args.size() == 2 && args[0] == "zoom" &&
                    (args[1] == "in" || args[1] == "out" || ParseNumber(args[1], level));
  const bool scroll = args.size() == 2 && args[0] == "scroll" && ParseNumber(args[1], cycles);
  const bool stripes = args.size() == 1 && args[0] == "stripes";
  const bool tip = args.size() == 3 && args[0] == "tip" && ParseNumber(args[1], x) && ParseNumber(args[2], y);
  if (!paint && !zoom && !scroll && !stripes && !tip) {
    Refuse(kTimelineUsage);
    return;
  }
  IfTimelineView* timeline = OpenTimeline();
  if (!timeline)
    return;
  auto* view = dynamic_cast<CView*>(timeline);
  if (paint) {
    view->MoveWindow({0, 0, size.cx, size.cy});
    SettleGui();
    CDC dc;
    view->OnDraw(&dc);
    Out("timeline " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + ": " +
        std::to_string(dc.Ops().size()) + " operations");
    for (const std::string& op : dc.Ops())
      Out(op);
  } else if (zoom) {
    if (args[1] == "in" || args[1] == "out")
      timeline->ZoomBy(args[1] == "in" ? 1 : -1);
    else
      timeline->ZoomTo(level);
    Out("timeline zoom: level " + std::to_string(timeline->ZoomLevel()));
  } else if (scroll) {
    Out(std::string("timeline scroll: ") + (timeline->ScrollBy(cycles) ? "moved" : "unmoved"));
  } else if (stripes) {
    for (const std::string& line : timeline->DescribeStripes())
      Out("stripe\t" + line);
  } else {
    const std::string text = timeline->TipAt(x, y);
    Out("tip " + std::to_string(x) + " " + std::to_string(y) + (text.empty() ? ": none" : ":"));
    // The tooltip's lines end as the resources write them, in "\r\n".
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      Out(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
  }
}

}  // namespace qvuehost
