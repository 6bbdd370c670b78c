// What the common hardware driver asks of the hardware driver library it is linked into.
// Every library defines each of these once, so that one it forgets fails the link. The
// questions of the shared debugger code go to the driver object instead (DbuDriverLink.h).
#pragma once

#include "platform/win32/Win32Types.h"

// The library's driver menu (resource 2003): one popup.
HMENU TdBuildDriverMenu();
