// The framework's own string resources, reached through the resource chain: the
// texts of the library-binding reports that drivers show. The framework is an
// extension module, so it puts itself into the chain when it is loaded.
#include "platform/mfc/AfxModule.h"
#include "platform/win32/Win32Library.h"
#include "platform/win32/Win32Resources.h"

#include <iterator>

namespace {

const Win32StringResource kFrameworkStrings[] = {
    {21573, "The library \"%1%\" does not fit: %2%\nExpected version: %3%\nFound version: %4%\nEntry: %5%\nLoaded by: %6%"},
    {21574, "the minor API version differs."},
    {21575, "the major API version differs."},
    {21610, "API version mismatch"},
    {21611, "Cannot load library"},
    {21658, "Missing library entry"},
    {21659, "The entry \"%1%\" was not found in \"%2%\"."},
};

const platform::win32::StringTableRegistration strings(kFrameworkStrings, static_cast<int>(std::size(kFrameworkStrings)));

struct FrameworkExtensionModule {
  AFX_EXTENSION_MODULE state;
  CDynLinkLibrary* library = nullptr;
  FrameworkExtensionModule() {
    AfxInitExtensionModule(state, strings.Module());
    library = new CDynLinkLibrary(state);
  }
  ~FrameworkExtensionModule() {
    delete library;
    AfxTermExtensionModule(state);
  }
};

const FrameworkExtensionModule extensionModule;

}  // namespace
