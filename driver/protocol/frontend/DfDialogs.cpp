// The dialog-invoker registry and the front end's dialogs.
#include "driver/protocol/frontend/DfDialogs.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "driver/protocol/frontend/DfMessageBox.h"

#include "driver/framework/util/GeNameRegistry.h"

namespace {

// Made on first use, so invokers built at load find it whatever the order of the modules.
GeNameRegistry<DfDlgInvoker>& Invokers() {
  static GeNameRegistry<DfDlgInvoker> invokers;
  return invokers;
}

}  // namespace

DfDlgInvoker::DfDlgInvoker(const std::string& name) : name_(name) { Invokers().Assign(name, this); }

DfDlgInvoker::~DfDlgInvoker() { Invokers().Leave(name_, this); }

DfDlgInvoker* FindDlgInvoker(const std::string& name) { return Invokers().Find(name); }

int InvokeDlg(const std::string& name, void* data) {
  DfDlgInvoker* invoker = FindDlgInvoker(name);
  return invoker ? invoker->Invoke(data) : kDfResultOk;
}

int InvokeFrontendDialog(const std::string& name, IfPropertyTree* tree) {
  DfEclipseFrontend* frontend = EclipseFrontend();
  return frontend ? frontend->InvokeDialog(name, tree) : kDfResultCancel;
}
