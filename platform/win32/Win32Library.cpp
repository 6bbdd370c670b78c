// Win32 dynamic-library calls on the dynamic loader. Handles returned by
// LoadLibraryA are counted so that FreeLibrary closes exactly what it opened.
#include "platform/win32/Win32Library.h"

#include "platform/win32/CallJournal.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace platform::win32 {

namespace {

// Answers the Win32 module calls through the dynamic loader. A module handle here is the base
// address of a mapped object, while the loader's own handle is kept only for modules opened
// through LoadLibraryA; GetProcAddress therefore gets a fresh one by reopening the object's path.
// Library names go through SharedObjectName before they reach the loader, and a failing call
// leaves its code in this per-thread variable. The table of open modules is shared by the threads
// and is touched only under its mutex.
thread_local DWORD lastError = ERROR_SUCCESS;

std::mutex& ModulesLock() {
  static std::mutex lock;
  return lock;
}

// Modules opened through LoadLibraryA: base address to loader handle and count.
struct OpenModule {
  // The single loader reference kept for the module, closed when the count falls to zero.
  void* handle;
  int count;
};

std::map<HMODULE, OpenModule>& OpenModules() {
  static std::map<HMODULE, OpenModule> modules;
  return modules;
}

// The dynamic section (l_ld) lies inside the mapped object, so looking up its address gives the
// same base address as any other address in that object. This keeps handles from LoadLibraryA and
// ModuleOfAddress comparable.
HMODULE ModuleOfLoaderHandle(void* handle) {
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
  return ModuleOfAddress(map->l_ld);
}

// The length check must come first: for a shorter name, size() - 4 would wrap round and substr
// would throw. The comparison ignores case, so "X.DLL" counts.
bool EndsWithDll(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".dll";
}

// The folder of this stand-in, where the project's shared libraries live.
std::string OwnFolder() {
  // Asking the loader about this function's own address yields the path of the object that
  // contains it. The folder keeps its trailing slash; it is empty when that path has none.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const char* SystemText(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "The system cannot find the file specified.";
    case ERROR_MOD_NOT_FOUND:
      return "The specified module could not be found.";
    case ERROR_PROC_NOT_FOUND:
      return "The specified procedure could not be found.";
    case ERROR_BAD_EXE_FORMAT:
      return "The file is not a loadable shared library.";
    default:
      return nullptr;
  }
}

}  // namespace

HMODULE ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return nullptr;
  return static_cast<HMODULE>(info.dli_fbase);
}

// Backslashes become slashes even in names without ".dll". A name with a folder stays in that
// folder without a check that the file exists; a bare one is tried beside this code first.
std::string SharedObjectName(const std::string& fileName) {
  std::string name = fileName;
  for (char& c : name)
    if (c == '\\') c = '/';
  if (!EndsWithDll(name)) return name;
  auto slash = name.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  // For "bin/Foo.DLL" the folder takes 4 of the 11 characters and the ending 4, which leaves "Foo"
  // and gives "bin/libFoo.so".
  std::string base = name.substr(folder.size(), name.size() - folder.size() - 4);
  // A name that already carries the prefix ("libqvuesim.ENU.dll") keeps it.
  std::string object = (base.rfind("lib", 0) == 0 ? base : "lib" + base) + ".so";
  if (!folder.empty()) return folder + object;
  std::string beside = OwnFolder() + object;
  if (!OwnFolder().empty() && access(beside.c_str(), F_OK) == 0) return beside;
  // Without a slash in the name, dlopen goes through its own search path.
  return object;
}

}  // namespace platform::win32

using namespace platform::win32;

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD code) { lastError = code; }

