// Loading a driver library and taking its entry table.
#include "tools/qvuehost/DriverLibrary.h"

#include "tools/qvuehost/DriverTable.h"

#include <dlfcn.h>
#include <unistd.h>

#include <exception>

std::string Thrown(const std::exception_ptr& thrown) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& e) {
    return std::string(": ") + e.what();
  } catch (...) {
    return "";
  }
}

std::string DriverLibraryPath(const std::string& driver) {
  if (driver.find('/') != std::string::npos)
    return driver;
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return "lib" + driver + ".so";
  std::string folder(self, static_cast<std::size_t>(n));
  folder = folder.substr(0, folder.rfind('/'));
  folder = folder.substr(0, folder.rfind('/'));
  return folder + "/lib/lib" + driver + ".so";
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool OpenDriverLibrary(const std::string& driver, DriverLibrary& library, std::string& fault, bool& loaded) {
  const std::string path = DriverLibraryPath(driver);
  loaded = false;
  // A driver's functions are bound at their first call (its data at once): a session calls
  // few of the hundreds of functions a driver library imports. The library stays mapped
  // after it is closed: a driver keeps objects for the life of the process (its windows'
  // factories, its subscriber lists), which unmapping would orphan.
  library.handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (!library.handle) {
    fault = "cannot load " + path + ": " + dlerror();
    return false;
  }
  loaded = true;
  library.name = BaseName(path);
  auto api = reinterpret_cast<DkDriverApiFn>(dlsym(library.handle, DK_DRIVER_API_ENTRY));
  if (!api) {
    fault = library.name + ": exports no " + DK_DRIVER_API_ENTRY;
    return false;
  }
  const DkDriverEntries* answered = nullptr;
  try {
    answered = api();
  } catch (...) {
    fault = library.name + ": an exception left " + DK_DRIVER_API_ENTRY + Thrown(std::current_exception());
    return false;
  }
  if (!answered) {
    fault = library.name + ": answers no driver table from " + DK_DRIVER_API_ENTRY;
    return false;
  }
  // The host calls through its own checked copy of the table.
  std::string why;
  if (!host::TakeDriverTable(answered, library.entries, why)) {
    fault = library.name + ": " + why;
    return false;
  }
  return true;
}

std::optional<int> CallGuiModule(void* library, const char* name) {
  auto module = reinterpret_cast<DkGuiModuleFn>(dlsym(library, name));
  if (!module)
    return std::nullopt;
  return module();
}
