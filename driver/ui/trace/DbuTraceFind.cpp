// The find dialog, its property-tree form and the search it starts.
#include "driver/ui/trace/DbuTraceFind.h"

#include "driver/ui/trace/DbuTraceRowStore.h"
#include "platform/orvikcore/IfHelpLauncher.h"
#include "platform/orvikcore/IfPropertyTree.h"
#include "platform/orvikcore/IfRunMode.h"

#include <boost/regex.hpp>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <memory>

namespace {

// Edits one search record and runs the search it describes. The helper shows the dialog in the
// IDE, or under Eclipse sends the record to the front end as a property tree and reads the answer
// back into the same record. The local dialog writes the record in OnOK alone, so a cancel leaves
// it as it was. The search then compiles the text once and tests line after line through
// callbacks, so it needs no knowledge of the window that owns the lines.
const char kFindHelpTopic[] = "PXW_DBU_DLG_FIND_IN_TRACE";
// The value of a node that stands for a list; its items are child nodes keyed by their index.
const char kListValue[] = "LIST";

// Lower case without prefix or leading zeros, which ReadBound reads back. The 16 digits of the
// largest value fit the buffer.
std::string HexText(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRIx64, value);
  return text;
}

// Every character that means something to a regular expression stands for itself.
std::string LiteralPattern(const std::string& text) {
  static const std::string kSpecial = "\\^$.|?*+()[]{}";
  std::string pattern;
  for (char c : text) {
    // The text a[1]* becomes a\[1\]\*. The backslash is itself in the set, so a typed one is
    // matched literally.
    if (kSpecial.find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// Compares the direct children in order, so the first of several equal keys wins; null when there
// is none.
IfPropertyTree* ChildOf(const IfPropertyTree& tree, const std::string& key) {
  for (IfPropertyTree* child : tree.GetChildren()) {
    std::string childKey, value;
    child->GetKeyVal(childKey, value);
    if (childKey == key)
      return child;
  }
  return nullptr;
}

// Overwrites a child that has the key already, so that writing twice does not leave two nodes of
// one key.
void PutValue(IfPropertyTree& tree, const std::string& key, const std::string& value) {
  if (IfPropertyTree* child = ChildOf(tree, key))
    child->SetKeyVal(key, value);
  else
    tree.AddChild(new IfPropertyTree(key, value));
}

// A missing key leaves `value` untouched; FromTree relies on this to keep the record's old values.
bool GetValue(const IfPropertyTree& tree, const std::string& key, std::string& value) {
  const IfPropertyTree* child = ChildOf(tree, key);
  if (!child)
    return false;
  std::string childKey;
  child->GetKeyVal(childKey, value);
  return true;
}

// The items "a" and "b" become the children 0 = a and 1 = b. An existing list is emptied first, so
// a shorter list leaves no old items behind.
void PutList(IfPropertyTree& tree, const std::string& key, const std::vector<std::string>& items) {
  IfPropertyTree* list = ChildOf(tree, key);
  if (list)
    list->ClearEx();
  else
    tree.AddChild(list = new IfPropertyTree);
  list->SetKeyVal(key, kListValue);
  for (size_t i = 0; i < items.size(); ++i)
    list->AddChild(new IfPropertyTree(std::to_string(i), items[i]));
}

// Appends in the order of the children and ignores their index keys; the caller empties `items` if
// it wants a replacement.
void GetList(const IfPropertyTree& tree, const std::string& key, std::vector<std::string>& items) {
  if (const IfPropertyTree* list = ChildOf(tree, key))
    for (const IfPropertyTree* child : list->GetChildren()) {
      std::string index, value;
      child->GetKeyVal(index, value);
      items.push_back(value);
    }
}

void GetFlag(const IfPropertyTree& tree, const std::string& key, bool& flag) {
  std::string value;
  // A missing key keeps the flag, while a present value other than "1" or "true" clears it.
  if (GetValue(tree, key, value))
    flag = value == "1" || value == "true";
}

template <class Number>
void GetNumber(const IfPropertyTree& tree, const std::string& key, Number& number) {
  std::string value;
  if (GetValue(tree, key, value)) {
    char* end = nullptr;
    const long long read = std::strtoll(value.c_str(), &end, 10);
    // The whole text must be a decimal number: "12" is stored, while "12x" and an empty text keep
    // the old value.
    if (end != value.c_str() && *end == '\0')
      number = static_cast<Number>(read);
  }
}

}  // namespace

// The dialog holds a reference to the record, which must therefore outlive it.
DbuTraceGenericFindDlg::DbuTraceGenericFindDlg(DbuTraceFindDialogData& data) : CDialog("5128"), data_(data) {}

bool DbuTraceGenericFindDlg::ReadBound(const std::string& text, uint64_t& value) {
  std::string lower = text;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  uint64_t read = 0;
  if (std::sscanf(lower.c_str(), "%" SCNx64, &read) != 1)
    return false;
  // 1A0000010 becomes A0000010. `value` is written only on success.
  value = read & 0xFFFFFFFFu;
  return true;
}

BOOL DbuTraceGenericFindDlg::OnInitDialog() {
  const auto named = std::find(data_.columns.begin(), data_.columns.end(), data_.columnName);
  // A remembered column that this list does not have falls back to the first column, or to an
  // empty text when there are no columns.
  SetDlgItemText(kColumn, named != data_.columns.end() ? *named : data_.columns.empty() ? "" : data_.columns.front());
  SetDlgItemText(kFindWhat, data_.findWhat);
  CheckDlgButton(kMatchCase, data_.matchCase);
  CheckDlgButton(kTextSearch, data_.textSearch);
  CheckDlgButton(kMatchWord, data_.matchWord);
  CheckDlgButton(kOneColumn, data_.searchColumn >= 0);
  CheckDlgButton(kUseRange, data_.useRange);
  SetDlgItemText(kRangeStart, HexText(data_.rangeStart));
  SetDlgItemText(kRangeEnd, HexText(data_.rangeEnd));
  // Runs after the fields are filled, because it decides from the controls and not from the
  // record.
  UpdateControls();
  if (data_.textSearch)
    GotoDlgCtrl(kFindWhat);
  else if (data_.useRange)
    GotoDlgCtrl(kRangeStart);
  return TRUE;
}

void DbuTraceGenericFindDlg::UpdateControls() {
  const bool text = IsDlgButtonChecked(kTextSearch) != 0;
  const bool range = IsDlgButtonChecked(kUseRange) != 0;
  for (int id : {kFindWhat, kMatchCase, kMatchWord, kOneColumn})
    EnableControl(id, text);
  // The column choice needs both boxes: a text search, and one limited to a single column.
  EnableControl(kColumn, text && IsDlgButtonChecked(kOneColumn) != 0);
  EnableControl(kRangeStart, range);
  EnableControl(kRangeEnd, range);
  uint64_t start = 0;
  uint64_t end = 0;
  // Equal bounds count as ordered, so a range may be a single address.
  const bool ordered = ReadBound(GetDlgItemText(kRangeStart), start) && ReadBound(GetDlgItemText(kRangeEnd), end) &&
                       start <= end;
  // OK needs at least one usable criterion, a text to find or a readable, ordered range; with both
  // boxes off it stays disabled.
  EnableControl(IDOK, (text && !GetDlgItemText(kFindWhat).empty()) || (range && ordered));
}

bool DbuTraceGenericFindDlg::OnCommand(int id) {
  // These check boxes decide what is enabled or are simply accepted; other ids are reported as not
  // handled.
  if (id != kTextSearch && id != kUseRange && id != kMatchCase && id != kMatchWord && id != kOneColumn)
    return false;
  UpdateControls();
  return true;
}

// A bound that does not read keeps the dialog open.
void DbuTraceGenericFindDlg::OnOK() {
  uint64_t start = 0;
  uint64_t end = 0;
  // Both bounds must read even when the range is switched off. The check comes before the first
  // write, so a refused OK leaves the record whole.
  if (!ReadBound(GetDlgItemText(kRangeStart), start) || !ReadBound(GetDlgItemText(kRangeEnd), end))
    return;
  const std::string column = GetDlgItemText(kColumn);
  const auto found = std::find(data_.columns.begin(), data_.columns.end(), column);
  const int32_t index = found != data_.columns.end() ? static_cast<int32_t>(found - data_.columns.begin()) : -1;
  data_.columnName = index >= 0 ? column : "";
  // With the columns Time and Address and Address chosen, `index` is 1. The search column becomes
  // 1 if the one-column box is checked and -1 otherwise, while the column name is remembered
  // either way.
  data_.searchColumn = IsDlgButtonChecked(kOneColumn) ? index : -1;
  data_.findWhat = GetDlgItemText(kFindWhat);
  data_.matchCase = IsDlgButtonChecked(kMatchCase) != 0;
  data_.textSearch = IsDlgButtonChecked(kTextSearch) != 0;
  data_.matchWord = IsDlgButtonChecked(kMatchWord) != 0;
  data_.useRange = IsDlgButtonChecked(kUseRange) != 0;
  data_.rangeStart = start;
  data_.rangeEnd = end;
  // Erased before it is inserted, so a repeated text moves to the front instead of appearing
  // twice: searching b with the history a, b gives b, a.
  std::erase(data_.searchHistory, data_.findWhat);
  data_.searchHistory.insert(data_.searchHistory.begin(), data_.findWhat);
  EndDialog(IDOK);
}

bool DbuTraceGenericFindDlg::OnHelpInfo() {
  IfHelpLauncher::Instance().ContextHelpLookup(kFindHelpTopic);
  return true;
}

int TraceFindDialogHelper::Invoke(void* data) {
  // The untyped pointer has to be a DbuTraceFindDialogData; nothing here can check it.
  auto& record = *static_cast<DbuTraceFindDialogData*>(data);
  if (IfUsingModeIsOW())
    return RunLocal(record);
  if (IfUsingModeIsEclipse())
    return RunRemote(record);
  return 0;
}

int TraceFindDialogHelper::RunLocal(DbuTraceFindDialogData& data) {
  DbuTraceGenericFindDlg dialog(data);
  // Turns the dialog's button ids into the codes callers expect, where anything but 0 counts as
  // not confirmed.
  switch (const int result = dialog.DoModal()) {
  case IDOK: return 0;
  case IDCANCEL: return 1;
  case IDYES: return 2;
  case IDNO: return 3;
  default: return result;
  }
}

// Reading a tree appends its lists; the tree the front end hands back holds the record's
// lists whole, so a list it carries replaces the record's instead of doubling it.
int TraceFindDialogHelper::RunRemote(DbuTraceFindDialogData& data) {
  IfPropertyTree tree;
  ToTree(data, tree);
  const int result = InvokeFrontendDialog("TRACE_FIND_DIALOG", &tree);
  for (auto [key, list] : {std::pair{"columns", &data.columns}, std::pair{"searchHistory", &data.searchHistory}})
    if (ChildOf(tree, key))
      list->clear();
  // The tree is read back whatever the result, so the record can change after a cancel too.
  // DbuTraceWindowBase::Find passes a copy and drops it unless the result is 0.
  FromTree(tree, data);
  return result;
}

// The keys must match those in FromTree. The bounds travel in decimal, unlike the dialog's
// hexadecimal fields: 0x10 is sent as 16.
void TraceFindDialogHelper::ToTree(const DbuTraceFindDialogData& data, IfPropertyTree& tree) {
  PutValue(tree, "findWhat", data.findWhat);
  PutValue(tree, "useRange", data.useRange ? "1" : "0");
  PutValue(tree, "rangeStart", std::to_string(data.rangeStart));
  PutValue(tree, "rangeEnd", std::to_string(data.rangeEnd));
  PutValue(tree, "textSearch", data.textSearch ? "1" : "0");
  PutValue(tree, "searchColumn", std::to_string(data.searchColumn));
  PutValue(tree, "columnName", data.columnName);
  PutValue(tree, "matchCase", data.matchCase ? "1" : "0");
  PutValue(tree, "matchWord", data.matchWord ? "1" : "0");
  PutList(tree, "columns", data.columns);
  PutList(tree, "searchHistory", data.searchHistory);
}

void TraceFindDialogHelper::FromTree(const IfPropertyTree& tree, DbuTraceFindDialogData& data) {
  GetValue(tree, "findWhat", data.findWhat);
  GetFlag(tree, "useRange", data.useRange);
  GetNumber(tree, "rangeStart", data.rangeStart);
  GetNumber(tree, "rangeEnd", data.rangeEnd);
  GetFlag(tree, "textSearch", data.textSearch);
  GetNumber(tree, "searchColumn", data.searchColumn);
  GetValue(tree, "columnName", data.columnName);
  GetFlag(tree, "matchCase", data.matchCase);
  GetFlag(tree, "matchWord", data.matchWord);
  GetList(tree, "columns", data.columns);
  GetList(tree, "searchHistory", data.searchHistory);
}

std::vector<int64_t> SearchTraceLines(const DbuTraceFindDialogData& search, uint64_t count,
                                      const std::function<void(uint64_t, std::vector<std::string>&, TraceLineInfo&)>& line,
                                      const std::function<bool(uint64_t)>& cancelled) {
  std::vector<int64_t> hits;
  std::unique_ptr<boost::regex> pattern;
  if (search.textSearch) {
    std::string text = LiteralPattern(search.findWhat);
    // Added after the escaping, which would otherwise turn these word boundaries into literal
    // text. With them "run" matches "run()" but not "running".
    if (search.matchWord)
      text = "\\<" + text + "\\>";
    try {
      pattern = std::make_unique<boost::regex>(text, search.matchCase ? boost::regex::perl : boost::regex::perl | boost::regex::icase);
    } catch (const std::exception&) {
      return hits;
    }
  }
  std::vector<std::string> cells;
  for (uint64_t n = 0; n < count; ++n) {
    // Asked before the line is rendered; a cancelled search still returns the hits found so far.
    if (cancelled(n))
      break;
    // The vector is reused, so the previous line's texts must go or they could match again.
    cells.clear();
    TraceLineInfo info;
    line(n, cells, info);
    if (search.useRange) {
      const uint64_t address = info.location.GetAddress();
      // With a range, a line without a code location does not match, whatever its text says.
      if (!info.hasLocation || address < search.rangeStart || address > search.rangeEnd)
        continue;
    }
    // Without a text search, a line that got past the range test is a hit.
    bool hit = !pattern;
    if (pattern && search.searchColumn < 0)
      hit = std::any_of(cells.begin(), cells.end(), [&](const std::string& cell) { return boost::regex_search(cell, *pattern); });
    else if (pattern)
      hit = static_cast<size_t>(search.searchColumn) < cells.size() &&
            boost::regex_search(cells[static_cast<size_t>(search.searchColumn)], *pattern);
    // The row is kept and not the line number `n`, because switching mixed mode renumbers the
    // lines while a row can still be looked up.
    if (hit)
      hits.push_back(info.row);
  }
  return hits;
}
