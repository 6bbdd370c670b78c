// MessageBoxA: each box is written to the call journal, and its answer comes
// from the scripted answers. A box with one button needs no script; a box that
// offers a choice without a scripted answer ends the process.
#pragma once

#include "platform/win32/Win32Types.h"

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

namespace platform::win32 {

// The answer of a box of this type when nothing is scripted; 0 when it offers a choice.
int UnscriptedAnswer(UINT type);

}  // namespace platform::win32
