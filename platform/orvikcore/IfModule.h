// What the IDE framework knows of the modules that plug into it: the current
// language, registered language resource modules, the framework generation a
// module was built for, and command ids added by dynamically loaded modules.
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

// The framework generation that modules built against this stand-in expect.
constexpr int kIfFrameworkGeneration = 7;

std::string IfGetCurrentLanguage();
void IfRegisterResourceModuleHandle(HMODULE module, HMODULE resources);
void IfUnregisterResourceModuleHandle(HMODULE module);
// Ends the process when the generation differs: the module cannot run here.
void IfCompareStubFrameworkGeneration(HINSTANCE module, int generation);
// The module that owns a dynamically added command id, or null.
HINSTANCE IfDynamicCmdModule(UINT id);
UINT IfDynamicCmd2ModuleLocal(UINT id);

namespace platform::orvikcore {

void SetCurrentLanguage(const std::string& code);
// The language resource module registered for a module, or null.
HMODULE RegisteredResourceModule(HMODULE module);

}  // namespace platform::orvikcore
