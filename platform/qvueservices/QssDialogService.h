// The debugger services library's dialog service: message boxes, file dialogs,
// views, progress bars and named dialogs that the front end shows for a driver.
// Here every request is recorded in the call journal and answered from what a
// test scripted: message-box buttons from the journal's answers, file-dialog
// paths and named-dialog handlers from this service's own script; a progress
// bar reports a cancel once the test pressed cancel on it.
#pragma once

#include "platform/kernel/DkService.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/orvikcore/IfPropertyTree.h"
#include "platform/qvueservices/QssFrontendService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

class QSS_EXPORT QssDialogService : public DkService {
public:
  static constexpr const char* kServiceTypeId = "com.zrn.ide.common.dialogservice";

  static QssDialogService* GetDialogService();

  const char* GetServiceTypeId() override { return kServiceTypeId; }
  const char* GetProviderId() override { return "com.zrn.ide.common.dialogservice.provider"; }

  // Icon and kind as the driver numbers them (0 to 3); the pressed button as a
  // result code (0 OK, 1 Cancel, 2 Yes, 3 No).
  int OpenMsgBox(QssFrontendService* frontend, const std::string& text, const char* caption, int icon, int kind,
                 const IfDontAskMgr::Category* category);
  bool FileOpenDialog(QssFrontendService* frontend, const std::string& title, int operation, int flags,
                      const std::wstring& initial, const std::string& filter, std::wstring* result);
  bool FileSaveDialog(QssFrontendService* frontend, const std::string& title, const std::wstring& file,
                      const std::string& defaultExtension, const std::wstring& directory, const std::string& filter,
                      std::wstring* result);
  void DisplayView(QssFrontendService* frontend, const std::string& viewId);
  int64_t StartProgressBar(QssFrontendService* frontend, const std::string& title, const std::string& message,
                           int64_t count, bool modal, bool indeterminate);
  void SetProgressBarText(QssFrontendService* frontend, int64_t bar, const std::string& text);
  // True when the user asked to cancel.
  bool SetProgressBarValue(QssFrontendService* frontend, int64_t bar, int64_t value);
  void CloseProgressBar(QssFrontendService* frontend, int64_t bar);
  int InvokeDialog(QssFrontendService* frontend, const std::string& name, IfPropertyTree* tree);

  // The script. A file dialog without a scripted path is cancelled; a named
  // dialog without a handler is cancelled (1).
  void ScriptFilePath(std::optional<std::wstring> path);
  void ScriptDialog(const std::string& name, std::function<int(IfPropertyTree&)> handler);
  // The user presses cancel on the open bars.
  void PressCancel();
  const std::set<int64_t>& OpenBars() const { return openBars_; }
  // Forgets the script, the open bars and the cancels.
  void Reset();

private:
  QssDialogService() = default;
  std::optional<std::wstring> NextFilePath();

  std::vector<std::optional<std::wstring>> filePaths_;
  std::map<std::string, std::function<int(IfPropertyTree&)>> dialogs_;
  std::set<int64_t> openBars_;
  std::set<int64_t> cancelledBars_;
  int64_t nextBar_ = 1;
};
