// "timeline": the Timeline window as the desktop opens it, painted into a recording device
// context of a size, zoomed and scrolled, its stripes listed, a stripe's tooltip, the
// context menu and the measurement at a point read, and the user's input sent to it.
// The view is timed by a clock that moves a second per reading, so that every refresh the
// GUI's idle moments ask for runs and two runs of a script paint alike.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfTimelineView.h"
#include "platform/win32/Win32Menu.h"
#include "tools/qvuehost/MenuPath.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <memory>
#include <sstream>

namespace qvuehost {

namespace {

const char kTimelineWindow[] = "TIMELINE";
const char kTimelineUsage[] =
    "timeline: [WIDTHxHEIGHT] | zoom in|out|LEVEL | scroll CYCLES | stripes | tip X Y | click X Y [ctrl|shift] | "
    "drag X1 Y X2 | wheel DELTA [ctrl|shift] | key KEY [ctrl|shift] | menu X Y [ITEM > ...] | measure X Y";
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

// An item is named by its text, or by the part before the tab that leads its key's name.
bool Names(const std::string& text, const std::string& name) {
  return text == name || text.substr(0, text.find('\t')) == name;
}

// The whole texts of the submenus down to the item, as the menu shows them; empty when a step
// is missing from its own (sub)menu or the item is greyed.
std::vector<std::string> MenuTexts(const std::vector<TimelineMenuItem>& items, const std::vector<std::string>& path) {
  std::vector<std::string> texts;
  size_t from = 0;
  for (size_t step = 0; step < path.size(); ++step) {
    const bool last = step + 1 == path.size();
    int depth = 0;
    size_t found = items.size();
    for (size_t i = from; i < items.size() && found == items.size(); ++i) {
      const std::string& text = items[i].text;
      const bool submenu = !text.empty() && text.front() == '>';
      if (depth == 0 && items[i].enabled && (last ? !submenu && Names(text, path[step]) : submenu && text.substr(1) == path[step]))
        found = i;
      else if (submenu)
        ++depth;
      else if (text == "<" && --depth < 0)
        break;
    }
    if (found == items.size())
      return {};
    texts.push_back(last ? items[found].text : items[found].text.substr(1));
    from = found + 1;
  }
  return texts;
}

// One line per item, submenus indented under their titles.
void PrintMenu(const std::vector<TimelineMenuItem>& items, const std::function<void(const std::string&)>& out) {
  std::string indent;
  for (const TimelineMenuItem& item : items) {
    if (item.text == "<") {
      indent.resize(indent.size() >= 2 ? indent.size() - 2 : 0);
      continue;
    }
    if (item.text.empty()) {
      out(indent + "----");
      continue;
    }
    out(indent + (item.checked ? "[x] " : "") + item.text + (item.enabled ? "" : " (disabled)"));
    if (item.text.front() == '>')
      indent += "  ";
  }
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
  const bool menu = args.size() >= 3 && args[0] == "menu" && ParseNumber(args[1], x) && ParseNumber(args[2], y);
  const bool measure = args.size() == 3 && args[0] == "measure" && ParseNumber(args[1], x) && ParseNumber(args[2], y);
  if (!paint && !zoom && !scroll && !stripes && !tip && !input && !menu && !measure) {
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
  } else if (menu) {
    ContextMenu(*view, x, y, args);
  } else if (measure) {
    Out("measure " + std::to_string(x) + " " + std::to_string(y) + ":");
    PrintLines(timeline->MeasureAt(x, y));
  } else if (stripes) {
    for (const std::string& line : timeline->DescribeStripes())
      Out("stripe\t" + line);
  } else {
    const std::string text = timeline->TipAt(x, y);
    Out("tip " + std::to_string(x) + " " + std::to_string(y) + (text.empty() ? ": none" : ":"));
    PrintLines(text);
  }
}

// The lines of a tooltip, which end as the resources write them, in "\r\n".
void Debugger::PrintLines(const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    Out(line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1));
}

// Without an item the menu is printed; with one it is chosen from the menu a right click shows.
void Debugger::ContextMenu(CView& view, int32_t x, int32_t y, const std::vector<std::string>& args) {
  const std::vector<TimelineMenuItem> items = dynamic_cast<IfTimelineView&>(view).MenuAt(x, y);
  const std::string where = "timeline menu " + std::to_string(x) + " " + std::to_string(y);
  if (args.size() == 3) {
    Out(where + ":");
    PrintMenu(items, [this](const std::string& line) { Out(line); });
    return;
  }
  std::string named;
  for (size_t i = 3; i < args.size(); ++i)
    named += (i > 3 ? " " : "") + args[i];
  std::vector<std::string> texts = MenuTexts(items, ItemPath(named));
  if (texts.empty()) {
    Refuse(where + ": no item " + named);
    return;
  }
  POINT screen{x, y};
  view.ClientToScreen(&screen);
  platform::win32::ScriptPopupPath(std::move(texts));
  view.SendMessage(WM_CONTEXTMENU, 0, At(screen.x, screen.y));
  platform::win32::ClearPopupChoices();
  SettleGui();
  Out(where + ": chose " + named);
}

}  // namespace qvuehost
