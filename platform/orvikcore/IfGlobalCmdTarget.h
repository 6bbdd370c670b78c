// Command targets that the IDE routes its global commands to (menu items of any part):
// a target takes part while it exists; the newest target is asked first, and the first
// that handles a command or its update request ends the routing.
#pragma once

#include "platform/win32/Win32Types.h"

class IfGlobalCmdTarget {
public:
  IfGlobalCmdTarget();
  virtual ~IfGlobalCmdTarget();
  IfGlobalCmdTarget(const IfGlobalCmdTarget&) = delete;
  IfGlobalCmdTarget& operator=(const IfGlobalCmdTarget&) = delete;

  // True when the target handled the command.
  virtual bool OnCommand(UINT) { return false; }
  // True when the target answered whether the command is enabled.
  virtual bool OnUpdateCommand(UINT, bool&) { return false; }
};

// What the IDE does when the user picks a menu item or the item is redrawn; false when no
// target handled it (the item is then disabled). A command no target takes may still open
// the window whose specification carries it (IfListWinFactorySpec).
bool IfRouteGlobalCommand(UINT id);
bool IfUpdateGlobalCommand(UINT id, bool& enabled);
