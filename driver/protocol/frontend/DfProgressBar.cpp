// Progress bars in both front ends. A bar whose group found no dialog service
// shows nothing and is never cancelled.
#include "driver/protocol/frontend/DfProgressBar.h"

#include "driver/protocol/frontend/DbgFrontendServices.h"
#include "platform/orvikcore/IfRunMode.h"

namespace {
const FrontendServicePair& Services() { return EnsureFrontendServices(FrontendGroup::ProgressBars); }
}  // namespace

DfProgressBar::DfProgressBar(const std::string& title, const std::string& message, int64_t lower, int64_t upper,
                             int style, int64_t delay, bool modal, bool indeterminate)
    : IfProgressBar(title, message, lower, upper, style, delay, modal, indeterminate),
      state_(std::make_unique<State>(State{IfUsingModeIsOW(), -1})) {
  if (state_->ideMode) return;
  if (indeterminate)
    SetIndeterminate(false);
  else
    Set(lower, false);
}

DfProgressBar::~DfProgressBar() {
  if (state_->ideMode || state_->frontendBar == -1) return;
  const FrontendServicePair& services = Services();
  if (services.dialogs && services.frontend) services.dialogs->CloseProgressBar(services.frontend, state_->frontendBar);
}

void DfProgressBar::Show1(const std::string& title, const std::string& message, int style, bool modal,
                          bool indeterminate) {
  if (state_->ideMode) return IfProgressBar::Show1(title, message, style, modal, indeterminate);
  const FrontendServicePair& services = Services();
  if (!services.dialogs || !services.frontend) return;
  state_->frontendBar = services.dialogs->StartProgressBar(services.frontend, title, message, int64_t{style}, modal,
                                                           indeterminate);
}

bool DfProgressBar::UpdateAndCheck(int64_t value, const std::string& message) {
  if (state_->ideMode) return IfProgressBar::UpdateAndCheck(value, message);
  const FrontendServicePair& services = Services();
  if (!services.dialogs || !services.frontend || state_->frontendBar == -1) return false;
  services.dialogs->SetProgressBarText(services.frontend, state_->frontendBar, message);
  return services.dialogs->SetProgressBarValue(services.frontend, state_->frontendBar, value);
}
