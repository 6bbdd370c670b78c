// The icon names of the loaded modules and the handles loaded from them.
#include "platform/win32/Win32Icons.h"

#include "platform/win32/Win32Library.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

struct LoadedIcon {
  std::string description;
};

struct Icons {
  std::mutex lock;
  std::map<HMODULE, std::vector<std::pair<const char* const*, int>>> byModule;
  // Kept to the process's end: a handle stays valid once given out.
  std::map<std::tuple<HMODULE, std::string, int, int>, std::unique_ptr<LoadedIcon>> loaded;
};

Icons& TheIcons() {
  static auto* icons = new Icons;
  return *icons;
}

bool HasIcon(const Icons& icons, HMODULE module, const std::string& name) {
  const auto it = icons.byModule.find(module);
  if (it == icons.byModule.end())
    return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const auto& table) {
    return std::find(table.first, table.first + table.second, name) != table.first + table.second;
  });
}

}  // namespace

HANDLE LoadImageA(HINSTANCE module, LPCSTR name, UINT type, int width, int height, UINT) {
  Icons& icons = TheIcons();
  std::lock_guard<std::mutex> hold(icons.lock);
  if (type != IMAGE_ICON || !name || !HasIcon(icons, module, name))
    return nullptr;
  std::unique_ptr<LoadedIcon>& icon = icons.loaded[{module, name, width, height}];
  if (!icon)
    icon = std::make_unique<LoadedIcon>(
        LoadedIcon{std::string(name) + " " + std::to_string(width) + "x" + std::to_string(height)});
  return icon.get();
}

namespace platform::win32 {

std::string DescribeIcon(HANDLE icon) {
  Icons& icons = TheIcons();
  std::lock_guard<std::mutex> hold(icons.lock);
  for (const auto& [key, loaded] : icons.loaded)
    if (loaded.get() == icon)
      return loaded->description;
  return {};
}

IconTableRegistration::IconTableRegistration(const char* const* names, int count)
    : module_(ModuleOfAddress(this)), names_(names) {
  std::lock_guard<std::mutex> hold(TheIcons().lock);
  TheIcons().byModule[module_].emplace_back(names, count);
}

IconTableRegistration::~IconTableRegistration() {
  std::lock_guard<std::mutex> hold(TheIcons().lock);
  auto it = TheIcons().byModule.find(module_);
  if (it == TheIcons().byModule.end())
    return;
  std::erase_if(it->second, [&](const auto& table) { return table.first == names_; });
  if (it->second.empty())
    TheIcons().byModule.erase(it);
}

}  // namespace platform::win32
