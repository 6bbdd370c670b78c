// The setup object's queue of further source files and its post-setup actions.
#include "compiler_core/driver/SuConcreteSetup.h"

std::optional<std::string> SuConcreteSetup::ExtraSourceFileName(size_t i) const {
  if (i >= extraSourceFileNames_.size()) return std::nullopt;
  return extraSourceFileNames_[i];
}

void SuConcreteSetup::RunPostSetupActions() {
  if (!actionsAllowed_) return;
  for (const std::unique_ptr<Action>& action : actions_) action->Run();
}
