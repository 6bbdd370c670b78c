// A part of the IDE's menu bar that a module contributes: made from a menu name
// and a menu handle, a second name or a numeric id, shown and hidden on request.
// Creation, showing and hiding are journalled. A part made over a menu handle
// takes the menu over and destroys it with itself.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

class IfMenuPartImpl {
public:
  IfMenuPartImpl(HINSTANCE resources, const char* name, HMENU menu);
  IfMenuPartImpl(HINSTANCE resources, const char* name, const char* secondName);
  IfMenuPartImpl(HINSTANCE resources, const char* name, UINT id);
  ~IfMenuPartImpl();
  IfMenuPartImpl(const IfMenuPartImpl&) = delete;
  IfMenuPartImpl& operator=(const IfMenuPartImpl&) = delete;

  void Show();
  void Hide();
  bool Visible() const { return visible_; }
  HMENU Menu() const { return menu_; }

private:
  std::string description_;
  bool visible_ = false;
  HMENU menu_ = nullptr;
};
