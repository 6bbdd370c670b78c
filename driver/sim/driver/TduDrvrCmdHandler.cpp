// The driver's menu commands and their menu states.
#include "driver/sim/driver/TduDrvrCmdHandler.h"

#include "driver/sim/driver/DbuMemoryAccessConfigDlg.h"
#include "driver/sim/driver/TduDriver.h"
#include "driver/sim/driver/TduInterruptApi.h"
#include "driver/sim/driver/TduIrqSetupDialog.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "platform/orvikcore/IfListWindows.h"

void TduDrvrCmdHandler::Notify(uint8_t code) {
  if (code == kDkEventSessionStarted)
    forcedWindowEnabled_ = true;
}

bool TduDrvrCmdHandler::OnCommand(UINT id) {
  switch (id) {
  case kForcedInterruptCommand: IfDesktop::Instance().CreateWnd("DRIVER_INTERRUPT_FORCED", true); return true;
  case kInterruptSetupCommand: {
    TduInterruptApi* interrupts = driver_.GetInterruptApi();
    if (!interrupts)
      return true;
    TduIrqSetupDialog dialog(*interrupts);
    dialog.DoModal();
    return true;
  }
  case kMemoryAccessSetupCommand: {
    TduMemoryMapSim* map = driver_.GetMemoryMapSim();
    if (!map)
      return true;
    DbuMemoryAccessConfigDlg dialog(static_cast<int>(map->ModelLevel()), *map);
    dialog.DoModal();
    return true;
  }
  default: return false;
  }
}

bool TduDrvrCmdHandler::OnUpdateCommand(UINT id, bool& enabled) {
  switch (id) {
  case kForcedInterruptCommand: enabled = forcedWindowEnabled_; return true;
  case kInterruptSetupCommand:
  case kMemoryAccessSetupCommand: enabled = !driver_.IsTargetRunning(); return true;
  default: return false;
  }
}

bool TduDrvrCmdHandler::IsChecked(UINT id) const {
  if (id == kInterruptSetupCommand) {
    TduInterruptApi* interrupts = driver_.GetInterruptApi();
    return interrupts && interrupts->IsEnabled();
  }
  if (id == kMemoryAccessSetupCommand) {
    TduMemoryMapSim* map = driver_.GetMemoryMapSim();
    return map && map->IsEnabled();
  }
  return false;
}
