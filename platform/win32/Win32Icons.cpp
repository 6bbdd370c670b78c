// The icon names of the loaded modules and the handles loaded from them.
#include "platform/win32/Win32Icons.h"

#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32ModuleTables.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <tuple>

namespace {

struct Icons {
  platform::win32::Win32ModuleTables<const char*> names;
  std::mutex lock;
  // Kept to the process's end: a handle stays valid once given out.
  std::map<std::tuple<HMODULE, std::string, int, int>, std::unique_ptr<std::string>> loaded;
};

Icons& TheIcons() {
  // Never deleted, so the tables and handles outlast static destruction, when an
  // IconTableRegistration may still withdraw its names.
  static auto* icons = new Icons;
  return *icons;
}

}  // namespace

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT) {
  Icons& icons = TheIcons();
  // The null test must come before Find, because the predicate compares the characters of the
  // name, not the pointers.
  if (type != IMAGE_ICON || !name ||
      !icons.names.Find(module, [&](const char* known) { return std::string_view(known) == name; }))
    return nullptr;
  std::lock_guard<std::mutex> hold(icons.lock);
  // The size is part of the key: "APP" at 16x16 and at 32x32 are two handles, while a repeated
  // request finds its slot filled and gets the same one.
  std::unique_ptr<std::string>& icon = icons.loaded[{module, name, width, height}];
  if (!icon)
    icon = std::make_unique<std::string>(std::string(name) + " " + std::to_string(width) + "x" +
                                         std::to_string(height));
  return icon.get();
}

namespace platform::win32 {

std::string DescribeIcon(HANDLE icon) {
  Icons& icons = TheIcons();
  std::lock_guard<std::mutex> hold(icons.lock);
  // Compares pointers without dereferencing the handle, so a foreign one simply gives the empty
  // text.
  for (const auto& [key, loaded] : icons.loaded)
    if (loaded.get() == icon)
      return *loaded;
  return {};
}

// The module comes from the address of this object itself, so where the object is placed decides
// who owns the names. The names pointer is kept because the destructor withdraws the table by it.
IconTableRegistration::IconTableRegistration(const char* const* names, int count)
    : module_(ModuleOfAddress(this)), names_(names) {
  TheIcons().names.Register(module_, names, count);
}

IconTableRegistration::~IconTableRegistration() { TheIcons().names.Withdraw(module_, names_); }

}  // namespace platform::win32
