// Message boxes of the stand-in: recorded, answered from the script.
#include "platform/win32/Win32MessageBox.h"

#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Windows.h"

#include <cstdio>

namespace platform::win32 {

// Answers message boxes without showing them: MessageBoxA takes the next scripted answer or else
// this default, then journals the box with the result. The mask drops the icon bits, so type 0x40
// still gives IDOK, while 0x24 gives 0.
int UnscriptedAnswer(UINT type) { return (type & MB_TYPEMASK) == MB_OK ? IDOK : 0; }

}  // namespace platform::win32

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  char style[16];
  std::snprintf(style, sizeof style, "0x%x", type);
  std::string line = "MessageBoxA [" + platform::JournalText(caption) + "] " + platform::JournalText(text) + " (" + style + ")";
  int answer = platform::NextScriptedAnswer().value_or(platform::win32::UnscriptedAnswer(type));
  // Zero means no answer, so a scripted 0 stops here too, before anything is journaled.
  if (answer == 0) platform::PlatformFatal("no scripted answer for " + line);
  platform::JournalRecord(line + " -> " + std::to_string(answer));
  return answer;
}

BOOL MessageBeep(UINT type) {
  platform::JournalRecord("MessageBeep " + std::to_string(type));
  return TRUE;
}
