// "dialog ACTION; ACTION...": what the user does in the next modal dialog the driver shows,
// as the dialog stand-in plays it; and after a command, how each dialog it showed ended.
// "sheet ACTION; ACTION...": the same for the next property sheet, on its active page.
#include "tools/qvuehost/HostDebugger.h"

#include "platform/mfc/CDialog.h"
#include "platform/mfc/CListView.h"
#include "platform/mfc/CPropertySheet.h"

#include <charconv>
#include <sstream>

namespace qvuehost {

namespace {

using namespace platform::mfc;

const char kDialogUsage[] =
    "dialog: ACTION[; ACTION...] with ACTION one of ok, cancel, close, press ID, type ID TEXT, check ID, uncheck ID, "
    "choose ID TEXT, click LIST ROW COLUMN, menu LIST ROW COLUMN [CHOICE], label LIST TEXT, escape LIST (ROW a number or a row's "
    "label)";

// Accepts only a whole, non-negative decimal number. On failure value may still have been changed:
// "12a" leaves 12 in it.
bool ParseId(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end && value >= 0;
}

// Strips spaces only, at both ends; a text of nothing but spaces becomes empty.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text after the first `words` words of the action.
std::string TextAfter(const std::string& action, size_t words) {
  // Each round skips spaces, then a word. For "type 12 some text" and two words, at goes to 4,
  // then 7, and the trimmed rest is "some text". Working on the action itself keeps the spaces
  // inside the text, which the split words have lost.
  size_t at = 0;
  for (size_t i = 0; i < words && at != std::string::npos; ++i) {
    at = action.find_first_not_of(' ', at);
    at = at == std::string::npos ? at : action.find(' ', at);
  }
  return at == std::string::npos ? std::string() : Trimmed(action.substr(at));
}

// A cell action on LIST ROW COLUMN, the row by number or by its label.
bool CellAction(const std::vector<std::string>& words, DialogAction (*make)(int, int, int), DialogAction& out) {
  int list = 0, row = 0, column = 0;
  if (words.size() < 4 || !ParseId(words[1], list) || !ParseId(words[3], column))
    return false;
  // A row that is not a number is taken as a label, so this failure is no error. The label is a
  // single word, because the action was split at white space.
  const bool numbered = ParseId(words[2], row);
  // The -1 replaces whatever a failed parse left in row, such as 2 from "2nd"; the label then
  // picks the row.
  out = make(list, numbered ? row : -1, column);
  if (!numbered)
    out = OnLabelledRow(out, words[2]);
  return true;
}

// Turns one trimmed action into a DialogAction, or returns false when the verb, the word count or
// a number does not fit. The forms without an ID come first, since everything after them needs one
// as its second word.
bool ParseAction(const std::string& action, DialogAction& out) {
  std::istringstream in(action);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  int id = 0;
  if (words.size() == 1 && (words[0] == "ok" || words[0] == "cancel")) {
    out = PressButton(words[0] == "ok" ? IDOK : IDCANCEL);
    return true;
  }
  if (words.size() == 1 && words[0] == "close") {
    out = CloseBox();
    return true;
  }
  if (words.size() < 2 || !ParseId(words[1], id))
    return false;
  const std::string& verb = words[0];
  if (verb == "press" || verb == "check" || verb == "uncheck" || verb == "escape") {
    if (words.size() != 2)
      return false;
    out = verb == "press" ? PressButton(id) : verb == "check" ? CheckButton(id) : verb == "uncheck" ? UncheckButton(id)
                                                                                                  : EscapeLabel(id);
    return true;
  }
  if (verb == "type" || verb == "label" || verb == "choose") {
    // The text may be empty: "type 12" is accepted and types nothing into the control.
    const std::string text = TextAfter(action, 2);
    out = verb == "type" ? TypeText(id, text) : verb == "label" ? TypeLabel(id, text) : ChooseItem(id, text);
    return true;
  }
  if (verb == "click")
    return words.size() == 4 && CellAction(words, &ClickCell, out);
  if (verb == "menu") {
    // CellAction's maker takes three numbers only, so the choice is left empty here and filled in
    // afterwards. "menu 5 2 0 Set value" gives list 5, row 2, column 0 and the choice "Set value";
    // without a choice it stays empty.
    if (!CellAction(words, [](int list, int row, int column) { return RightClickCell(list, row, column, ""); }, out))
      return false;
    out.text = TextAfter(action, 4);
    return true;
  }
  return false;
}

const char* ResultName(int result) { return result == IDOK ? "OK" : result == IDCANCEL ? "Cancel" : "other"; }

const char kSheetUsage[] = "sheet: ACTION[; ACTION...] with ACTION one of ok, cancel, press ID, type ID TEXT, check ID, "
                           "uncheck ID, choose ID TEXT (ID a control of the sheet's active page)";

// The script's actions, or why it is refused: an action not one of `usage`'s, or none.
std::string ParseScript(const std::string& rest, const char* usage, std::vector<DialogAction>& script) {
  // Semicolons split before anything else, so no text in an action can contain one. Blank pieces
  // are skipped: "ok;" is a single action.
  std::istringstream in(rest);
  for (std::string action; std::getline(in, action, ';');) {
    if (Trimmed(action).empty())
      continue;
    DialogAction parsed{};
    if (!ParseAction(Trimmed(action), parsed))
      return std::string(usage) + "; not '" + Trimmed(action) + "'";
    script.push_back(std::move(parsed));
  }
  // A script of blanks only is answered with the usage; an empty answer means success.
  return script.empty() ? usage : "";
}

// False when the sheet's active page has no such control or the action is not for a sheet.
bool PlayOnSheet(CPropertySheet& sheet, const DialogAction& action) {
  // OK and Cancel go to the sheet, not to its page, and so work even without an active page.
  if (action.kind == DialogAction::Press && (action.id == IDOK || action.id == IDCANCEL)) {
    sheet.PressButton(action.id);
    return true;
  }
  // Looked up anew for each action, so it is the page active at that moment.
  CPropertyPage* page = sheet.GetActivePage();
  CWnd* control = page ? page->GetDlgItem(action.id) : nullptr;
  if (!control)
    return false;
  const bool checked = control->SendMessage(BM_GETCHECK) == BST_CHECKED;
  switch (action.kind) {
    case DialogAction::Type:
      Type(*control, action.text);
      return true;
    case DialogAction::Press:
      Click(*control);
      return true;
    case DialogAction::Check:
    case DialogAction::Uncheck:
      // A click toggles the button, so it is sent only when the state differs from the wanted one:
      // "check" on a checked box does nothing.
      if (checked != (action.kind == DialogAction::Check))
        Click(*control);
      return true;
    case DialogAction::Choose: {
      auto* combo = dynamic_cast<CComboBox*>(control);
      // The whole entry must match, searched from the top. A control that is no combo box is
      // refused the same way as a missing entry.
      const int index = combo ? combo->FindStringExact(-1, action.text) : CB_ERR;
      if (index == CB_ERR)
        return false;
      ChooseComboEntry(*combo, index);
      return true;
    }
    // Dialog scripts and sheet scripts share one parser, so "click 5 0 0" gets this far for a
    // sheet and is refused only here.
    default:
      return false;
  }
}

}  // namespace

void Debugger::ScriptNextDialog(const std::string& rest) {
  std::vector<DialogAction> script;
  // The script is handed over only if every action parsed; one bad action drops them all.
  if (const std::string refusal = ParseScript(rest, kDialogUsage, script); !refusal.empty())
    return Refuse(refusal);
  ScriptDialog(std::move(script));
}

void Debugger::ScriptNextSheet(const std::string& rest) {
  std::vector<DialogAction> script;
  if (const std::string refusal = ParseScript(rest, kSheetUsage, script); !refusal.empty())
    return Refuse(refusal);
  // The script is captured by copy because the sheet is shown after this function has returned. A
  // refused action is reported and the ones after it are still played.
  ScriptSheet([script](CPropertySheet& sheet) {
    Out("sheet " + sheet.Caption());
    for (const DialogAction& action : script)
      if (!PlayOnSheet(sheet, action))
        Out("sheet " + sheet.Caption() + ": refused " + std::to_string(action.id));
  });
}

// The count is the history's length before the command, so only dialogs added since are reported,
// oldest first; with none added nothing is printed.
void Debugger::ReportDialogsSince(size_t shown) {
  const auto& history = DialogHistory();
  for (size_t i = shown; i < history.size(); ++i) {
    const ShownDialog& dialog = history[i];
    std::string line = "dialog " + dialog.templateName + ": " + ResultName(dialog.result) +
                       (dialog.endedByScript ? "" : " (the script ran out)");
    for (int id : dialog.refused)
      line += ", refused " + std::to_string(id);
    for (int id : dialog.unhandled)
      line += ", unhandled " + std::to_string(id);
    Out(line);
    for (const auto& [id, lines] : dialog.trees)
      for (const std::string& item : lines)
        Out("dialog " + dialog.templateName + ": tree " + std::to_string(id) + ": " + item);
  }
}

}  // namespace qvuehost
