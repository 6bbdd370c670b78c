// The list-window registry: IDE window factories and front-end service providers
// (both owned), and the model factories (their owners') by window name.
#include "driver/protocol/frontend/DbgListWindows.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/orvikcore/IfRunMode.h"

#include <map>

namespace {

struct ListWindowRegistry {
  std::map<std::string, std::unique_ptr<IfListWindowFactory2>> windowFactories;
  std::map<std::string, std::unique_ptr<QssListWindowServiceProvider>> providers;
  std::map<std::string, IfListModelFactory*> modelFactories;
};

ListWindowRegistry& Registry() {
  static ListWindowRegistry registry;
  return registry;
}

IfListModel2* ModelOf(IfListWindow2* window) { return window ? window->GetModel() : nullptr; }

}  // namespace

std::string ListWindowServiceTypeId(const std::string& name) { return "com.zrn.qvue.listwindow." + name + ".service"; }
std::string ListWindowProviderId(const std::string& name) { return ListWindowServiceTypeId(name) + ".provider"; }
std::string ListWindowViewId(const std::string& name) { return "com.zrn.ide.debugger.listwindow.ui." + name + ".view"; }

QssListWindowServiceProvider::QssListWindowServiceProvider(IfListModelFactory* models, std::string serviceTypeId)
    : models_(models), serviceTypeId_(std::move(serviceTypeId)) {}

QssListWindowServiceProvider::~QssListWindowServiceProvider() = default;

DkService* QssListWindowServiceProvider::GetService() {
  if (service_) return service_.get();
  DfEclipseFrontend* frontend = EclipseFrontend();
  if (!frontend) return nullptr;
  model_.reset(models_->CreateModel());
  if (!model_) return nullptr;
  service_ = frontend->NewListWindowService(*model_, serviceTypeId_, models_->GetDisplayName());
  return service_.get();
}

void RegisterListWindow(IfListModelFactory* models, const std::vector<std::string>* windowNames) {
  if (!models) return;
  std::string name = models->GetWindowName();
  ListWindowRegistry& registry = Registry();
  if (IfUsingModeIsOW()) {
    if (IfListWindowFactory2* factory = IfMakeListWindowFactory(models, windowNames))
      registry.windowFactories[name].reset(factory);
  }
  if (IfUsingModeIsEclipse()) {
    registry.providers[name] = std::make_unique<QssListWindowServiceProvider>(models, ListWindowServiceTypeId(name));
    registry.modelFactories[name] = models;
  }
}

void ShowListWindow(const std::string& name) {
  if (IfUsingModeIsOW()) IfDesktop::Instance().CreateWnd(name, true);
  if (!IfUsingModeIsEclipse()) return;
  if (DfEclipseFrontend* frontend = EclipseFrontend()) frontend->DisplayView(ListWindowViewId(name));
}

IfListModel2* CreateListModel(const std::string& name) {
  auto& factories = Registry().modelFactories;
  auto found = factories.find(name);
  return found != factories.end() ? found->second->CreateModel() : nullptr;
}

IfListWindow2* GetVisibleListWindow(const std::string& name) {
  return dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetVisibleWindow(name));
}

IfListWindow2* GetListWindow(const std::string& name) {
  return dynamic_cast<IfListWindow2*>(IfDesktop::Instance().GetWindow(name));
}

IfListModel2* GetVisibleListModel(const std::string& name) { return ModelOf(GetVisibleListWindow(name)); }
IfListModel2* GetListModel(const std::string& name) { return ModelOf(GetListWindow(name)); }
