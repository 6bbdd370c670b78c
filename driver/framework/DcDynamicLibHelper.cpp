// Loading a library for its function table, checking its API version, and the
// reports of a failed load, a missing entry and a version mismatch.
#include "driver/framework/DcDynamicLibHelper.h"

#include "driver/framework/DbuResources.h"
#include "driver/framework/MessageFormat.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32MessageBox.h"

#include <cstdio>

struct DcDynamicLibHelper::State {
  HMODULE module = nullptr;
  std::string loadedPath;
  std::string defaultName;
  FARPROC entry = nullptr;
  const void* table = nullptr;
};

namespace {

using EntryFunction = const void* (*)();

constexpr UINT kStopIcon = MB_ICONSTOP;

// A binding report: a message box with the stop icon in the IDE, else one line
// on standard error.
void ShowLibraryReport(const std::string& caption, const std::string& message) {
  if (IfUsingModeIsOW()) {
    MessageBoxA(nullptr, message.c_str(), caption.c_str(), kStopIcon);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.c_str());
  std::fflush(stderr);
}

void ReportLoadFailure(const std::string& path, DWORD error) {
  char* systemText = nullptr;
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                reinterpret_cast<LPSTR>(&systemText), 0, nullptr);
  if (length == 0 || !systemText) return;
  ShowLibraryReport(LoadResourceString(21611), "\"" + path + "\": " + systemText);
  LocalFree(systemText);
}

}  // namespace

DcDynamicLibHelper::DcDynamicLibHelper(const char* defaultLibraryName) : state_(std::make_unique<State>()) {
  if (defaultLibraryName) state_->defaultName = defaultLibraryName;
}

DcDynamicLibHelper::~DcDynamicLibHelper() { UnloadLibrary(); }

int DcDynamicLibHelper::Load(const char* path, const char* entryName) {
  if (!path || !*path) return -1;
  state_->loadedPath = path;
  if (state_->module) return 0;
  HMODULE module = LoadLibraryA(path);
  if (!module) {
    ReportLoadFailure(path, GetLastError());
    return -10;
  }
  state_->module = module;
  FARPROC entry = GetProcAddress(module, entryName);
  if (!entry) {
    MessageFormat message(21659u);
    message % entryName % path;
    ShowLibraryReport(LoadResourceString(21658), message.Str());
    return -11;
  }
  const void* table = reinterpret_cast<EntryFunction>(entry)();
  // A library whose entry answers no table cannot be used: calling through it
  // would end the host. It counts as a failed load.
  if (!table) {
    ShowLibraryReport(LoadResourceString(21611),
                      "\"" + std::string(path) + "\": the entry \"" + entryName + "\" answered no function table");
    UnloadLibrary();
    return -10;
  }
  // The binding calls the table's entries without looking again.
  if (const char* missing = NullEntry(table)) {
    ShowLibraryReport(LoadResourceString(21611), "\"" + std::string(path) + "\": the entry \"" + missing +
                                                     "\" of the function table of \"" + entryName + "\" is null");
    UnloadLibrary();
    return -10;
  }
  state_->entry = entry;
  state_->table = table;
  TableChanged();
  return 0;
}

void DcDynamicLibHelper::UnloadLibrary() {
  if (!state_->module) return;
  FreeLibrary(state_->module);
  state_->module = nullptr;
  state_->entry = nullptr;
  state_->table = nullptr;
  TableChanged();
}

const void* DcDynamicLibHelper::FunctionTable() const { return state_->table; }
bool DcDynamicLibHelper::IsLoaded() const { return state_->module != nullptr; }
const std::string& DcDynamicLibHelper::LoadedPath() const { return state_->loadedPath; }

int DcDynamicLibHelper::CheckApiVersion(int mode) const {
  const std::string& path = state_->loadedPath.empty() ? state_->defaultName : state_->loadedPath;
  int32_t major = GetMajorVersion();
  int32_t expectedMajor = GetExpectedMajorVersion();
  if (major == expectedMajor) {
    int32_t minor = GetMinorVersion();
    if (minor == GetExpectedMinorVersion()) return 0;
    ReportVersionMismatch(LoadResourceString(21574), path, GetExpectedMinorVersion(), minor, GetEntryName());
    return -13;
  }
  bool lower = static_cast<uint32_t>(major) < static_cast<uint32_t>(expectedMajor);
  if ((lower && mode == 1) || (!lower && mode == 2)) return 0;
  ReportVersionMismatch(LoadResourceString(21575), path, expectedMajor, major, GetEntryName());
  return -13;
}

void ReportVersionMismatch(const std::string& detail, const std::string& libraryPath, int32_t expected,
                           int32_t actual, const std::string& entryName) {
  std::string ownModule = "<unknown>";
  HMODULE self = nullptr;
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&ReportVersionMismatch), &self)) {
    char name[MAX_PATH];
    if (GetModuleFileNameA(self, name, sizeof name)) ownModule = name;
  }
  MessageFormat message(21573u);
  message % libraryPath % detail % expected % actual % entryName % ownModule;
  std::string caption = LoadResourceString(21610);
  if (IfUsingModeIsGUI()) {
    MessageBoxA(nullptr, message.Str().c_str(), caption.c_str(), MB_OK);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), message.Str().c_str());
  std::fflush(stderr);
}
