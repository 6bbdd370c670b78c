// String resources of the driver library and the module's resource instance.
// The library's own string table (DbuStrings.def) is registered for the module
// that holds this code when the module is loaded.
#include "driver/framework/DbuResources.h"

#include "platform/orvikcore/IfModule.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/mfc/CWnd.h"
#include "platform/orvikcore/IfText.h"
#include "platform/win32/Win32Icons.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Resources.h"

#include <atomic>
#include <iterator>

namespace {

const Win32StringResource kDriverStrings[] = {
#define DBU_STRING(id, text) {id, text},
#include "driver/framework/DbuStrings.def"
#undef DBU_STRING
};

const platform::win32::StringTableRegistration driverStrings(kDriverStrings,
                                                             static_cast<int>(std::size(kDriverStrings)));

// The tool strips' button icons.
const char* const kDriverIcons[] = {
    "IDI_DBU_PROF_CLOCK", "IDI_DBU_PROF_RESET",    "IDI_DBU_PROF_SAVE",       "IDI_DBU_PROF_GRAPH",
    "IDI_DBU_PROF_SNAP",  "IDI_DBU_TRACE_MOVE_UP", "IDI_DBU_TRACE_MOVE_DOWN", "IDI_DBU_TRACE_ONOFF",
    "IDI_DBU_TRACE_CLEAR", "IDI_DBU_TRACE_MIXEDMODE", "IDI_DBU_TRACE_BROWSE", "IDI_DBU_TRACE_FIND",
    "IDI_DBU_TRACE_SETTINGS", "IDI_DBU_TRACE_COLUMNS",
};
const platform::win32::IconTableRegistration driverIcons(kDriverIcons, static_cast<int>(std::size(kDriverIcons)));

std::atomic<HINSTANCE> ownInstance{nullptr};
std::atomic<bool> ownInstanceSet{false};
std::atomic<AFX_EXTENSION_MODULE*> languageModule{nullptr};

HINSTANCE ThisLibrary() {
  return ownInstanceSet ? ownInstance.load() : driverStrings.Module();
}

std::string FolderAndName(const std::string& path) {
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

}  // namespace

bool LoadModuleString(unsigned id, CString& out) {
  if (HINSTANCE owner = IfDynamicCmdModule(id)) {
    if (owner != GetResourceInstance()) return false;
    id = IfDynamicCmd2ModuleLocal(id);
  }
  if (const char* text = platform::win32::FindStringResource(GetResourceInstance(), id)) {
    out = text;
    return true;
  }
  if (AfxLoadString(id, out)) return true;
  out.Empty();
  return false;
}

void SetButtonIcons(CWnd& strip, std::initializer_list<std::pair<UINT, const char*>> icons) {
  for (const auto& [id, name] : icons)
    if (CWnd* button = strip.GetDlgItem(static_cast<int>(id)))
      button->SendMessage(BM_SETIMAGE, IMAGE_ICON,
                          reinterpret_cast<LPARAM>(LoadImageA(GetResourceInstance(), name, IMAGE_ICON, 16, 16,
                                                              LR_DEFAULTCOLOR)));
}

void FormatFailedValue(std::string& out, int value, const char* tag, int extra) {
  out = "<" + std::to_string(value) + " (failed: " + (tag ? tag : "");
  if (extra != 0) out += ", " + std::to_string(extra);
  out += ")>";
}

std::string LoadResourceString(unsigned id) {
  CString text;
  if (LoadModuleString(id, text)) return text.Str();
  std::string failed;
  FormatFailedValue(failed, static_cast<int>(id), "LoadStr");
  return failed;
}

std::wstring LoadResourceStringW(unsigned id) {
  CString text;
  if (LoadModuleString(id, text)) return IfM2U(text.Str());
  std::string failed;
  FormatFailedValue(failed, static_cast<int>(id), "LoadStrW");
  return IfM2U(failed);
}

void InitFrameworkModule(HINSTANCE instance) {
  ownInstance = instance;
  ownInstanceSet = true;
  IfCompareStubFrameworkGeneration(instance, kIfFrameworkGeneration);
}

HINSTANCE GetResourceInstance() {
  if (AFX_EXTENSION_MODULE* module = languageModule.load()) return module->hResource;
  return ThisLibrary();
}

HINSTANCE LoadLanguageDll(const char* modulePath) {
  std::string language = IfGetCurrentLanguage();
  std::string stem = FolderAndName(modulePath ? modulePath : "");
  if (HINSTANCE found = LoadLibraryA((stem + "." + language + ".dll").c_str())) return found;
  if (language == "ENU") return nullptr;
  return LoadLibraryA((stem + ".ENU.dll").c_str());
}

void LoadLanguageResources(AFX_EXTENSION_MODULE& module) {
  languageModule = &module;
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(module.hModule, path, sizeof path);
  if (length == 0 || length >= sizeof path) return;
  HINSTANCE language = LoadLanguageDll(path);
  if (!language) return;
  IfRegisterResourceModuleHandle(module.hModule, language);
  module.hResource = language;
}

void UnloadLanguageResources(AFX_EXTENSION_MODULE& module) {
  languageModule = nullptr;
  if (module.hResource == module.hModule) return;
  IfUnregisterResourceModuleHandle(module.hModule);
  FreeLibrary(module.hResource);
  module.hResource = module.hModule;
}

void UseLanguageResourcesForMfc() {
  static AFX_EXTENSION_MODULE program;
  program.hModule = GetModuleHandleA(nullptr);
  program.hResource = ThisLibrary();
  LoadLanguageResources(program);
  AfxSetResourceHandle(program.hResource);
}

bool IsGuiMode() { return IfUsingModeIsGUI(); }
