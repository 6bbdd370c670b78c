// Win32 menus, headless: menu bars and popup menus are handles to item lists that
// can be read back, so that tests see exactly which items a driver built, in order.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// With MF_POPUP the id is the popup's handle, which the menu then owns.
BOOL AppendMenuA(HMENU menu, UINT flags, uintptr_t id, LPCSTR text);
// Destroys the menu and every popup it owns; FALSE for an unknown handle.
BOOL DestroyMenu(HMENU menu);
int GetMenuItemCount(HMENU menu);
// The item's command id; -1 for a popup or separator, or a bad position.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);

namespace platform::win32 {

struct MenuItem {
  UINT flags;
  uintptr_t id;
  std::string text;
};

// The items of a live menu; empty for an unknown handle.
std::vector<MenuItem> MenuItems(HMENU menu);
// How many menus exist, so a test sees menus that nobody destroyed.
int LiveMenuCount();

}  // namespace platform::win32
