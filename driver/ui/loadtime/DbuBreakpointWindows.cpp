// Breakpoint window registration at the GUI start. The four objects are made on
// first need and destroyed at unload in the reverse order of their making.
#include "driver/ui/loadtime/DbuBreakpointWindows.h"

#include "driver/framework/DbuResources.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "driver/ui/loadtime/DbuPhysicalBreakpointsWindow.h"
#include "driver/ui/loadtime/DbuUserBreakpointWindow.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"

#include <memory>
#include <optional>

namespace {

constexpr const char* kPhysicalWindow = "PHYSBPWIN";
constexpr const char* kBreakpointsWindow = "Breakpoints";
constexpr unsigned kPhysicalCaption = 25941;
constexpr unsigned kBreakpointsCaption = 25638;
constexpr unsigned kPhysicalCommand = 37451;
constexpr unsigned kBreakpointsCommand = 37406;
constexpr int kPreferredPosition = 3;

// Made in this order and destroyed in the reverse one: a function-level static
// each, constructed when first needed.
std::optional<DbuPhysicalBreaksWindowFactory>& Physical() {
  static std::optional<DbuPhysicalBreaksWindowFactory> factory;
  return factory;
}
std::optional<DbuBreakpointWindowFactory>& Breakpoints() {
  static std::optional<DbuBreakpointWindowFactory> factory;
  return factory;
}
std::unique_ptr<IfListWinFactorySpec>& PhysicalSpec() {
  static std::unique_ptr<IfListWinFactorySpec> spec;
  return spec;
}
std::unique_ptr<DbuOfflineWindowFactory>& Dockable() {
  static std::unique_ptr<DbuOfflineWindowFactory> factory;
  return factory;
}

}  // namespace

DbuBreakpointModelFactory::DbuBreakpointModelFactory(std::string windowName, unsigned captionResource)
    : windowName_(std::move(windowName)), captionResource_(captionResource) {}

std::wstring DbuBreakpointModelFactory::GetDisplayName() { return LoadResourceStringW(captionResource_); }

DbuPhysicalBreaksWindowFactory::DbuPhysicalBreaksWindowFactory()
    : DbuBreakpointModelFactory(kPhysicalWindow, kPhysicalCaption) {}

IfListModel2* DbuPhysicalBreaksWindowFactory::CreateModel() {
  return new IfUniversalTreeWrapper<DbuPhysicalBreakpointsWindow>(new DbuPhysicalBreakpointsWindow);
}

DbuBreakpointWindowFactory::DbuBreakpointWindowFactory()
    : DbuBreakpointModelFactory(kBreakpointsWindow, kBreakpointsCaption) {}

IfListModel2* DbuBreakpointWindowFactory::CreateModel() {
  return new IfUniversalFlatWrapper<DbuUserBreakpointWindow>(new DbuUserBreakpointWindow);
}

DbuOfflineWindowFactory::DbuOfflineWindowFactory(IfListModelFactory* models, unsigned commandResource,
                                                 std::string viewId, int preferredPosition,
                                                 std::vector<std::string> windowNames)
    : IfListWindowFactory2(models, std::move(windowNames)),
      DkNotifySubscriber(Deferred{}),
      IfIdleChore(true),
      models_(models),
      commandResource_(commandResource),
      viewId_(std::move(viewId)),
      preferredPosition_(preferredPosition) {
  Subscribe();
}

DbuOfflineWindowFactory::~DbuOfflineWindowFactory() { Unsubscribe(); }

IfListWindow2* DbuOfflineWindowFactory::MakeWindow() const {
  return closed_ ? nullptr : IfListWindowFactory2::MakeWindow();
}

void DbuOfflineWindowFactory::Notify(uint8_t code) {
  if (code == kDkEventSessionClosing)
    closePending_ = true;
  else if (code == kDkEventSessionEnded)
    closed_ = true;
}

bool DbuOfflineWindowFactory::OnIdleChore() {
  if (closePending_.exchange(false) && IfDesktop::Instance().GetVisibleWindow(GetWindowName()))
    IfDesktop::Instance().CloseWnd(GetWindowName());
  return false;
}

void RegisterBreakpointWindows() {
  if (!Physical()) Physical().emplace();
  std::vector<std::string> windowNames{kBreakpointsWindow, kPhysicalWindow};
  if (!Breakpoints()) Breakpoints().emplace();
  if (!PhysicalSpec())
    PhysicalSpec() =
        std::make_unique<IfListWinFactorySpec>(kPhysicalWindow, kPhysicalCommand, "", GetResourceInstance(),
                                               kPreferredPosition);
  if (IfUsingModeIsOW() && !Dockable())
    Dockable() = std::make_unique<DbuOfflineWindowFactory>(&*Breakpoints(), kBreakpointsCommand,
                                                           "IP_VIEW_DBU_BREAKPOINTS", kPreferredPosition, windowNames);
  RegisterListWindow(&*Physical(), &windowNames);
}

DbuBreakpointWindowObjects GetBreakpointWindowObjects() {
  return {Physical() ? &*Physical() : nullptr, Breakpoints() ? &*Breakpoints() : nullptr, PhysicalSpec().get(),
          Dockable().get()};
}
