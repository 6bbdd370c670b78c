// The peripheral menu's own command: "System Configuration..." opens the system
// configuration sheet. The handler exists from session start to the end of the session.
#pragma once

#include "platform/orvikcore/IfGlobalCmdTarget.h"

class DbuPspMainCmdHandler : public IfGlobalCmdTarget {
public:
  static constexpr UINT kSystemConfigurationCommand = 37432;

  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(UINT id, bool& enabled) override;

private:
  void OpenSystemConfiguration();
};
