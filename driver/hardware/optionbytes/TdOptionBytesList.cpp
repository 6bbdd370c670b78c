// The option lines, and the list that edits the current values.
#include "driver/hardware/optionbytes/TdOptionBytes.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/win32/Win32Menu.h"

#include <iterator>

namespace TdOptionBytes {

namespace {

constexpr unsigned kEditIntegerText = 5003;
constexpr unsigned kNotANumberText = 5006;
constexpr char kIntegerMark[] = "[INTEGER]";
constexpr unsigned kMaxOptionByte = 0xFF;

int DigitOf(char c, int base) {
  int digit = base;
  if (c >= '0' && c <= '9')
    digit = c - '0';
  else if (base == 16 && c >= 'a' && c <= 'f')
    digit = c - 'a' + 10;
  else if (base == 16 && c >= 'A' && c <= 'F')
    digit = c - 'A' + 10;
  return digit < base ? digit : -1;
}

}  // namespace

void AddOptionLines(const std::vector<std::string>& lines, Values& into) {
  for (const std::string& line : lines) {
    const size_t colon = line.find(':');
    const std::string name = line.substr(0, colon);
    const std::string list = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    size_t start = 0;
    for (size_t comma = list.find(','); comma != std::string::npos; comma = list.find(',', start)) {
      into.emplace(name, list.substr(start, comma - start));
      start = comma + 1;
    }
    if (start == 0 || start < list.size())
      into.emplace(name, list.substr(start));
  }
}

bool IsOptionByteNumber(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const int base = hex ? 16 : 10;
  const size_t first = hex ? 2 : 0;
  if (text.size() <= first)
    return false;
  unsigned value = 0;
  for (size_t i = first; i < text.size(); ++i) {
    const int digit = DigitOf(text[i], base);
    if (digit < 0)
      return false;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > kMaxOptionByte)
      return false;
  }
  return true;
}

ListCtrl::~ListCtrl() {
  if (menu_)
    DestroyMenu(menu_);
}

// The rows follow the entries: a choice that replaces two values of one option by one
// leaves one row, and no row shows another option's value.
void ListCtrl::ShowValues() {
  DeleteAllItems();
  for (const auto& [name, value] : current_)
    SetItemText(InsertItem(GetItemCount(), name), 1, value);
  SetColumnWidth(0, LVSCW_AUTOSIZE);
  SetColumnWidth(1, LVSCW_AUTOSIZE);
}

bool ListCtrl::IsIntegerOption(const std::string& name) const {
  const auto found = possible_.find(name);
  return found != possible_.end() && found->second.find(kIntegerMark) != std::string::npos;
}

void ListCtrl::Replace(const std::string& name, const std::string& value) {
  current_.erase(name);
  current_.emplace(name, value);
}

void ListCtrl::StartEditing(int row, int column) {
  editColumn_ = column;
  editRow_ = row;
  EditLabel(row);
}

void ListCtrl::OnContextMenu(POINT point) {
  int column = -1;
  const int row = SubItemHitTest(point, &column);
  if (row < 0)
    return;
  const std::string name = GetItemText(row, 0);
  const auto [first, last] = possible_.equal_range(name);
  const bool integer = IsIntegerOption(name);
  menu_ = CreatePopupMenu();
  if (integer) {
    AppendMenuA(menu_, MF_STRING, 1, LoadResourceString(kEditIntegerText).c_str());
  } else {
    uintptr_t command = 0;
    for (auto entry = first; entry != last; ++entry)
      AppendMenuA(menu_, MF_STRING, ++command, entry->second.c_str());
  }
  const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, point.x, point.y, 0,
                                     nullptr, nullptr);
  DestroyMenu(menu_);
  menu_ = nullptr;
  if (chosen <= 0)
    return;
  if (integer) {
    StartEditing(row, 1);
  } else if (chosen <= std::distance(first, last)) {
    Replace(name, std::next(first, chosen - 1)->second);
    ShowValues();
  }
}

void ListCtrl::OnLButtonDown(UINT flags, POINT point) {
  int column = -1;
  const int row = SubItemHitTest(point, &column);
  // A click on the cell being edited lands in its editor.
  if (IsEditingLabel() && row == editRow_ && column == editColumn_)
    return;
  CListCtrl::OnLButtonDown(flags, point);
  if (row >= 0 && column > 0 && IsIntegerOption(GetItemText(row, 0)))
    StartEditing(row, column);
}

bool ListCtrl::OnBeginLabelEdit(int row) {
  if (editColumn_ == 0)
    return false;
  SetEditText(GetItemText(row, editColumn_));
  return true;
}

bool ListCtrl::OnEndLabelEdit(int row, const std::string* text) {
  if (editColumn_ == 0)
    return false;
  editColumn_ = 0;
  if (!text)
    return false;
  if (!IsOptionByteNumber(*text)) {
    MessageBeep(MB_ICONEXCLAMATION);
    IfMessageBox(MessageFormat(kNotANumberText).FeedString(*text).Str().c_str(), MB_OK | MB_ICONEXCLAMATION, nullptr);
    return false;
  }
  Replace(GetItemText(row, 0), *text);
  ShowValues();
  return false;
}

}  // namespace TdOptionBytes
