// What happens when the host loads and unloads the simulator library, and the
// two exports through which the host's GUI starts and ends the driver's GUI part.
#include "driver/framework/DbuResources.h"
#include "driver/sim/entry/SimDriverSeam.h"
#include "driver/ui/timeline/channels/DbuTimelineChannels.h"
#include "platform/mfc/AfxModule.h"
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Library.h"

namespace {

// The language resource library stays off in the simulator.
constexpr bool kLoadLanguageResources = false;

// Attach at load, detach at unload, in reverse order.
class SimLibrary {
public:
  SimLibrary() {
    HINSTANCE instance = platform::win32::ModuleOfAddress(this);
    InitFrameworkModule(instance);
    if (!AfxInitExtensionModule(module_, instance))
      platform::PlatformFatal("qvuesim: the extension module cannot be initialised");
    if (kLoadLanguageResources) LoadLanguageResources(module_);
    library_ = new CDynLinkLibrary(module_);
  }

  ~SimLibrary() {
    // The channels' code goes with the library.
    ClearTimelineChannels();
    delete library_;
    if (kLoadLanguageResources) UnloadLanguageResources(module_);
    AfxTermExtensionModule(module_);
  }

private:
  AFX_EXTENSION_MODULE module_;
  CDynLinkLibrary* library_ = nullptr;
};

const SimLibrary library;

}  // namespace

extern "C" __attribute__((visibility("default"))) int IfStartGuiModule(void) {
  try {
    return StartSimulatorGui();
  } catch (...) {
    return 0;
  }
}

extern "C" __attribute__((visibility("default"))) int IfShutDownGuiModule(void) {
  try {
    ShutDownSimulatorGui();
    return 1;
  } catch (...) {
    return 0;
  }
}
