// The driver's face towards the Eclipse front end: everything that speaks to the
// debugger services library, and through it the protocol. It is a module of its
// own, loaded on first use, so that a driver run in any other mode maps neither
// the protocol library nor its runtime. The module never unloads: services it
// made may live until the process ends.
#pragma once

#include "driver/protocol/frontend/DfTimeline.h"
#include "platform/kernel/DkService.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfMessageBox.h"
#include "platform/orvikcore/IfPropertyTree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the module needs of the driver that loaded it: the driver keeps the
// kernel binding and the target clock.
struct DfEclipseHost {
  void (*kernelServices)(std::vector<DkService*>& out);
  double (*cyclesToMicroSec)(uint64_t cycles);
  double (*cyclesToMilliSec)(uint64_t cycles);
  int64_t (*cyclesToNanoSec)(uint64_t cycles);
  // One line of the driver's debug log: the echo of the timeline service's messages.
  void (*debugLog)(const std::string& line);
};

// Each operation uses the front end's services that its group of operations
// looked up once, and answers as if there were no front end when it found none.
class DfEclipseFrontend {
public:
  // The pressed button as a result code; 1 (Cancel) without a front end.
  virtual int OpenMsgBox(const std::string& text, const char* caption, int icon, int kind,
                         const IfDontAskMgr::Category* category) = 0;
  // True, with the path in chosen, when the user chose one.
  virtual bool FileOpenDialog(const std::string& title, int operation, int flags, const std::wstring& initial,
                              const std::string& filter, std::wstring* chosen) = 0;
  virtual bool FileSaveDialog(const std::string& title, const std::wstring& file, const std::string& defaultExtension,
                              const std::wstring& directory, const std::string& filter, std::wstring* chosen) = 0;
  // The front end's identifier of the opened bar; -1 when none opened.
  virtual int64_t StartProgressBar(const std::string& title, const std::string& message, int style, bool modal,
                                   bool indeterminate) = 0;
  // Shows message and value on the bar; true when the user asked to cancel.
  virtual bool UpdateProgressBar(int64_t bar, const std::string& message, int64_t value) = 0;
  virtual void CloseProgressBar(int64_t bar) = 0;
  // The dialog's result code; 1 (cancelled) without a front end.
  virtual int InvokeDialog(const std::string& name, IfPropertyTree* tree) = 0;
  virtual void DisplayView(const std::string& viewId) = 0;
  // A tree service when the model has a tree face, else a flat one; null when it has neither.
  virtual std::unique_ptr<DkService> NewListWindowService(IfListModel2& model, const std::string& serviceTypeId,
                                                          const std::wstring& displayName) = 0;
  // The driver service, listening to the front end until it is deleted.
  virtual DkService* NewDriverService() = 0;
  // The timeline service, answering the front end's requests through handlers; it lives
  // until the process ends.
  virtual DfTimelineService* NewTimelineService(DfTimelineHandlers& handlers) = 0;
  // One line of the services library's trace log.
  virtual void Trace(const std::string& line) = 0;
  // Delivers a call to a service through the loopback as the front end would: the
  // service "timeline", "driver" or a full id; the method by name or number; the
  // arguments as words. The lines: the trace written meanwhile ("trace: ..."), then
  // each answer in the single-line text form ("reply: ..."). False, with the reason in
  // the lines, when the call cannot be made.
  virtual bool InvokeRpc(const std::string& service, const std::string& method, const std::vector<std::string>& args,
                         std::vector<std::string>& lines) = 0;
  // Every group looks for the services again on its next use.
  virtual void ForgetServices() = 0;

protected:
  ~DfEclipseFrontend() = default;
};

// The module's one entry: keeps host for the process's life and answers the
// module's front end.
extern "C" DfEclipseFrontend* DfOpenEclipseFrontend(const DfEclipseHost* host);

constexpr const char* kEclipseFrontendModule = "libqvue_frontend_eclipse.so";

// The module, loaded and opened on the first call; null when it cannot be
// loaded, which is said once on standard error.
DfEclipseFrontend* EclipseFrontend();
