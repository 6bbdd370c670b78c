// Menus of the Win32 stand-in, kept in one process-wide table.
#include "platform/win32/Win32Menu.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Menu {
  std::vector<platform::win32::MenuItem> items;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<HMENU, std::unique_ptr<Menu>>& Menus() {
  static auto* menus = new std::map<HMENU, std::unique_ptr<Menu>>;
  return *menus;
}

HMENU NewMenu() {
  std::lock_guard<std::mutex> guard(Lock());
  auto menu = std::make_unique<Menu>();
  HMENU handle = reinterpret_cast<HMENU>(menu.get());
  Menus()[handle] = std::move(menu);
  return handle;
}

Menu* Find(HMENU handle) {
  auto found = Menus().find(handle);
  return found == Menus().end() ? nullptr : found->second.get();
}

void DestroyLocked(HMENU handle) {
  Menu* menu = Find(handle);
  if (!menu) return;
  for (const auto& item : menu->items)
    if (item.flags & MF_POPUP) DestroyLocked(reinterpret_cast<HMENU>(item.id));
  Menus().erase(handle);
}

const platform::win32::MenuItem* ItemAt(HMENU handle, int position) {
  Menu* menu = Find(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  return &menu->items[static_cast<size_t>(position)];
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

BOOL AppendMenuA(HMENU handle, UINT flags, uintptr_t id, LPCSTR text) {
  std::lock_guard<std::mutex> guard(Lock());
  Menu* menu = Find(handle);
  if (!menu) return FALSE;
  if ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(id))) return FALSE;
  menu->items.push_back({flags, id, (flags & MF_SEPARATOR) || !text ? std::string() : std::string(text)});
  return TRUE;
}

BOOL DestroyMenu(HMENU handle) {
  std::lock_guard<std::mutex> guard(Lock());
  if (!Find(handle)) return FALSE;
  DestroyLocked(handle);
  return TRUE;
}

int GetMenuItemCount(HMENU handle) {
  std::lock_guard<std::mutex> guard(Lock());
  Menu* menu = Find(handle);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  std::lock_guard<std::mutex> guard(Lock());
  const auto* item = ItemAt(handle, position);
  if (!item || (item->flags & (MF_POPUP | MF_SEPARATOR))) return static_cast<UINT>(-1);
  return static_cast<UINT>(item->id);
}

HMENU GetSubMenu(HMENU handle, int position) {
  std::lock_guard<std::mutex> guard(Lock());
  const auto* item = ItemAt(handle, position);
  return item && (item->flags & MF_POPUP) ? reinterpret_cast<HMENU>(item->id) : nullptr;
}

namespace platform::win32 {

std::vector<MenuItem> MenuItems(HMENU handle) {
  std::lock_guard<std::mutex> guard(Lock());
  Menu* menu = Find(handle);
  return menu ? menu->items : std::vector<MenuItem>{};
}

int LiveMenuCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return static_cast<int>(Menus().size());
}

}  // namespace platform::win32
