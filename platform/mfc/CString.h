// MFC's narrow string class, as far as the drivers use it.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

class CString {
public:
  CString() = default;
  CString(const char* text) : text_(text ? text : "") {}
  CString(std::string text) : text_(std::move(text)) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const char* GetString() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }
  const std::string& Str() const { return text_; }

  // Loads a string resource through the resource chain (AfxLoadString).
  BOOL LoadString(UINT id);

  CString& operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
  }
  bool operator==(const char* text) const { return text_ == (text ? text : ""); }

private:
  std::string text_;
};
