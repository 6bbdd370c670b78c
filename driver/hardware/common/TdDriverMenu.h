// The hardware libraries' driver menu (resource 2003): one popup built from a table.
#pragma once

#include "platform/win32/Win32Menu.h"

#include <span>

struct TdDriverMenuItem {
  UINT command;  // 0 for a separator
  const char* text;
};

inline HMENU TdBuildMenuFromTable(const char* title, std::span<const TdDriverMenuItem> items) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  for (const TdDriverMenuItem& item : items) {
    if (item.command == 0)
      AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(popup, MF_STRING, item.command, item.text);
  }
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<uintptr_t>(popup), title);
  return bar;
}
