// Extension modules and the string look-up along the resource chain.
#include "platform/mfc/AfxModule.h"

#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Resources.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct Chain {
  std::mutex lock;
  std::vector<CDynLinkLibrary*> libraries;
  HMODULE resource = nullptr;
};

Chain& ResourceChain() {
  static Chain chain;
  return chain;
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
  if (!module) return FALSE;
  state.hModule = module;
  state.hResource = module;
  state.bInitialized = TRUE;
  return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state) { state.bInitialized = FALSE; }

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state) : m_hModule(state.hModule), m_hResource(state.hResource) {
  std::lock_guard<std::mutex> hold(ResourceChain().lock);
  ResourceChain().libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
  std::lock_guard<std::mutex> hold(ResourceChain().lock);
  auto& libraries = ResourceChain().libraries;
  libraries.erase(std::remove(libraries.begin(), libraries.end(), this), libraries.end());
}

HMODULE AfxGetResourceHandle() {
  std::lock_guard<std::mutex> hold(ResourceChain().lock);
  return ResourceChain().resource ? ResourceChain().resource : GetModuleHandleA(nullptr);
}

void AfxSetResourceHandle(HMODULE module) {
  std::lock_guard<std::mutex> hold(ResourceChain().lock);
  ResourceChain().resource = module;
}

BOOL AfxLoadString(UINT id, CString& text) {
  std::vector<HMODULE> search{AfxGetResourceHandle()};
  {
    std::lock_guard<std::mutex> hold(ResourceChain().lock);
    for (CDynLinkLibrary* library : ResourceChain().libraries) search.push_back(library->m_hResource);
  }
  search.push_back(GetModuleHandleA(nullptr));
  for (HMODULE module : search) {
    if (const char* found = platform::win32::FindStringResource(module, id)) {
      text = found;
      return TRUE;
    }
  }
  text.Empty();
  return FALSE;
}

BOOL CString::LoadString(UINT id) { return AfxLoadString(id, *this); }
