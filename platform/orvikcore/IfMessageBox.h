// The framework's message box with its "don't ask again" categories; recorded in
// the call journal and answered like MessageBoxA.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

class IfDontAskMgr {
public:
  class Category {
  public:
    Category(std::string key, int kind) : key_(std::move(key)), kind_(kind) {}
    const std::string& Key() const { return key_; }
    int Kind() const { return kind_; }

  private:
    std::string key_;
    int kind_;
  };
};

int IfMessageBox(const char* text, const char* caption, UINT flags, const IfDontAskMgr::Category* category);
int IfMessageBox(const char* text, UINT flags, const IfDontAskMgr::Category* category);
