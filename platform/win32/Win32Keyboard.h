// The keyboard of the Win32 stand-in: a US layout's scan codes and key names,
// as the virtual-key mapping and key-name functions answer them.
#pragma once

#include "platform/win32/Win32Types.h"

constexpr UINT MAPVK_VK_TO_VSC = 0;

// The scan code of a virtual key (map type 0); 0 for keys the layout lacks and
// for the other map types.
UINT MapVirtualKeyA(UINT code, UINT mapType);
// The name of the key in bits 16 to 23 of lParam, bit 24 selecting the extended
// key; copied cut to size - 1 characters. The length written, 0 for no name.
int GetKeyNameTextA(LONG lParam, LPSTR buffer, int size);
