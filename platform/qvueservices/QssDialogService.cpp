// The recording dialog service of the loopback.
#include "platform/qvueservices/QssDialogService.h"

#include "platform/orvikcore/IfText.h"
#include "platform/win32/CallJournal.h"

namespace {

void Record(QssFrontendService* frontend, const std::string& call) {
  if (!frontend) platform::PlatformFatal("QssDialogService " + call + " without a front-end service");
  platform::JournalRecord("QssDialogService " + call);
}

std::string Text(const std::string& text) { return platform::JournalText(text.c_str()); }
std::string Path(const std::wstring& path) { return Text(IfU2M(path)); }

}  // namespace

QssDialogService* QssDialogService::GetDialogService() {
  static QssDialogService* service = new QssDialogService;  // lives as long as the process
  return service;
}

int QssDialogService::OpenMsgBox(QssFrontendService* frontend, const std::string& text, const char* caption,
                                 int icon, int kind, const IfDontAskMgr::Category* category) {
  std::string call = "OpenMsgBox [" + platform::JournalText(caption) + "] " + Text(text) + " (icon " +
                     std::to_string(icon) + ", kind " + std::to_string(kind);
  if (category) call += ", don't ask again: " + category->Key();
  call += ")";
  std::optional<int> answer = platform::NextScriptedAnswer();
  // A box with only an OK button needs no script; any other asks a person.
  if (!answer && kind != 0 && kind <= 3) platform::PlatformFatal("no scripted answer for " + call);
  Record(frontend, call + " -> " + std::to_string(answer.value_or(0)));
  return answer.value_or(0);
}

bool QssDialogService::FileOpenDialog(QssFrontendService* frontend, const std::string& title, int operation,
                                      int flags, const std::wstring& initial, const std::string& filter,
                                      std::wstring* result) {
  std::optional<std::wstring> path = NextFilePath();
  Record(frontend, "FileOpenDialog [" + Text(title) + "] " + Path(initial) + " (operation " +
                       std::to_string(operation) + ", flags " + std::to_string(flags) + ", filter " + Text(filter) +
                       ") -> " + (path ? Path(*path) : "cancelled"));
  if (!path || !result) return false;
  *result = *path;
  return true;
}

bool QssDialogService::FileSaveDialog(QssFrontendService* frontend, const std::string& title,
                                      const std::wstring& file, const std::string& defaultExtension,
                                      const std::wstring& directory, const std::string& filter,
                                      std::wstring* result) {
  std::optional<std::wstring> path = NextFilePath();
  Record(frontend, "FileSaveDialog [" + Text(title) + "] " + Path(file) + " in " + Path(directory) + " (." +
                       Text(defaultExtension) + ", filter " + Text(filter) + ") -> " +
                       (path ? Path(*path) : "cancelled"));
  if (!path || !result) return false;
  *result = *path;
  return true;
}

void QssDialogService::DisplayView(QssFrontendService* frontend, const std::string& viewId) {
  Record(frontend, "DisplayView " + Text(viewId));
}

int64_t QssDialogService::StartProgressBar(QssFrontendService* frontend, const std::string& title,
                                           const std::string& message, int64_t count, bool modal,
                                           bool indeterminate) {
  int64_t bar = nextBar_++;
  Record(frontend, "StartProgressBar " + std::to_string(bar) + " [" + Text(title) + "] " + Text(message) + " (" +
                       std::to_string(count) + (modal ? ", modal" : "") + (indeterminate ? ", indeterminate" : "") +
                       ")");
  openBars_.insert(bar);
  return bar;
}

void QssDialogService::SetProgressBarText(QssFrontendService* frontend, int64_t bar, const std::string& text) {
  Record(frontend, "SetProgressBarText " + std::to_string(bar) + " " + Text(text));
}

bool QssDialogService::SetProgressBarValue(QssFrontendService* frontend, int64_t bar, int64_t value) {
  bool cancelled = cancelledBars_.count(bar) != 0;
  Record(frontend, "SetProgressBarValue " + std::to_string(bar) + " " + std::to_string(value) +
                       (cancelled ? " -> cancelled" : ""));
  return cancelled;
}

void QssDialogService::CloseProgressBar(QssFrontendService* frontend, int64_t bar) {
  Record(frontend, "CloseProgressBar " + std::to_string(bar));
  openBars_.erase(bar);
  cancelledBars_.erase(bar);
}

int QssDialogService::InvokeDialog(QssFrontendService* frontend, const std::string& name, IfPropertyTree* tree) {
  auto handler = dialogs_.find(name);
  int result = handler != dialogs_.end() && tree ? handler->second(*tree) : 1;
  Record(frontend, "InvokeDialog " + Text(name) + " -> " + std::to_string(result));
  return result;
}

void QssDialogService::ScriptFilePath(std::optional<std::wstring> path) { filePaths_.push_back(std::move(path)); }

void QssDialogService::ScriptDialog(const std::string& name, std::function<int(IfPropertyTree&)> handler) {
  dialogs_[name] = std::move(handler);
}

void QssDialogService::PressCancel() { cancelledBars_.insert(openBars_.begin(), openBars_.end()); }

void QssDialogService::Reset() {
  filePaths_.clear();
  dialogs_.clear();
  openBars_.clear();
  cancelledBars_.clear();
}

std::optional<std::wstring> QssDialogService::NextFilePath() {
  if (filePaths_.empty()) return std::nullopt;
  std::optional<std::wstring> path = filePaths_.front();
  filePaths_.erase(filePaths_.begin());
  return path;
}
