// String tables of the loaded modules.
#include "platform/win32/Win32Resources.h"

#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32ModuleTables.h"

#include <algorithm>
#include <cstring>

namespace platform::win32 {

namespace {

// Finds texts by number in tables that modules register. A StringTableRegistration object adds its
// table on construction and withdraws it on destruction; LoadStringA and LoadStringW go through
// FindStringResource and copy what it finds into the caller's buffer.
Win32ModuleTables<Win32StringResource>& StringTables() {
  static Win32ModuleTables<Win32StringResource> tables;
  return tables;
}

}  // namespace

void RegisterStringTable(HMODULE module, const Win32StringResource* table, int count) {
  StringTables().Register(module, table, count);
}

void WithdrawStringTable(HMODULE module, const Win32StringResource* table) {
  StringTables().Withdraw(module, table);
}

// The pointer leads into the registered table itself, so it is good only while the owning module
// stays loaded.
const char* FindStringResource(HMODULE module, UINT id) {
  const Win32StringResource* found =
      StringTables().Find(module, [&](const Win32StringResource& r) { return r.id == id; });
  return found ? found->text : nullptr;
}

// The object's own address identifies its module, which works only for an object with static
// storage; one on the stack or heap lies in no module.
StringTableRegistration::StringTableRegistration(const Win32StringResource* table, int count)
    : module_(ModuleOfAddress(this)), table_(table) {
  RegisterStringTable(module_, table, count);
}

// Runs as the module unloads, so no pointer to its table is left behind.
StringTableRegistration::~StringTableRegistration() { WithdrawStringTable(module_, table_); }

}  // namespace platform::win32

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  const char* text = platform::win32::FindStringResource(module, id);
  if (!text || size <= 0) return 0;
  // One place is kept for the ending zero: "Hello" with size 4 becomes "Hel" and returns 3.
  int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text, static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

// Each byte is widened as unsigned, so 0xE9 stays 0xE9 where a signed char would turn negative.
int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  const char* text = platform::win32::FindStringResource(module, id);
  if (!text || size <= 0) return 0;
  int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size - 1)));
  // Resource texts are kept in the ANSI code page (Latin-1 here): one byte, one character.
  for (int i = 0; i < length; ++i) buffer[i] = static_cast<unsigned char>(text[i]);
  buffer[length] = L'\0';
  return length;
}
