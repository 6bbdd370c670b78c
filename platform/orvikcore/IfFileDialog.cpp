// Scripted file dialogs.
#include "platform/orvikcore/IfFileDialog.h"

#include "platform/win32/Win32Types.h"

#include <deque>

namespace {

// Answers file dialogs from a process-wide queue, first in, first out, and records each one shown
// in a process-wide history. Answers have to be queued before DoModal runs; one left over goes to
// the next dialog, whichever object shows it.
std::deque<std::optional<std::string>>& Answers() {
  static std::deque<std::optional<std::string>> answers;
  return answers;
}

std::vector<IfFileDialog::Shown>& ShownDialogs() {
  static std::vector<IfFileDialog::Shown> shown;
  return shown;
}

}  // namespace

IfFileDialog::IfFileDialog(bool open, std::string defaultExtension, std::string defaultName, uint32_t flags,
                           std::string filter)
    : settings_{open, std::move(defaultExtension), std::move(defaultName), flags, std::move(filter), ""} {}

int IfFileDialog::DoModal() {
  // Recorded before the queue is looked at, so cancelled dialogs appear in the history too, with
  // the title set by then.
  Shown shown = settings_;
  shown.title = title_;
  ShownDialogs().push_back(shown);
  if (Answers().empty())
    return IDCANCEL;
  std::optional<std::string> answer = Answers().front();
  Answers().pop_front();
  // A scripted cancel uses up its place in the queue and leaves path_ as it was.
  if (!answer)
    return IDCANCEL;
  path_ = *answer;
  return IDOK;
}

void IfFileDialog::ScriptAnswer(std::optional<std::string> path) { Answers().push_back(std::move(path)); }

void IfFileDialog::WithdrawAnswer() {
  // Takes from the back, while DoModal takes from the front, so earlier answers keep their turn.
  if (!Answers().empty())
    Answers().pop_back();
}

const std::vector<IfFileDialog::Shown>& IfFileDialog::History() { return ShownDialogs(); }

void IfFileDialog::ClearHistory() { ShownDialogs().clear(); }
