// Message boxes of the framework stand-in.
#include "platform/orvikcore/IfMessageBox.h"

#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32MessageBox.h"

#include <cstdio>

int IfMessageBox(const char* text, const char* caption, UINT flags, const IfDontAskMgr::Category* category) {
  char style[16];
  std::snprintf(style, sizeof style, "0x%x", flags);
  std::string line = "IfMessageBox [" + platform::JournalText(caption) + "] " + platform::JournalText(text) + " (" + style;
  if (category) line += ", don't ask again: " + category->Key();
  line += ")";
  int answer = platform::NextScriptedAnswer().value_or(platform::win32::UnscriptedAnswer(flags));
  if (answer == 0) platform::PlatformFatal("no scripted answer for " + line);
  platform::JournalRecord(line + " -> " + std::to_string(answer));
  return answer;
}

int IfMessageBox(const char* text, UINT flags, const IfDontAskMgr::Category* category) {
  return IfMessageBox(text, nullptr, flags, category);
}
