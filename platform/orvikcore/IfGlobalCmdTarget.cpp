// The global command routing of the framework stand-in.
#include "platform/orvikcore/IfGlobalCmdTarget.h"

#include "platform/orvikcore/IfListWindows.h"

#include <algorithm>
#include <vector>

namespace {
// Keeps the existing targets in order of construction and offers each command or update request
// from the newest back, stopping at the first that answers true. What no target takes falls back
// to the desktop's window specifications.
std::vector<IfGlobalCmdTarget*>& Targets() {
  // Never destroyed, so targets with static lifetime can still leave the list at exit.
  static auto* targets = new std::vector<IfGlobalCmdTarget*>;
  return *targets;
}
}  // namespace

IfGlobalCmdTarget::IfGlobalCmdTarget() { Targets().push_back(this); }
IfGlobalCmdTarget::~IfGlobalCmdTarget() { std::erase(Targets(), this); }

bool IfRouteGlobalCommand(UINT id) {
  const std::vector<IfGlobalCmdTarget*> targets = Targets();
  if (std::any_of(targets.rbegin(), targets.rend(), [id](IfGlobalCmdTarget* target) { return target->OnCommand(id); }))
    return true;
  return IfDesktop::Instance().OpenBySpec(id);
}

bool IfUpdateGlobalCommand(UINT id, bool& enabled) {
  const std::vector<IfGlobalCmdTarget*> targets = Targets();
  if (std::any_of(targets.rbegin(), targets.rend(),
                  [&](IfGlobalCmdTarget* target) { return target->OnUpdateCommand(id, enabled); }))
    return true;
  if (!IfDesktop::Instance().SpecOf(id))
    return false;
  enabled = true;
  return true;
}
