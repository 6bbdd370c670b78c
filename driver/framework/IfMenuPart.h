// A menu part of the IDE built from this library's resources; shown and hidden
// on request, withdrawn when destroyed.
#pragma once

#include "platform/win32/Win32Types.h"

#include <memory>

class IfMenuPartImpl;

class IfMenuPart {
public:
  IfMenuPart(const char* name, HMENU menu);
  IfMenuPart(const char* name, const char* secondName);
  IfMenuPart(const char* name, UINT id);
  virtual ~IfMenuPart();
  IfMenuPart(const IfMenuPart&) = delete;
  IfMenuPart& operator=(const IfMenuPart&) = delete;

  void Show();
  void Hide();
  // The menu a part made over a menu handle took over; null for the others.
  HMENU Menu() const;

private:
  std::unique_ptr<IfMenuPartImpl> impl_;
};
