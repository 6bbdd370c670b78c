// The Eclipse front-end module's operations over the debugger services library.
#include "driver/protocol/eclipse/DbgDriverService.h"
#include "driver/protocol/eclipse/DbgFrontendServices.h"
#include "driver/protocol/eclipse/DbgRpcInjection.h"
#include "driver/protocol/eclipse/DbgTimelineService.h"
#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/qvueservices/QssListWindowServices.h"

namespace {

constexpr int kCancelled = 1;

class Frontend final : public DfEclipseFrontend {
public:
  int OpenMsgBox(const std::string& text, const char* caption, int icon, int kind,
                 const IfDontAskMgr::Category* category) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::MessageBoxes);
    if (!services.Complete()) return kCancelled;
    return services.dialogs->OpenMsgBox(services.frontend, text, caption, icon, kind, category);
  }

  bool FileOpenDialog(const std::string& title, int operation, int flags, const std::wstring& initial,
                      const std::string& filter, std::wstring* chosen) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::FileDialogs);
    return services.Complete() &&
           services.dialogs->FileOpenDialog(services.frontend, title, operation, flags, initial, filter, chosen);
  }

  bool FileSaveDialog(const std::string& title, const std::wstring& file, const std::string& defaultExtension,
                      const std::wstring& directory, const std::string& filter, std::wstring* chosen) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::FileDialogs);
    return services.Complete() && services.dialogs->FileSaveDialog(services.frontend, title, file, defaultExtension,
                                                                   directory, filter, chosen);
  }

  int64_t StartProgressBar(const std::string& title, const std::string& message, int style, bool modal,
                           bool indeterminate) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::ProgressBars);
    if (!services.Complete()) return -1;
    return services.dialogs->StartProgressBar(services.frontend, title, message, int64_t{style}, modal, indeterminate);
  }

  bool UpdateProgressBar(int64_t bar, const std::string& message, int64_t value) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::ProgressBars);
    if (!services.Complete()) return false;
    services.dialogs->SetProgressBarText(services.frontend, bar, message);
    return services.dialogs->SetProgressBarValue(services.frontend, bar, value);
  }

  void CloseProgressBar(int64_t bar) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::ProgressBars);
    if (services.Complete()) services.dialogs->CloseProgressBar(services.frontend, bar);
  }

  int InvokeDialog(const std::string& name, IfPropertyTree* tree) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::Dialogs);
    if (!services.Complete()) return kCancelled;
    return services.dialogs->InvokeDialog(services.frontend, name, tree);
  }

  void DisplayView(const std::string& viewId) override {
    const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::ListViews);
    if (services.Complete()) services.dialogs->DisplayView(services.frontend, viewId);
  }

  std::unique_ptr<DkService> NewListWindowService(IfListModel2& model, const std::string& serviceTypeId,
                                                  const std::wstring& displayName) override {
    std::string providerId = serviceTypeId + ".provider";
    std::unique_ptr<QssListWindowService> service;
    if (IfTreeListModel* tree = model.GetTreeListModel())
      service = std::make_unique<QssTreeListWindowService>(tree, serviceTypeId, providerId, nullptr);
    else if (IfFlatListModel* flat = model.GetFlatListModel())
      service = std::make_unique<QssFlatListWindowService>(flat, serviceTypeId, providerId, nullptr);
    if (service) service->SetDisplayName(displayName);
    return service;
  }

  DkService* NewDriverService() override { return new DbgDriverService; }

  DfTimelineService* NewTimelineService(DfTimelineHandlers& handlers) override {
    return new DbuTimelineService(handlers);
  }

  void Trace(const std::string& line) override { LogTrace(line); }

  bool InvokeRpc(const std::string& service, const std::string& method, const std::vector<std::string>& args,
                 std::vector<std::string>& lines) override {
    return InjectRpc(service, method, args, lines);
  }

  void ForgetServices() override { ForgetFrontendServices(); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) DfEclipseFrontend* DfOpenEclipseFrontend(const DfEclipseHost* host) {
  UseEclipseHost(*host);
  static Frontend frontend;
  return &frontend;
}
