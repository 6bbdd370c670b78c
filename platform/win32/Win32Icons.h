// Icon resources, headless: a module's icons are the names it registers. Loading one
// answers a handle that stands for the named icon at the asked size, the same handle each
// time; nothing is drawn, so tests read back which icon a handle is.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

struct HICON__;
using HICON = HICON__*;
using HANDLE = void*;

constexpr UINT IMAGE_ICON = 1;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;

// Null when the module has no icon of that name or the type is not an icon.
HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT flags);

namespace platform::win32 {

// "NAME WxH" for a handle LoadImageA answered, else empty.
std::string DescribeIcon(HANDLE icon);

// Registers the icon names of the module that holds the object, for its lifetime; the
// names are static data.
class IconTableRegistration {
public:
  IconTableRegistration(const char* const* names, int count);
  ~IconTableRegistration();

private:
  HMODULE module_;
  const char* const* names_;
};

}  // namespace platform::win32
