// The IDE's help launcher: looks up a help topic for the window that asked. Headless,
// each lookup is recorded in the call journal.
#pragma once

#include <string>

class IfHelpLauncher {
public:
  static IfHelpLauncher& Instance();
  void ContextHelpLookup(const std::string& topic);

private:
  IfHelpLauncher() = default;
};
