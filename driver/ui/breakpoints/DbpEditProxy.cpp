/*
 * Puts the edit proxy's failure questions and the modal breakpoint dialog on screen, and turns the
 * user's answers into the bool by which an edit closes or goes on.
 */
#include "driver/ui/breakpoints/DbpEditProxy.h"

#include "driver/ui/breakpoints/DbuUserBreakpointDialog.h"
#include "platform/orvikcore/IfMessageBox.h"

namespace Dbp {

namespace {

constexpr const char kCaption[] = "Failed to manipulate breakpoint";

// Only IDCANCEL counts as going on with the edit; any other result is taken as acceptance.
bool AskOkOrCancel(const char* text) { return IfMessageBox(text, kCaption, MB_OKCANCEL, nullptr) != IDCANCEL; }

}  // namespace

bool AcceptKeptSettings() { return AskOkOrCancel("Failed! Ok = accept fate, Cancel = continue editing"); }

bool AcceptDisabledBreakpoint() { return AskOkOrCancel("Failed! Ok = disable, Cancel = continue editing"); }

bool RefuseInvalidContent() {
  IfMessageBox("Failed content validation", kCaption, MB_OK, nullptr);
  return false;
}

bool ShowEditDialog(PageProxyBase& source, const std::string& title, const std::string& icon) {
  DbuUserBreakpointDialog dialog(source, title, icon, nullptr);
  // The outcome is read from Accepted, not from DoModal's result.
  dialog.DoModal();
  return dialog.Accepted();
}

}  // namespace Dbp
