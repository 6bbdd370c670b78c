// Progress bars in both front ends. Outside them, or when the front end's group
// of bars found no dialog service, a bar shows nothing and is never cancelled.
#include "driver/protocol/frontend/DfProgressBar.h"

#include "driver/protocol/frontend/DfEclipseFrontend.h"
#include "platform/orvikcore/IfRunMode.h"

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
  // A bar opened only through the loaded module.
  if (!state_->ideMode && state_->frontendBar != -1) EclipseFrontend()->CloseProgressBar(state_->frontendBar);
}

void DfProgressBar::Show1(const std::string& title, const std::string& message, int style, bool modal,
                          bool indeterminate) {
  if (state_->ideMode) return IfProgressBar::Show1(title, message, style, modal, indeterminate);
  DfEclipseFrontend* frontend = IfUsingModeIsEclipse() ? EclipseFrontend() : nullptr;
  if (frontend) state_->frontendBar = frontend->StartProgressBar(title, message, style, modal, indeterminate);
}

bool DfProgressBar::UpdateAndCheck(int64_t value, const std::string& message) {
  if (state_->ideMode) return IfProgressBar::UpdateAndCheck(value, message);
  if (state_->frontendBar == -1) return false;
  return EclipseFrontend()->UpdateProgressBar(state_->frontendBar, message, value);
}
