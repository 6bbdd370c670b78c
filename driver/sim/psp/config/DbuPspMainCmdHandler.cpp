// Command routing of the peripheral menu.
#include "driver/sim/psp/config/DbuPspMainCmdHandler.h"

#include "driver/sim/psp/config/CPspSimSystemConfigSheet.h"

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

void DbuPspMainCmdHandler::OpenSystemConfiguration() { OpenSystemConfigurationSheet(configuration_); }
