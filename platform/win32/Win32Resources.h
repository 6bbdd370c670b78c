// String resources: each module registers its string table when it is loaded,
// and LoadStringA/LoadStringW look a number up in one module's table.
#pragma once

#include "platform/win32/Win32Types.h"

struct Win32StringResource {
  UINT id;
  const char* text;
};

// Copies the text into the buffer, cut to fit and ended with a zero; answers the
// number of characters copied, 0 when the module has no such string.
int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size);
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size);

namespace platform::win32 {

// The table stays the caller's (static data) until it is withdrawn. A module may have
// several (one per component that brings texts of its own); a number is looked up in
// them in the order they were registered.
void RegisterStringTable(HMODULE module, const Win32StringResource* table, int count);
// Withdraws one table of the module, or all of them when `table` is null.
void WithdrawStringTable(HMODULE module, const Win32StringResource* table = nullptr);
// The text itself, or null.
const char* FindStringResource(HMODULE module, UINT id);

// Registers the table of the module that holds the object for the module's
// lifetime; define one per table at namespace scope.
class StringTableRegistration {
public:
  StringTableRegistration(const Win32StringResource* table, int count);
  ~StringTableRegistration();
  HMODULE Module() const { return module_; }

private:
  HMODULE module_;
  const Win32StringResource* table_;
};

}  // namespace platform::win32
