// The driver's own menu commands in the IDE: the interrupt setup, the forced-interrupt
// window and the memory access setup. The setups are refused while the target runs; the
// forced-interrupt window waits for the first program load of the handler's life.
#pragma once

#include "driver/framework/DkNotify.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"

class TduDriver;

class TduDrvrCmdHandler final : public IfGlobalCmdTarget, public DkNotifySubscriber {
public:
  static constexpr UINT kForcedInterruptCommand = 54560;
  static constexpr UINT kInterruptSetupCommand = 54561;
  static constexpr UINT kMemoryAccessSetupCommand = 54562;

  explicit TduDrvrCmdHandler(TduDriver& driver) : driver_(driver) {}

  void Notify(uint8_t code) override;
  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(UINT id, bool& enabled) override;
  // Whether the command's menu item carries a check mark.
  bool IsChecked(UINT id) const;

private:
  TduDriver& driver_;
  bool forcedWindowEnabled_ = false;
};
