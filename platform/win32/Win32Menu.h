// Win32 menus, headless: menu bars and popup menus are handles to item lists that
// can be read back, so that tests see exactly which items a driver built, in order.
#pragma once

#include "platform/win32/Win32Windows.h"

#include <string>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;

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
// Shows a popup menu and waits for the user's choice, which comes from the scripted
// choices: the item with the scripted text is chosen; no script, or a text the menu does
// not have, closes the menu with no choice (0). With TPM_RETURNCMD the answer is the
// chosen command; the stand-in sends no WM_COMMAND, so only TPM_RETURNCMD menus are
// served. Each menu shown is recorded in the call journal with its items and answer.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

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
// The user's choice in the next popup menu shown, by item text; consumed oldest first.
void ScriptPopupChoice(std::string text);
// The same for an item of a submenu: the texts of the submenus opened on the way, then the
// item's.
void ScriptPopupPath(std::vector<std::string> path);
// Drops the choices no menu consumed; answers how many there were.
size_t ClearPopupChoices();

}  // namespace platform::win32
