// The peripheral menu's own command: "System Configuration..." opens the system
// configuration sheet. The handler exists from session start to the end of the session.
#pragma once

#include "platform/orvikcore/IfGlobalCmdTarget.h"

class PspConfiguration;

class DbuPspMainCmdHandler : public IfGlobalCmdTarget {
public:
  explicit DbuPspMainCmdHandler(PspConfiguration& configuration) : configuration_(configuration) {}
  static constexpr UINT kSystemConfigurationCommand = 37432;

  bool OnCommand(UINT id) override;
  bool OnUpdateCommand(UINT id, bool& enabled) override;

private:
  // The system configuration sheet over the session's configuration, run modally.
  void OpenSystemConfiguration();
  PspConfiguration& configuration_;
};
