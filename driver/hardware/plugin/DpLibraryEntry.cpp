// What happens when the host loads and unloads a hardware driver library: the framework
// learns the library's module, and the library's resources join the application's chain.
#include "driver/framework/DbuResources.h"
#include "platform/mfc/AfxModule.h"
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Library.h"

namespace {

class DpLibraryModule {
public:
  DpLibraryModule() {
    HINSTANCE instance = platform::win32::ModuleOfAddress(this);
    InitFrameworkModule(instance);
    if (!AfxInitExtensionModule(module_, instance))
      platform::PlatformFatal("hardware driver: the extension module cannot be initialised");
    library_ = new CDynLinkLibrary(module_);
  }
  ~DpLibraryModule() {
    delete library_;
    AfxTermExtensionModule(module_);
  }

private:
  AFX_EXTENSION_MODULE module_;
  CDynLinkLibrary* library_ = nullptr;
};

const DpLibraryModule dpLibraryModule;

}  // namespace
