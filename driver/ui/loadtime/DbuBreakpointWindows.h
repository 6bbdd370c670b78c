// The breakpoint windows made known to the development environment when the
// driver's GUI part starts: the list of breakpoints and the physical-breakpoint
// ("Breakpoint Usage") window. Their factories are made once per library load.
#pragma once

#include "platform/orvikcore/IfListModel.h"
#include "platform/orvikcore/IfListWindows.h"

#include <string>
#include <vector>

// A list-model factory of the breakpoint windows: a window name and a caption
// from the library's string resources. The windows' models belong to the
// breakpoint windows themselves; until those exist, making one stops loudly.
class DbuBreakpointModelFactory : public IfListModelFactory {
public:
  DbuBreakpointModelFactory(std::string windowName, unsigned captionResource, std::string modelClass);
  std::string GetWindowName() override { return windowName_; }
  std::wstring GetDisplayName() override;
  IfListModel2* CreateModel() override;

private:
  std::string windowName_;
  unsigned captionResource_;
  std::string modelClass_;
};

class DbuPhysicalBreaksWindowFactory : public DbuBreakpointModelFactory {
public:
  DbuPhysicalBreaksWindowFactory();
};

class DbuBreakpointWindowFactory : public DbuBreakpointModelFactory {
public:
  DbuBreakpointWindowFactory();
};

// A dockable list window of the IDE over a model factory, opened by a command of
// the library's resources.
class DbuOfflineWindowFactory {
public:
  DbuOfflineWindowFactory(IfListModelFactory* models, unsigned commandResource, std::string viewId,
                          int preferredPosition, std::vector<std::string> windowNames);
  IfListModelFactory* Models() const { return models_; }
  unsigned CommandResource() const { return commandResource_; }
  const std::string& ViewId() const { return viewId_; }
  int PreferredPosition() const { return preferredPosition_; }
  const std::vector<std::string>& WindowNames() const { return windowNames_; }

private:
  IfListModelFactory* models_;
  unsigned commandResource_;
  std::string viewId_;
  int preferredPosition_;
  std::vector<std::string> windowNames_;
};

// Makes the factories that do not exist yet (the dockable one only in the IDE
// mode) and registers the physical-breakpoint window, every time it is called.
void RegisterBreakpointWindows();

// What the registration made, null for what it did not.
struct DbuBreakpointWindowObjects {
  DbuPhysicalBreaksWindowFactory* physical;
  DbuBreakpointWindowFactory* breakpoints;
  IfListWinFactorySpec* physicalSpec;
  DbuOfflineWindowFactory* dockable;
};
DbuBreakpointWindowObjects GetBreakpointWindowObjects();
