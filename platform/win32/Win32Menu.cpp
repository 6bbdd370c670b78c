// Menus of the Win32 stand-in, kept in one process-wide table.
#include "platform/win32/Win32Menu.h"

#include "platform/win32/CallJournal.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// Keeps menus as item lists in a table keyed by handle, where a handle is the address of its Menu
// and a submenu hangs on its parent through the handle stored in the item's id. One mutex guards
// both the table and the queue of scripted choices; the lookup helpers expect their caller to hold
// it. ScriptPopupPath adds to the queue, and TrackPopupMenu takes the oldest entry and plays it
// against the items, so a choice must be queued before its menu is shown.
struct Menu {
  std::vector<platform::win32::MenuItem> items;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<HMENU, std::unique_ptr<Menu>>& Menus() {
  // Never deleted, so the table stays usable while other static objects are destroyed at exit.
  static auto* menus = new std::map<HMENU, std::unique_ptr<Menu>>;
  return *menus;
}

HMENU NewMenu() {
  std::lock_guard<std::mutex> guard(Lock());
  auto menu = std::make_unique<Menu>();
  // Taken before the move. The Menu itself stays where it is on the heap, so the handle remains
  // its address.
  HMENU handle = reinterpret_cast<HMENU>(menu.get());
  Menus()[handle] = std::move(menu);
  return handle;
}

// The handle is only compared with the table's keys, never dereferenced, so an unknown one gives
// null. Use the result only while the lock is held.
Menu* Find(HMENU handle) {
  auto found = Menus().find(handle);
  return found == Menus().end() ? nullptr : found->second.get();
}

// Runs under the caller's lock, since calling DestroyMenu recursively would lock the mutex twice.
// The menu is erased last because the loop reads its items; a submenu destroyed earlier is simply
// not found.
void DestroyLocked(HMENU handle) {
  Menu* menu = Find(handle);
  if (!menu) return;
  for (const auto& item : menu->items)
    if (item.flags & MF_POPUP) DestroyLocked(reinterpret_cast<HMENU>(item.id));
  Menus().erase(handle);
}

// Valid positions run from 0 to size - 1. The pointer goes into the item vector, so a later append
// may invalidate it.
const platform::win32::MenuItem* ItemAt(HMENU handle, int position) {
  Menu* menu = Find(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  return &menu->items[static_cast<size_t>(position)];
}

// Each choice is the path of item texts through the submenus to the item chosen.
std::deque<std::vector<std::string>>& PopupChoices() {
  static auto* choices = new std::deque<std::vector<std::string>>;
  return *choices;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

BOOL AppendMenuA(HMENU handle, UINT flags, uintptr_t id, LPCSTR text) {
  std::lock_guard<std::mutex> guard(Lock());
  Menu* menu = Find(handle);
  if (!menu) return FALSE;
  // A submenu must exist before it is attached; otherwise nothing is added.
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

BOOL TrackPopupMenu(HMENU handle, UINT flags, int x, int y, int, HWND, const RECT*) {
  if (!(flags & TPM_RETURNCMD)) platform::PlatformFatal("TrackPopupMenu: only TPM_RETURNCMD menus are served");
  std::string line = "TrackPopupMenu at " + std::to_string(x) + "," + std::to_string(y) + " [";
  std::optional<std::vector<std::string>> choice;
  uintptr_t answer = 0;
  {
    std::lock_guard<std::mutex> guard(Lock());
    Menu* menu = Find(handle);
    // Leaves before a choice is taken, so an unknown handle uses up no script and journals
    // nothing.
    if (!menu) return FALSE;
    if (!PopupChoices().empty()) {
      choice = std::move(PopupChoices().front());
      PopupChoices().pop_front();
    }
    for (size_t i = 0; i < menu->items.size(); ++i) {
      const auto& item = menu->items[i];
      line += (i ? "|" : "") + (item.flags & MF_SEPARATOR ? std::string("-") : item.text);
    }
    // The user opens the submenus on the path, then chooses its last item.
    for (size_t step = 0; choice && menu && step < choice->size(); ++step) {
      const bool last = step + 1 == choice->size();
      Menu* next = nullptr;
      for (const auto& item : menu->items) {
        if (item.flags & (MF_SEPARATOR | MF_GRAYED) || item.text != (*choice)[step]) continue;
        // A popup as the last text gives no answer, as it has no command of its own. An id of 0
        // does not end the search and reads as "not offered".
        if (last && !(item.flags & MF_POPUP)) answer = item.id;
        if (!last && (item.flags & MF_POPUP)) next = Find(reinterpret_cast<HMENU>(item.id));
        if (answer || next) break;
      }
      menu = next;
    }
  }
  line += "] ";
  std::string path;
  for (const std::string& text : choice.value_or(std::vector<std::string>{})) path += (path.empty() ? "" : " > ") + text;
  if (!choice)
    line += "closed";
  else
    line += "\"" + platform::JournalText(path.c_str()) + "\"" + (answer ? "" : " not offered");
  // The journal is written after the menu lock has been released.
  platform::JournalRecord(line + " -> " + std::to_string(answer));
  return static_cast<BOOL>(answer);
}

namespace platform::win32 {

// Returns a copy, so the caller can read it without the lock while menus change.
std::vector<MenuItem> MenuItems(HMENU handle) {
  std::lock_guard<std::mutex> guard(Lock());
  Menu* menu = Find(handle);
  return menu ? menu->items : std::vector<MenuItem>{};
}

// Attached submenus count too, as each has its own table entry.
int LiveMenuCount() {
  std::lock_guard<std::mutex> guard(Lock());
  return static_cast<int>(Menus().size());
}

void ScriptPopupChoice(std::string text) { ScriptPopupPath({std::move(text)}); }

void ScriptPopupPath(std::vector<std::string> path) {
  std::lock_guard<std::mutex> guard(Lock());
  PopupChoices().push_back(std::move(path));
}

size_t ClearPopupChoices() {
  std::lock_guard<std::mutex> guard(Lock());
  const size_t dropped = PopupChoices().size();
  PopupChoices().clear();
  return dropped;
}

}  // namespace platform::win32
