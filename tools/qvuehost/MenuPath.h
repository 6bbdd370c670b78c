// A context menu item named by its path through the submenus, as the host's `menu` commands
// take it: `"New Breakpoint" > Data`.
#pragma once

#include "platform/orvikcore/IfListModel.h"

#include <optional>
#include <string>
#include <vector>

namespace qvuehost {

// The texts of the submenus down to the item, quotes taken off.
std::vector<std::string> ItemPath(const std::string& text);

// The item at the end of the path in a menu's flat list, where a submenu opens with an item
// ">TEXT" and closes with "<"; none when a step is missing from its own (sub)menu.
std::optional<IfListModel2::MenuItem> MenuItemNamed(const std::vector<IfListModel2::MenuItem>& items,
                                                    const std::vector<std::string>& path);

}  // namespace qvuehost
