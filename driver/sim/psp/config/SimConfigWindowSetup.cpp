// The settings window's factory: the desktop makes, docks and keeps the window by its kind,
// and the factory's menu command asks the desktop to show it.
#include "driver/sim/psp/config/SimConfigWindowSetup.h"

#include "driver/sim/psp/config/SimConfigWindow.h"
#include "platform/mfc/CString.h"
#include "platform/orvikcore/IfDockWindows.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"

#include <memory>

namespace {

constexpr unsigned kSystemConfigurationCaption = 25694;
constexpr int kFactoryFlag = 1;
constexpr int kFactoryBaseValue = 1;
constexpr int kDefaultPositionCode = 3;

std::string CaptionText() {
  CString text;
  text.LoadString(kSystemConfigurationCaption);
  return text.Str();
}

class DpWindowFactoryBase {
public:
  virtual ~DpWindowFactoryBase() = default;
};

class DpWindowFactory final : public IfGlobalCmdTarget, public IfPersistentDockWndFactory, public DpWindowFactoryBase {
public:
  explicit DpWindowFactory(UINT commandId)
      : IfPersistentDockWndFactory(kSimConfigWindowKind, CaptionText(), kFactoryBaseValue), commandId_(commandId) {}

  bool OnCommand(UINT id) override {
    if (id != commandId_)
      return false;
    IfDesktop::Instance().CreateWnd(kSimConfigWindowKind, true);
    return true;
  }
  bool OnUpdateCommand(UINT id, bool& enabled) override {
    if (id != commandId_)
      return false;
    enabled = true;
    return true;
  }

  bool Query() const override { return flag_ != 0; }
  // The frame goes into the docking window and makes the settings window by its class.
  std::unique_ptr<IfDockableFrame> CreateFrame(HWND dockingWindow) override {
    return IfMakeDockedFrame(dockingWindow, SimConfigWindow::kRuntimeClass);
  }
  bool SaveState(CView& window, IfPersistentStorage*) override {
    auto* settings = dynamic_cast<SimConfigWindow*>(&window);
    return settings && settings->SaveState(nullptr);
  }
  bool RestoreState(CView& window, IfPersistentStorage*) override {
    auto* settings = dynamic_cast<SimConfigWindow*>(&window);
    return settings && settings->RestoreState(nullptr);
  }
  bool GetDefaultPosition(IfDockPosition& position) override {
    if (!IfPersistentDockWndFactory::GetDefaultPosition(position))
      position = {kDefaultPositionCode, neighbours_, 0, 0};
    return true;
  }

private:
  int flag_ = kFactoryFlag;
  UINT commandId_;
  std::vector<std::string> neighbours_;
};

struct SimConfigState {
  DbuSimConfigOwner* owner = nullptr;
  std::unique_ptr<DpWindowFactory> factory;
};

SimConfigState& State() {
  static SimConfigState state;
  return state;
}

}  // namespace

void SimConfigSetup(int32_t commandId, DbuSimConfigOwner& owner) {
  State().factory.reset();
  State().owner = &owner;
  State().factory = std::make_unique<DpWindowFactory>(static_cast<UINT>(commandId));
}

void SimConfigShutdown() {
  State().factory.reset();
  State().owner = nullptr;
}

DbuSimConfigOwner* SimConfigOwner() { return State().owner; }

IfPersistentDockWndFactory* SimConfigFactory() { return State().factory.get(); }
