// Dynamic libraries and modules over dlopen, dlsym and dladdr. A module handle is
// the address at which a shared object is mapped; "name.dll" stands for the
// project's shared library "libname.so" ("libname.dll" too).
#pragma once

#include "platform/win32/Win32Types.h"

#include <string>

HMODULE LoadLibraryA(LPCSTR fileName);
BOOL FreeLibrary(HMODULE module);
// Looks the name up as given and, for a stdcall-decorated name such as
// "_DiGdiOpen@20", also as the plain name.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL GetModuleHandleExA(DWORD flags, LPCSTR address, HMODULE* module);
// The main program for a null name; else the library the name stands for, when the
// process has it loaded already (null otherwise).
HMODULE GetModuleHandleA(LPCSTR name);
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);

DWORD GetLastError();
void SetLastError(DWORD code);
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     void* arguments);
HLOCAL LocalFree(HLOCAL memory);

namespace platform::win32 {

// The module that holds an address (code or data), or null.
HMODULE ModuleOfAddress(const void* address);
// The shared-object file a "name.dll" stands for; other names are kept.
std::string SharedObjectName(const std::string& fileName);

}  // namespace platform::win32
