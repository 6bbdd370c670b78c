// One item of the context-menu list that a timeline window, its axis and its stripes fill.
// A text of ">" and a title opens a submenu, "<" closes it, an empty text is a separator.
#pragma once

#include <cstdint>
#include <string>

struct MenuEntry {
  std::wstring text;
  int32_t id = 0;
  bool enabled = true;
  bool checked = false;
  friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};
