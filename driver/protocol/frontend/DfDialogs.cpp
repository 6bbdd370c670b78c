// The dialog-invoker registry and the front end's dialogs.
#include "driver/protocol/frontend/DfDialogs.h"

#include "driver/protocol/frontend/DbgFrontendServices.h"
#include "driver/protocol/frontend/DfMessageBox.h"

#include <map>

namespace {

// Made on first use, so invokers built at load find it whatever the order of the modules.
std::map<std::string, DfDlgInvoker*>& Invokers() {
  static std::map<std::string, DfDlgInvoker*> invokers;
  return invokers;
}

}  // namespace

DfDlgInvoker::DfDlgInvoker(const std::string& name) { Invokers()[name] = this; }

DfDlgInvoker::~DfDlgInvoker() {
  std::erase_if(Invokers(), [this](const auto& entry) { return entry.second == this; });
}

DfDlgInvoker* FindDlgInvoker(const std::string& name) {
  auto found = Invokers().find(name);
  return found != Invokers().end() ? found->second : nullptr;
}

int InvokeDlg(const std::string& name, void* data) {
  DfDlgInvoker* invoker = FindDlgInvoker(name);
  return invoker ? invoker->Invoke(data) : kDfResultOk;
}

int InvokeFrontendDialog(const std::string& name, IfPropertyTree* tree) {
  const FrontendServicePair& services = EnsureFrontendServices(FrontendGroup::Dialogs);
  if (!services.dialogs || !services.frontend) return kDfResultCancel;
  return services.dialogs->InvokeDialog(services.frontend, name, tree);
}
