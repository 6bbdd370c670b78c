// String tables of the loaded modules.
#include "platform/win32/Win32Resources.h"

#include "platform/win32/Win32Library.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::win32 {

namespace {

struct Tables {
  std::mutex lock;
  // A module's tables in the order they were registered; the first that has a number wins.
  std::map<HMODULE, std::vector<std::pair<const Win32StringResource*, int>>> byModule;
};

Tables& StringTables() {
  static Tables tables;
  return tables;
}

}  // namespace

void RegisterStringTable(HMODULE module, const Win32StringResource* table, int count) {
  std::lock_guard<std::mutex> hold(StringTables().lock);
  auto& tables = StringTables().byModule[module];
  auto same = [&](const auto& entry) { return entry.first == table; };
  if (std::none_of(tables.begin(), tables.end(), same)) tables.emplace_back(table, count);
}

void WithdrawStringTable(HMODULE module, const Win32StringResource* table) {
  std::lock_guard<std::mutex> hold(StringTables().lock);
  auto it = StringTables().byModule.find(module);
  if (it == StringTables().byModule.end()) return;
  if (table) std::erase_if(it->second, [&](const auto& entry) { return entry.first == table; });
  if (!table || it->second.empty()) StringTables().byModule.erase(it);
}

const char* FindStringResource(HMODULE module, UINT id) {
  std::lock_guard<std::mutex> hold(StringTables().lock);
  auto it = StringTables().byModule.find(module);
  if (it == StringTables().byModule.end()) return nullptr;
  for (auto [table, count] : it->second) {
    auto found = std::find_if(table, table + count, [&](const Win32StringResource& r) { return r.id == id; });
    if (found != table + count) return found->text;
  }
  return nullptr;
}

StringTableRegistration::StringTableRegistration(const Win32StringResource* table, int count)
    : module_(ModuleOfAddress(this)), table_(table) {
  RegisterStringTable(module_, table, count);
}

StringTableRegistration::~StringTableRegistration() { WithdrawStringTable(module_, table_); }

}  // namespace platform::win32

int LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, int size) {
  const char* text = platform::win32::FindStringResource(module, id);
  if (!text || size <= 0) return 0;
  int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size - 1)));
  std::memcpy(buffer, text, static_cast<std::size_t>(length));
  buffer[length] = '\0';
  return length;
}

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
  const char* text = platform::win32::FindStringResource(module, id);
  if (!text || size <= 0) return 0;
  int length = static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(size - 1)));
  // Resource texts are kept in the ANSI code page (Latin-1 here): one byte, one character.
  for (int i = 0; i < length; ++i) buffer[i] = static_cast<unsigned char>(text[i]);
  buffer[length] = L'\0';
  return length;
}
