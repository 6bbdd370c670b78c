// The driver's list windows in either front end. A window is written once, as a
// model factory; registering it makes it a dockable window of the IDE (IDE mode)
// or a list-window service of the front end that a kernel service provider
// makes on demand (Eclipse mode). Windows are known by the model factory's name.
#pragma once

#include "driver/framework/DkTasks.h"
#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfListWindows.h"

#include <memory>
#include <string>
#include <vector>

// "com.zrn.qvue.listwindow.NAME.service", its provider identifier (with
// ".provider" added) and the front end's view "com.zrn.ide.debugger.listwindow.ui.NAME.view".
std::string ListWindowServiceTypeId(const std::string& name);
std::string ListWindowProviderId(const std::string& name);
std::string ListWindowViewId(const std::string& name);

// Offers one list window to the front end; the service is made when first asked for.
class QssListWindowServiceProvider : public DkServiceProvider {
public:
  QssListWindowServiceProvider(IfListModelFactory* models, std::string serviceTypeId);
  ~QssListWindowServiceProvider() override;

  // A tree service when the model has a tree face, else a flat one; null when
  // the model has neither.
  DkService* GetService() override;

private:
  std::unique_ptr<DkService> service_;
  IfListModelFactory* models_;
  std::string serviceTypeId_;
  // What the service shows; it lives as long as the service.
  std::unique_ptr<IfListModel2> model_;
};

// The model factory stays its owner's; windowNames goes to the IDE unchanged.
// Registering a name again replaces what it had.
void RegisterListWindow(IfListModelFactory* models, const std::vector<std::string>* windowNames);
// Opens the window in the IDE, or asks the front end to display its view.
void ShowListWindow(const std::string& name);
// A new model of a window registered for the front end; null otherwise.
IfListModel2* CreateListModel(const std::string& name);

// The IDE's windows by name, null when there is none or it is no list window.
IfListWindow2* GetVisibleListWindow(const std::string& name);
IfListWindow2* GetListWindow(const std::string& name);
IfListModel2* GetVisibleListModel(const std::string& name);
IfListModel2* GetListModel(const std::string& name);
