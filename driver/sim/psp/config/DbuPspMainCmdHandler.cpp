// Command routing of the peripheral menu.
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"

#include "driver/framework/DbuReports.h"

bool DbuPspMainCmdHandler::OnCommand(UINT id) {
  if (id != kSystemConfigurationCommand)
    return false;
  OpenSystemConfiguration();
  return true;
}

bool DbuPspMainCmdHandler::OnUpdateCommand(UINT id, bool& enabled) {
  if (id != kSystemConfigurationCommand)
    return false;
  enabled = true;
  return true;
}

// The sheet with its stimuli, required-units and excluded-units pages is still to come.
void DbuPspMainCmdHandler::OpenSystemConfiguration() {
  ReportInternalError("OpenSystemConfiguration: not built yet");
}
