// The styles of MFC's control bars, shared by tool bars and dialog bars.
#pragma once

#include "platform/win32/Win32Windows.h"

constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0800;
constexpr DWORD CBRS_TOP = 0x1800;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
