// The settings window's command and options owner. The window itself, its dockable frame
// and its factory are still to come: its command stops loudly until they exist.
#include "driver/sim/psp/config/SimConfigWindowSetup.h"

#include "driver/framework/DbuReports.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"

#include <memory>

namespace {

class SimConfigCommand final : public IfGlobalCmdTarget {
public:
  explicit SimConfigCommand(UINT id) : id_(id) {}
  bool OnCommand(UINT id) override {
    if (id != id_)
      return false;
    ReportInternalError("SimConfigWindow: not built yet");
    return true;
  }
  bool OnUpdateCommand(UINT id, bool& enabled) override {
    if (id != id_)
      return false;
    enabled = true;
    return true;
  }

private:
  UINT id_;
};

struct SimConfigState {
  DbuSimConfigOwner* owner = nullptr;
  std::unique_ptr<SimConfigCommand> command;
};

SimConfigState& State() {
  static SimConfigState state;
  return state;
}

}  // namespace

void SimConfigSetup(int32_t commandId, DbuSimConfigOwner& owner) {
  State().owner = &owner;
  State().command = std::make_unique<SimConfigCommand>(static_cast<UINT>(commandId));
}

void SimConfigShutdown() {
  State().command.reset();
  State().owner = nullptr;
}

DbuSimConfigOwner* SimConfigOwner() { return State().owner; }
