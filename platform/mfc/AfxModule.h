// MFC extension modules and the resource chain: each extension library adds its
// resource module to the chain, and a resource is searched for in the current
// resource module, then along the chain, then in the main program.
#pragma once

#include "platform/mfc/CString.h"
#include "platform/win32/Win32Types.h"

struct AFX_EXTENSION_MODULE {
  BOOL bInitialized = FALSE;
  HMODULE hModule = nullptr;
  HMODULE hResource = nullptr;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state);

// Puts the extension module's resources into the chain for its lifetime.
class CDynLinkLibrary {
public:
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
  ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HMODULE m_hResource;
};

// The module searched first; the main program until it is set.
HMODULE AfxGetResourceHandle();
void AfxSetResourceHandle(HMODULE module);

// Searches the resource chain; an empty text and FALSE when no module has the id.
BOOL AfxLoadString(UINT id, CString& text);
