// A menu item named by its path: each step is looked for in its own submenu only, neither
// in the submenus nested in it nor in the items past its close.
#include "tools/qvuehost/MenuPath.h"

#include <gtest/gtest.h>

namespace {

using Item = IfListModel2::MenuItem;

TEST(MenuPath, EachStepSearchesItsOwnSubmenuOnly) {
  const std::vector<Item> menu = {
      {L"Go", 1, true},     {L">First", 0, false}, {L"A", 10, true},       {L">Inner", 0, false},
      {L"X", 11, true},     {L"<", 0, false},      {L"<", 0, false},       {L">Second Menu", 0, false},
      {L"X", 20, true},     {L"B", 21, true},      {L"<", 0, false},       {L"Tail", 30, true},
  };
  const struct {
    const char* path;
    int32_t id;  // 0: no such item
  } cases[] = {
      {"Go", 1},
      {"Tail", 30},
      {"X", 0},  // only inside submenus
      {"First > A", 10},
      {"First > Inner > X", 11},
      {"First>Inner>X", 11},
      {"\"Second Menu\" > X", 20},
      {"Second Menu > B", 21},
      // Past First's close lies the next submenu, which is not First's.
      {"First > B", 0},
      {"First > X", 0},
      {"Second Menu > Tail", 0},
      {"Inner > X", 0},
      {"Missing > A", 0},
      {"First > Inner", 0},  // a submenu, not an item
  };
  for (const auto& c : cases) {
    const std::optional<Item> item = qvuehost::MenuItemNamed(menu, qvuehost::ItemPath(c.path));
    EXPECT_EQ(item ? item->id : 0, c.id) << c.path;
  }
}

}  // namespace
