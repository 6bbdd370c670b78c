// The Breakpoints window's registration, its command target and its dock factory.
#include "driver/hardware/bpwindow/DbuBpWindow.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/IfMenuPart.h"
#include "driver/hardware/bpwindow/DbuBpMfcView.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/win32/Win32Menu.h"

#include <memory>

namespace {

constexpr unsigned kCaption = 25638;
constexpr UINT kOpenCommand = 37406;
constexpr int kFactoryBaseValue = 1;
constexpr int kDockPosition = 3;

bool registered = false;
DbuBpWndFactory* factory = nullptr;

// Menu 5124.
HMENU MakeViewMenu() {
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, kOpenCommand, "Break&points");
  return menu;
}

class DbuBpCmdHandler final : public IfGlobalCmdTarget {
public:
  bool OnCommand(UINT id) override {
    if (id != kOpenCommand)
      return false;
    IfDesktop::Instance().CreateWnd(DbuBpWndFactory::kName, true);
    return true;
  }
  bool OnUpdateCommand(UINT id, bool& enabled) override {
    if (id != kOpenCommand)
      return false;
    enabled = registered;
    return true;
  }
};

DbuBpCmdHandler commandHandler;

}  // namespace

DbuBpWndFactory::DbuBpWndFactory()
    : IfPersistentDockWndFactory(kName, LoadResourceString(kCaption), kFactoryBaseValue) {}

DbuBpWndFactory::~DbuBpWndFactory() { IfDesktop::Instance().CloseWnd(kName); }

std::unique_ptr<IfDockableFrame> DbuBpWndFactory::CreateFrame(HWND dockingWindow) {
  return closing_ ? nullptr : IfMakeDockedFrame(dockingWindow, DbuBpMfcView::kRuntimeClass);
}

bool DbuBpWndFactory::GetDefaultPosition(IfDockPosition& position) {
  if (!IfPersistentDockWndFactory::GetDefaultPosition(position))
    position = {kDockPosition, {"Build", "Find-in-Files", "Tool-Output", "Debug-Log"}, 0, 0};
  return true;
}

void DbuBpWndFactory::Notify(uint8_t code) {
  if (code == kDkEventSessionEnded)
    closing_ = true;
}

// Made on the first call, so that they go before the desktop they were made in. The
// stand-in desktop keeps no saved layout, so there is none to apply again here.
void RegisterBreakpointWindow() {
  registered = true;
  static IfMenuPart menu("IP_VIEW_DBU_BREAKPOINTS", MakeViewMenu());
  menu.Show();
  static DbuBpWndFactory made;
  factory = &made;
}

DbuBpWndFactory* BreakpointWindowFactory() { return factory; }
