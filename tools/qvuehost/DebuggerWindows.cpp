// The host's view of the driver's list windows, as the IDE's desktop shows them: a
// window's title, headers and lines, its context menu and its commands, and the
// trace commands that read and switch the trace through its windows. The GUI's idle
// chores run after every command until none has more to do at once.
#include "tools/qvuehost/HostDebugger.h"
#include "tools/qvuehost/MenuPath.h"

#include "platform/mfc/CDialog.h"
#include "platform/orvikcore/IfFileDialog.h"
#include "platform/orvikcore/IfFlatListWindowProvider.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfText.h"
#include "platform/orvikcore/IfTextEditor.h"
#include "platform/orvikcore/IfTreeListWindowProvider.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace qvuehost {

namespace {

// Settling never waits longer than this for a chore that keeps asking.
constexpr int kSettleRounds = 20000;
constexpr IfListModel2::Color kBlack = 0;

const char kTraceWindow[] = "Driver-Trace";
const char kFunctionTraceWindow[] = "Function-Trace";
constexpr int kEnableCommand = 200;
constexpr int kEmbedSourceCommand = 202;
constexpr int kTraceFindCommand = 204;
constexpr int kTraceSaveCommand = 205;

const char kExpressionsWindow[] = "TRACEEXPRESSIONS";
constexpr int kRemoveExpressionCommand = 202;
constexpr int kFirstFormatCommand = 203;
// The formats by their numbers, as the trace expr command names them.
const char* const kExpressionFormats[] = {"default", "binary", "octal", "decimal", "hex", "char"};
const char kFindWindow[] = "Find-In-Trace";
// The find dialog's controls: the text, text search, range search, the range's bounds.
constexpr int kFindText = 11592;
constexpr int kFindTextSearch = 11593;
constexpr int kFindUseRange = 11594;
constexpr int kFindRangeStart = 11597;
constexpr int kFindRangeEnd = 11598;

IfListWindowProvider* ProviderOf(IfListWindow2* window) {
  return window && window->GetModel() ? dynamic_cast<IfListWindowProvider*>(window->GetModel()->RealModel()) : nullptr;
}

// A line's text colour, the first of its cells' that is not plain black, as "{RRGGBB}".
// A value with a top byte is the framework's choice, not a colour.
std::string ColourMark(const std::vector<ListCell>& cells) {
  const auto coloured = std::find_if(cells.begin(), cells.end(), [](const ListCell& cell) {
    return cell.style.color2 != kBlack && cell.style.color2 <= 0x00FFFFFF;
  });
  if (coloured == cells.end())
    return "";
  const IfListModel2::Color colour = coloured->style.color2;
  char text[16];
  std::snprintf(text, sizeof text, "\t{%02X%02X%02X}", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  return text;
}

// An image cell shows its images' names in braces.
std::string CellText(const ListCell& cell) {
  if (!cell.text.empty() || cell.style.strings.empty())
    return IfU2M(cell.text);
  std::string names;
  for (const std::string& name : cell.style.strings)
    names += (names.empty() ? "" : " ") + name;
  return "<" + names + ">";
}

IfTreeListWindowProviderBase* TreeOf(IfListModel2& model) {
  return dynamic_cast<IfTreeListWindowProviderBase*>(model.RealModel());
}

IfFlatListWindowProvider* FlatOf(IfListModel2& model) {
  return dynamic_cast<IfFlatListWindowProvider*>(model.RealModel());
}

// The check box of a row (a tree's line); none when it has none.
std::optional<bool> CheckOf(IfListModel2& model, int64_t line) {
  if (IfTreeListWindowProviderBase* tree = TreeOf(model))
    return tree->GetLineCheck(line);
  IfFlatListWindowProvider* flat = FlatOf(model);
  return flat ? flat->GetRowCheck(line) : std::nullopt;
}

// "[x]" or "[ ]" in front of a row with a check box.
std::string CheckMark(IfListModel2& model, int64_t line) {
  const std::optional<bool> checked = CheckOf(model, line);
  if (!checked)
    return "";
  return *checked ? "[x]\t" : "[ ]\t";
}

// A tree's line starts with the tree's drawing, then "+ " (closed) or "- " (open) when it
// has children.
std::string TreeMark(IfListModel2& model, int64_t line) {
  IfTreeListWindowProviderBase* tree = TreeOf(model);
  if (!tree)
    return "";
  const std::optional<bool> expanded = tree->GetLineExpanded(line);
  return IfU2M(tree->GetLinePrefix(line)) + (expanded ? (*expanded ? "- " : "+ ") : "");
}

std::string LineText(IfListModel2& model, int64_t line) {
  std::vector<ListCell> cells;
  std::string text = CheckMark(model, line) + TreeMark(model, line);
  if (model.GetRowCells(line, cells)) {
    for (size_t i = 0; i < cells.size(); ++i)
      text += (i ? "\t" : "") + CellText(cells[i]);
    return text + ColourMark(cells);
  }
  IfFlatListModel& flat = *model.GetFlatListModel();
  for (int i = 0; i < flat.GetColumnCount(); ++i)
    text += (i ? "\t" : "") + IfU2M(flat.GetCellText(static_cast<int>(line), i));
  return text;
}

}  // namespace

void Debugger::SettleGui() {
  if (!IfUsingModeIsGUI())
    return;
  for (int round = 0; round < kSettleRounds; ++round) {
    bool again = false;
    IfRunIdleChores(&again);
    if (!again)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

IfListWindow2* Debugger::OpenWindow(const std::string& name) {
  const bool shown = IfDesktop::Instance().GetVisibleWindow(name) != nullptr;
  auto* window = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().CreateWnd(name, true));
  // A window just shown fills itself when the GUI is next idle, as before it is drawn.
  if (window && !shown)
    SettleGui();
  if (!window || !window->GetModel() ||
      (!window->GetModel()->GetFlatListModel() && !window->GetModel()->GetTreeListModel())) {
    Refuse("no window " + name);
    return nullptr;
  }
  return window;
}

void Debugger::ShowLines(IfListWindow2& window, uint64_t first, uint64_t count) {
  IfListModel2& model = *window.GetModel();
  window.Draw();
  IfTreeListWindowProviderBase* tree = TreeOf(model);
  const auto lines = static_cast<uint64_t>(tree ? tree->GetLineCount() : model.GetFlatListModel()->GetRowCount());
  for (uint64_t line = first; line < lines && line - first < count; ++line)
    Out(LineText(model, static_cast<int64_t>(line)));
}

void Debugger::ShowWindow(const std::string& name) {
  IfListWindow2* window = OpenWindow(name);
  if (!window)
    return;
  IfListModel2& model = *window->GetModel();
  Out("window " + name + ": " + IfU2M(window->GetTitle()));
  std::vector<ListCell> headers;
  model.GetColumns(headers);
  std::string text;
  for (size_t i = 0; i < headers.size(); ++i)
    text += (i ? "\t" : "") + IfU2M(headers[i].text);
  Out(text);
  ShowLines(*window, 0, UINT64_MAX);
}

// As the user sees the rows before the click: the window is drawn first.
void Debugger::CheckRow(const std::string& rest) {
  std::istringstream words(rest);
  std::string name, row, extra;
  uint64_t line = 0;
  if (!(words >> name >> row) || (words >> extra) || !ParseCount(row, line) || line > INT64_MAX) {
    Refuse("check: NAME ROW");
    return;
  }
  IfListWindow2* window = OpenWindow(name);
  if (!window)
    return;
  IfListModel2& model = *window->GetModel();
  window->Draw();
  const auto at = static_cast<int64_t>(line);
  if (!CheckOf(model, at)) {
    Refuse("check: row " + row + " of " + name + " has no check box");
    return;
  }
  if (IfTreeListWindowProviderBase* tree = TreeOf(model))
    tree->ToggleRowCheck(at);
  else
    FlatOf(model)->ToggleCheckMark(at);
}

// As the user sees the headers before the click.
void Debugger::ClickColumn(const std::string& rest) {
  std::istringstream words(rest);
  std::string name, number, extra;
  uint64_t column = 0;
  if (!(words >> name >> number) || (words >> extra) || !ParseCount(number, column)) {
    Refuse("column: NAME N");
    return;
  }
  IfListWindow2* window = OpenWindow(name);
  if (!window)
    return;
  window->Draw();
  std::vector<ListCell> headers;
  window->GetModel()->GetColumns(headers);
  IfListWindowProvider* provider = ProviderOf(window);
  if (!provider || column >= headers.size()) {
    Refuse("column: " + name + " has no column " + number);
    return;
  }
  provider->ColumnClick(static_cast<int32_t>(column));
}

std::optional<IfListModel2::MenuItem> Debugger::MenuItemOf(IfListWindow2& window, int command) {
  std::vector<IfListModel2::MenuItem> items;
  if (IfListWindowProvider* provider = ProviderOf(&window))
    provider->GetContextMenu(items);
  for (const IfListModel2::MenuItem& item : items)
    if (item.id == command)
      return item;
  return std::nullopt;
}

void Debugger::Menu(const std::string& rest) {
  std::istringstream words(rest);
  std::string name;
  std::string command;
  words >> name >> command;
  IfListWindow2* window = name.empty() ? nullptr : OpenWindow(name);
  if (!window)
    return;
  IfListWindowProvider* provider = ProviderOf(window);
  if (!provider) {
    Refuse("menu: window " + name + " has no menu");
    return;
  }
  if (command.empty()) {
    std::vector<IfListModel2::MenuItem> items;
    provider->GetContextMenu(items);
    for (const IfListModel2::MenuItem& item : items)
      Out(std::to_string(item.id) + "\t" + IfU2M(item.text) + (item.enabled ? "" : "\tdisabled") +
          (item.checked ? "\tchecked" : ""));
    return;
  }
  uint64_t id = 0;
  const bool numbered = ParseCount(command, id) && id <= INT32_MAX;
  std::string named = rest.substr(rest.find(name) + name.size());
  named.erase(0, named.find_first_not_of(' '));
  std::optional<IfListModel2::MenuItem> item;
  if (numbered) {
    item = MenuItemOf(*window, static_cast<int>(id));
  } else {
    std::vector<IfListModel2::MenuItem> items;
    provider->GetContextMenu(items);
    item = MenuItemNamed(items, ItemPath(named));
  }
  if (!item || !item->enabled) {
    Refuse("menu: " + name + " has no enabled command " + (numbered ? command : named));
    return;
  }
  provider->HandleContextMenu(item->id);
}

// The trace list's switch of its menu: on or off as asked, whatever it was.
void Debugger::SwitchTrace(int command, const std::string& state) {
  if (state != "on" && state != "off") {
    Refuse("trace: on or off, not '" + state + "'");
    return;
  }
  IfListWindow2* window = OpenWindow(kTraceWindow);
  if (!window)
    return;
  const std::optional<IfListModel2::MenuItem> item = MenuItemOf(*window, command);
  if (!item || !item->enabled) {
    Refuse("trace: the trace cannot be switched");
    return;
  }
  if (item->checked != (state == "on"))
    ProviderOf(window)->HandleContextMenu(command);
}

void Debugger::Trace(const std::string& rest) {
  const std::vector<std::string> args = Words(rest);
  if (!args.empty() && (args[0] == "on" || args[0] == "off") && args.size() == 1) {
    SwitchTrace(kEnableCommand, args[0]);
    return;
  }
  if (args.size() == 2 && args[0] == "mixed") {
    SwitchTrace(kEmbedSourceCommand, args[1]);
    return;
  }
  if (!args.empty() && args[0] == "expr") {
    TraceExpressions(rest.substr(std::min(rest.find("expr") + 5, rest.size())));
    return;
  }
  if (!args.empty() && args[0] == "find") {
    FindInTrace(rest.substr(std::min(rest.find("find") + 5, rest.size())));
    return;
  }
  if (args.size() == 2 && args[0] == "save") {
    IfListWindow2* window = OpenWindow(kTraceWindow);
    if (!window)
      return;
    // The window's own count, as the framework would have read it before the menu opened.
    window->GetModel()->GetFlatListModel()->GetRowCount();
    if (!WithFileAnswer(args[1], [&] { ProviderOf(window)->HandleContextMenu(kTraceSaveCommand); }))
      Refuse("trace save: the trace window asked for no file");
    return;
  }
  const bool calls = !args.empty() && args[0] == "calls";
  const size_t from = calls ? 1 : 0;
  uint64_t first = 0;
  uint64_t count = UINT64_MAX;
  if (args.size() > from + 2 || (args.size() > from && !ParseCount(args[from], first)) ||
      (args.size() > from + 1 && !ParseCount(args[from + 1], count))) {
    Refuse("trace: on|off, mixed on|off, find TEXT|FROM-TO, save FILE, or [calls] [FIRST [COUNT]]");
    return;
  }
  if (IfListWindow2* window = OpenWindow(calls ? kFunctionTraceWindow : kTraceWindow))
    ShowLines(*window, first, count);
}

// A text typed on the edit row, then for a format its context-menu item on the new row; a
// row removed through its menu. The format is the last word when it names one.
void Debugger::TraceExpressions(const std::string& rest) {
  std::vector<std::string> args = Words(rest);
  const std::string verb = args.empty() ? "" : args[0];
  uint64_t row = 0;
  if (!(verb == "list" && args.size() == 1) && !(verb == "add" && args.size() >= 2) &&
      !(verb == "remove" && args.size() == 2 && ParseCount(args[1], row))) {
    Refuse("trace expr: add EXPRESSION [FORMAT], remove N, or list");
    return;
  }
  IfListWindow2* window = OpenWindow(kExpressionsWindow);
  auto* list = window ? dynamic_cast<IfFlatListWindowProvider*>(ProviderOf(window)) : nullptr;
  if (!list)
    return;
  if (verb == "list") {
    ShowLines(*window, 0, UINT64_MAX);
    return;
  }
  const int64_t editRow = list->GetRowCount() - 1;
  if (verb == "remove") {
    if (row >= static_cast<uint64_t>(editRow)) {
      Refuse("trace expr remove: no expression " + args[1]);
      return;
    }
    list->SetSelection(static_cast<int64_t>(row));
    list->HandleContextMenu(kRemoveExpressionCommand);
  } else {
    std::optional<int> format;
    if (args.size() > 2)
      for (int i = 0; i < static_cast<int>(std::size(kExpressionFormats)); ++i)
        if (args.back() == kExpressionFormats[i])
          format = i;
    std::string text = rest.substr(rest.find("add") + 3);
    if (format)
      text = text.substr(0, text.rfind(args.back()));
    list->SetValue(editRow, 0, IfM2U(text));
    if (format) {
      list->SetSelection(editRow);
      list->HandleContextMenu(kFirstFormatCommand + *format);
    }
  }
  SettleGui();
}

// The trace list's Find with its dialog answered as a user would: a text, or a range of
// addresses FROM-TO in hexadecimal; then the rows the find list shows.
void Debugger::FindInTrace(const std::string& what) {
  using namespace platform::mfc;
  const size_t dash = what.find('-');
  const bool range = dash != std::string::npos && dash > 0 && dash + 1 < what.size() &&
                     what.find_first_not_of("0123456789abcdefABCDEF-") == std::string::npos;
  if (what.empty()) {
    Refuse("trace find: a text or FROM-TO");
    return;
  }
  IfListWindow2* window = OpenWindow(kTraceWindow);
  if (!window)
    return;
  window->GetModel()->GetFlatListModel()->GetRowCount();
  const std::optional<IfListModel2::MenuItem> item = MenuItemOf(*window, kTraceFindCommand);
  if (!item || !item->enabled) {
    Out("find: the trace is empty");
    return;
  }
  // Scripted only now: a script nobody plays would answer the next dialog.
  if (range)
    ScriptDialog({UncheckButton(kFindTextSearch), CheckButton(kFindUseRange), TypeText(kFindRangeStart, what.substr(0, dash)),
                  TypeText(kFindRangeEnd, what.substr(dash + 1)), PressButton(IDOK)});
  else
    ScriptDialog({CheckButton(kFindTextSearch), UncheckButton(kFindUseRange), TypeText(kFindText, what), PressButton(IDOK)});
  const size_t dialogs = DialogHistory().size();
  ProviderOf(window)->HandleContextMenu(kTraceFindCommand);
  if (DialogHistory().size() > dialogs && DialogHistory().back().result != IDOK) {
    Out("find: the dialog refused the search");
    return;
  }
  auto* found = dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetVisibleWindow(kFindWindow));
  const int rows = found && found->GetModel() && found->GetModel()->GetFlatListModel()
                       ? found->GetModel()->GetFlatListModel()->GetRowCount()
                       : 0;
  if (rows == 0) {
    Out("find: no rows");
    return;
  }
  Out("find: " + std::to_string(rows) + " rows");
  ShowLines(*found, 0, UINT64_MAX);
}

// As a click on a menu item: asked whether it is enabled first.
void Debugger::RouteCommand(const std::string& text) {
  uint64_t id = 0;
  if (!ParseCount(text, id) || id > UINT32_MAX) {
    Refuse("command: a command number, not '" + text + "'");
    return;
  }
  bool enabled = false;
  if (!IfUpdateGlobalCommand(static_cast<UINT>(id), enabled) || !enabled) {
    Refuse("command " + text + " is disabled");
    return;
  }
  const size_t dialogs = platform::mfc::DialogHistory().size();
  IfRouteGlobalCommand(static_cast<UINT>(id));
  ReportDialogsSince(dialogs);
}

// As the user opens a file, puts the caret and opens the context menu; a separator shows
// as "-".
void Debugger::Editor(const std::string& rest) {
  std::istringstream in(rest);
  std::string file, line, column = "1", extra;
  in >> file >> line >> column >> extra;
  uint64_t lineNumber = 0, columnNumber = 0;
  if (file.empty() || !ParseCount(line, lineNumber) || !ParseCount(column, columnNumber) || !extra.empty() ||
      lineNumber > INT32_MAX || columnNumber > INT32_MAX) {
    Refuse("editor: FILE LINE [COLUMN]");
    return;
  }
  IfEditorDocument* document = IfTextEditor::Instance().OpenDocument(file);
  if (!document) {
    Refuse("editor: cannot open " + file);
    return;
  }
  document->GetView().SetCaret(static_cast<int32_t>(lineNumber), static_cast<int32_t>(columnNumber));
  const std::vector<IfEditorMenuEntry> entries = document->GetView().OpenContextMenu();
  if (entries.empty())
    Out("editor: no menu entries");
  for (const IfEditorMenuEntry& entry : entries)
    Out(entry.kind == 1 ? std::string("editor: -") : "editor: " + std::to_string(entry.command) + " " + entry.text);
}

void Debugger::AnswerFile(const std::string& path) {
  if (path.empty()) {
    Refuse("answer-file: a path");
    return;
  }
  IfFileDialog::ScriptAnswer(path);
}

bool Debugger::WithFileAnswer(const std::string& path, const std::function<void()>& call) {
  const size_t shown = IfFileDialog::History().size();
  IfFileDialog::ScriptAnswer(path);
  call();
  if (IfFileDialog::History().size() != shown)
    return true;
  IfFileDialog::WithdrawAnswer();
  return false;
}

}  // namespace qvuehost