HMODULE LoadLibraryA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string object = SharedObjectName(fileName);
  // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not at the first
  // call into the library.
  void* handle = dlopen(object.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // Only a name with a slash says which file was tried. If that file exists the load itself
    // failed, perhaps for a missing dependency; a bare name is reported as not found.
    bool exists = object.find('/') != std::string::npos && access(object.c_str(), F_OK) == 0;
    SetLastError(exists ? ERROR_BAD_EXE_FORMAT : ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE module = ModuleOfLoaderHandle(handle);
  // Locked only after dlopen, since a library's initialisers may call these functions and the
  // mutex is not recursive.
  std::lock_guard<std::mutex> hold(ModulesLock());
  // A new entry starts at 0 and is raised to 1 below. Loading a library twice leaves one loader
  // reference and a count of 2, so the second FreeLibrary closes it.
  auto [it, fresh] = OpenModules().try_emplace(module, OpenModule{handle, 0});
  if (!fresh) dlclose(handle);  // the loader counts per handle; keep one
  ++it->second.count;
  SetLastError(ERROR_SUCCESS);
  return module;
}

BOOL FreeLibrary(HMODULE module) {
  void* handle = nullptr;
  {
    std::lock_guard<std::mutex> hold(ModulesLock());
    auto it = OpenModules().find(module);
    if (it == OpenModules().end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (--it->second.count > 0) return TRUE;
    handle = it->second.handle;
    OpenModules().erase(it);
  }
  // Runs after the lock is released, because the library's destructors may call back into this
  // code.
  dlclose(handle);
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  if (!module || !name) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  Dl_info info{};
  if (!dladdr(module, &info) || !info.dli_fname) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A loader handle for a module that is already mapped; it leaves the count alone.
  void* handle = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  // The main program's path may not be reopenable this way; its own handle then serves for the
  // lookup.
  if (!handle) handle = dlopen(nullptr, RTLD_NOW);
  void* symbol = dlsym(handle, name);
  const char* at = std::strrchr(name, '@');
  // The plain name is tried only after the exact one fails, and only with a leading underscore and
  // nothing but digits after the last '@'. "_DiGdiOpen@20" becomes "DiGdiOpen"; "_Foo@" and
  // "_Foo@4x" are not stripped.
  if (!symbol && name[0] == '_' && at && at[1] && std::strspn(at + 1, "0123456789") == std::strlen(at + 1)) {
    std::string plain(name + 1, at);
    symbol = dlsym(handle, plain.c_str());
  }
  // Drops just the reference taken above; the symbol's address stays good for as long as the
  // module is otherwise loaded.
  dlclose(handle);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL GetModuleHandleExA(DWORD flags, LPCSTR address, HMODULE* module) {
  if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS))
    platform::PlatformFatal("GetModuleHandleExA is provided only with GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS");
  *module = ModuleOfAddress(address);
  if (!*module) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}

HMODULE GetModuleHandleA(LPCSTR name) {
  // RTLD_NOLOAD finds a library only when the process has it mapped already.
  void* handle = name ? dlopen(SharedObjectName(name).c_str(), RTLD_NOW | RTLD_NOLOAD) : dlopen(nullptr, RTLD_NOW);
  if (!handle) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  HMODULE module = ModuleOfLoaderHandle(handle);
  // Balances the dlopen above, so asking for a handle does not keep the library loaded.
  dlclose(handle);
  return module;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  std::string path;
  // For the main program dladdr may give only the name it was started with, so its path is read
  // from /proc instead.
  if (!module || module == GetModuleHandleA(nullptr)) {
    char exe[4096];
    // readlink writes no ending zero; the count it returns sets the length of the path.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) path.assign(exe, static_cast<std::size_t>(n));
  } else {
    Dl_info info{};
    if (dladdr(module, &info) && info.dli_fname) path = info.dli_fname;
  }
  if (path.empty() || size == 0) {
    SetLastError(path.empty() ? ERROR_MOD_NOT_FOUND : ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // As on Windows: a name that does not fit is cut, ended with a zero, and the
  // full buffer size is answered.
  if (path.size() >= size) {
    // A 10-character path in a 10-byte buffer keeps 9 characters and returns 10. A path that fits
    // returns at most size - 1, so callers can tell the two apart.
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

DWORD FormatMessageA(DWORD flags, const void*, DWORD messageId, DWORD, LPSTR buffer, DWORD size, void*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM))
    platform::PlatformFatal("FormatMessageA is provided only with FORMAT_MESSAGE_FROM_SYSTEM");
  const char* text = SystemText(messageId);
  if (!text) return 0;
  std::size_t length = std::strlen(text);
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    // With this flag the buffer argument is really the address of a char pointer, and size is not
    // consulted. The caller owns the copy and releases it with LocalFree, which matches this
    // malloc.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(copy, text, length + 1);
    *reinterpret_cast<char**>(buffer) = copy;
    return static_cast<DWORD>(length);
  }
  // A text is not cut here: one of 42 characters needs a size of at least 43, or the buffer stays
  // untouched and 0 is returned.
  if (length >= size) return 0;
  std::memcpy(buffer, text, length + 1);
  return static_cast<DWORD>(length);
}

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
