// "listview NAME [ACTION]": a dockable list view of the driver as the desktop shows it, one
// line per row with its check box, its image and whether it is selected or focused, after
// what the user does in it: clicks on a row (with the control key), on a check box, a
// double click, a key, or the keyboard's context menu with the item chosen.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/kernel/Kernel.h"
#include "platform/mfc/CListView.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/win32/Win32Menu.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qvuehost {

namespace {

const char kListViewUsage[] =
    "listview: NAME [click ROW | add ROW | check ROW | double ROW | key CODE | menu CHOICE [> ITEM]]";
constexpr int32_t kBreakpointsChanged = 9;

bool ParseNumber(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end && value >= 0;
}

// A point on the row's text, or on its check box at the left.
POINT RowPoint(CListCtrl& list, int row, bool checkBox) {
  RECT rect{};
  list.GetItemRect(row, &rect);
  const int x = checkBox ? rect.left + kListCheckBoxWidth / 2 : rect.left + kListCheckBoxWidth * 2;
  return POINT{x, rect.top + 1};
}

long RefreshRequests() {
  const std::vector<int32_t>& requests = platform::kernel::TheKernel().Requests();
  return std::count(requests.begin(), requests.end(), kBreakpointsChanged);
}

}  // namespace

// What the user does; false when the action is not one or names no row of the list.
bool Debugger::ActOnListView(CListView& view, const std::string& action) {
  std::istringstream words(action);
  std::string verb, argument;
  words >> verb >> argument;
  CListCtrl& list = view.GetListCtrl();
  if (verb == "menu") {
    // "New Breakpoint > Data..." opens the submenu and chooses in it.
    const size_t at = action.find("menu") + 4;
    const size_t start = action.find_first_not_of(' ', at);
    const std::string choice = start == std::string::npos ? std::string() : action.substr(start);
    std::vector<std::string> path;
    for (size_t from = 0;;) {
      const size_t step = choice.find(" > ", from);
      path.push_back(choice.substr(from, step - from));
      if (step == std::string::npos)
        break;
      from = step + 3;
    }
    platform::win32::ScriptPopupPath(std::move(path));
    view.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(0xFFFF, 0xFFFF));
    platform::win32::ClearPopupChoices();
    return true;
  }
  int number = 0;
  if (!ParseNumber(argument, number) || words >> argument)
    return false;
  if (verb == "key") {
    view.SendMessage(WM_KEYDOWN, static_cast<WPARAM>(number));
    return true;
  }
  if (number >= list.GetItemCount())
    return false;
  if (verb == "click" || verb == "add" || verb == "check") {
    platform::mfc::ClickAt(view, RowPoint(list, number, verb == "check"), verb == "add" ? MK_CONTROL : 0);
    return true;
  }
  if (verb == "double") {
    const POINT where = RowPoint(list, number, false);
    view.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(static_cast<WORD>(where.x), static_cast<WORD>(where.y)));
    return true;
  }
  return false;
}

void Debugger::ListView(const std::string& rest) {
  std::istringstream words(rest);
  std::string name;
  words >> name;
  auto* view = name.empty() ? nullptr : dynamic_cast<CListView*>(IfDesktop::Instance().CreateWnd(name, true));
  if (!view) {
    Refuse(name.empty() ? std::string(kListViewUsage) : "no list view " + name);
    return;
  }
  const size_t at = rest.find(name) + name.size();
  const std::string action = rest.substr(std::min(rest.find_first_not_of(' ', at), rest.size()));
  if (!action.empty()) {
    const long before = RefreshRequests();
    if (!ActOnListView(*view, action)) {
      Refuse(std::string(kListViewUsage) + "; not '" + action + "'");
      return;
    }
    // The IDE refreshes its breakpoint views when a plug-in says its breakpoints changed.
    if (RefreshRequests() != before)
      SendEvent(kBreakpointsChanged);
    SettleGui();
  }
  CListCtrl& list = view->GetListCtrl();
  Out("listview " + name + ": " + std::to_string(list.GetItemCount()) + " rows");
  for (int row = 0; row < list.GetItemCount(); ++row) {
    const bool checkBoxes = (list.GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0;
    std::string line = std::to_string(row) + "\t" + (checkBoxes ? list.GetCheck(row) ? "[x]\t" : "[ ]\t" : "") +
                       std::to_string(list.GetItemImage(row)) + "\t" + list.GetItemText(row, 0);
    if (list.GetItemState(row, LVIS_SELECTED))
      line += "\tselected";
    if (list.GetItemState(row, LVIS_FOCUSED))
      line += "\tfocused";
    Out(line);
  }
}

}  // namespace qvuehost
