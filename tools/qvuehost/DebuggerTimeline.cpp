// "timeline": the Timeline window as the desktop opens it, painted into a recording device
// context of a size, zoomed and scrolled, its stripes listed and a stripe's tooltip read.
// The view is timed by a clock that moves a second per reading, so that every refresh the
// GUI's idle moments ask for runs and two runs of a script paint alike.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfTimelineView.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <memory>
#include <sstream>

namespace qvuehost {

namespace {

const char kTimelineWindow[] = "TIMELINE";
const char kTimelineUsage[] =
    "timeline: [WIDTHxHEIGHT] | zoom in|out|LEVEL | scroll CYCLES | stripes | tip X Y | click X Y [ctrl|shift] | "
    "drag X1 Y X2 | wheel DELTA [ctrl|shift] | key KEY [ctrl|shift]";
// The keys a script names, as the view's keyboard handling knows them.
const std::pair<const char*, UINT> kKeys[] = {
    {"left", VK_LEFT}, {"right", VK_RIGHT}, {"up", VK_UP},        {"down", VK_DOWN},          {"home", VK_HOME},
    {"end", VK_END},   {"enter", VK_RETURN}, {"plus", VK_OEM_PLUS}, {"minus", VK_OEM_MINUS}, {"pageup", VK_PRIOR},
    {"pagedown", VK_NEXT}};
constexpr int32_t kClockStep = 1000;
constexpr SIZE kDefaultSize{800, 400};
// Sizes above this are refused: the bitmaps of a paint are width x height.
constexpr int32_t kLargestSide = 16384;

template <typename Number> bool ParseNumber(const std::string& text, Number& value) {
  return !text.empty() &&
         std::from_chars(text.data(), text.data() + text.size(), value) == std::from_chars_result{text.data() + text.size(), std::errc()};
}

LPARAM At(int32_t x, int32_t y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// "ctrl" or "shift" as the mouse message's keys; none for another word.
std::optional<UINT> ModifierKeys(const std::vector<std::string>& args, size_t at) {
  if (args.size() <= at)
    return 0u;
  if (args.size() == at + 1 && (args[at] == "ctrl" || args[at] == "shift"))
    return args[at] == "ctrl" ? MK_CONTROL : MK_SHIFT;
  return std::nullopt;
}

// The user's input through the view's message map; false when the words are no input.
bool SendInput(CView& view, const std::vector<std::string>& args) {
  int32_t x = 0;
  int32_t y = 0;
  if (args[0] == "click" && args.size() >= 3 && ParseNumber(args[1], x) && ParseNumber(args[2], y)) {
    const std::optional<UINT> keys = ModifierKeys(args, 3);
    if (!keys)
      return false;
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | *keys, At(x, y));
    view.SendMessage(WM_LBUTTONUP, *keys, At(x, y));
    return true;
  }
  int32_t to = 0;
  if (args[0] == "drag" && args.size() == 4 && ParseNumber(args[1], x) && ParseNumber(args[2], y) &&
      ParseNumber(args[3], to)) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
    // The pointer passes every column on its way, as a hand moves it.
    for (int32_t column = x; column != to;) {
      column += to > column ? 1 : -1;
      view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(column, y));
    }
    view.SendMessage(WM_LBUTTONUP, 0, At(to, y));
    return true;
  }
  short delta = 0;
  if (args[0] == "wheel" && args.size() >= 2 && ParseNumber(args[1], delta)) {
    const std::optional<UINT> keys = ModifierKeys(args, 2);
    if (!keys)
      return false;
    view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(static_cast<WORD>(*keys), static_cast<WORD>(delta)), At(0, 0));
    return true;
  }
  if (args[0] == "key" && args.size() >= 2) {
    const auto key = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const auto& k) { return args[1] == k.first; });
    const std::optional<UINT> keys = ModifierKeys(args, 2);
    if (key == std::end(kKeys) || !keys)
      return false;
    const int modifier = *keys == MK_CONTROL ? VK_CONTROL : VK_SHIFT;
    platform::mfc::Focus(&view);
    platform::win32::SetKeyDown(modifier, *keys != 0);
    platform::mfc::PressKey(key->second);
    platform::win32::SetKeyDown(modifier, false);
    return true;
  }
  return false;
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
  const bool input = !args.empty() && (args[0] == "click" || args[0] == "drag" || args[0] == "wheel" || args[0] == "key");
  if (!paint && !zoom && !scroll && !stripes && !tip && !input) {
    Refuse(kTimelineUsage);
    return;
  }
  IfTimelineView* timeline = OpenTimeline();
  if (!timeline)
    return;
  auto* view = dynamic_cast<CView*>(timeline);
  if (input) {
    if (!SendInput(*view, args))
      Refuse(kTimelineUsage);
  } else if (paint) {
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
