// The help launcher of the framework stand-in.
#include "platform/orvikcore/IfHelpLauncher.h"

#include "platform/win32/CallJournal.h"

IfHelpLauncher& IfHelpLauncher::Instance() {
  static IfHelpLauncher launcher;
  return launcher;
}

void IfHelpLauncher::ContextHelpLookup(const std::string& topic) {
  platform::JournalRecord("IfHelpLauncher::ContextHelpLookup " + topic);
}
