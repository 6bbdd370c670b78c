// Texts from the string resources by number, and the module start-up duties
// towards the IDE framework: the library's instance, the optional language
// resource library and the framework generation check.
#pragma once

#include "platform/mfc/AfxModule.h"
#include "platform/mfc/CString.h"
#include "platform/win32/Win32Types.h"

#include <initializer_list>
#include <string>
#include <utility>

class CWnd;

bool LoadModuleString(unsigned id, CString& out);
// The text, or "<id (failed: LoadStr)>" when no module has it.
std::string LoadResourceString(unsigned id);
std::wstring LoadResourceStringW(unsigned id);
// "<value (failed: tag)>", or "<value (failed: tag, extra)>" when extra is not 0.
void FormatFailedValue(std::string& out, int value, const char* tag, int extra = 0);

void InitFrameworkModule(HINSTANCE instance);
// The language resource library when one is loaded, else this library.
HINSTANCE GetResourceInstance();
// Each named button of the tool strip shows its icon, 16 x 16, from the resource module.
void SetButtonIcons(CWnd& strip, std::initializer_list<std::pair<UINT, const char*>> icons);
// The language library beside modulePath ("name.LNG.dll", else "name.ENU.dll").
HINSTANCE LoadLanguageDll(const char* modulePath);
void LoadLanguageResources(AFX_EXTENSION_MODULE& module);
void UnloadLanguageResources(AFX_EXTENSION_MODULE& module);
void UseLanguageResourcesForMfc();
bool IsGuiMode();
