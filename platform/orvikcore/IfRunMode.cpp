// The process-wide run mode of the framework stand-in.
#include "platform/orvikcore/IfRunMode.h"

#include <atomic>

namespace platform::orvikcore {

namespace {
std::atomic<UsingMode> currentMode{UsingMode::Batch};
}

void SetUsingMode(UsingMode mode) { currentMode = mode; }
UsingMode GetUsingMode() { return currentMode; }

std::optional<UsingMode> ParseUsingMode(const std::string& name) {
  if (name == "batch") return UsingMode::Batch;
  if (name == "interactive") return UsingMode::Interactive;
  if (name == "gui") return UsingMode::Gui;
  if (name == "ide") return UsingMode::Ide;
  if (name == "eclipse") return UsingMode::Eclipse;
  return std::nullopt;
}

}  // namespace platform::orvikcore

using platform::orvikcore::GetUsingMode;
using platform::orvikcore::UsingMode;

bool IfUsingModeIsOW() { return GetUsingMode() == UsingMode::Ide; }
bool IfUsingModeIsEclipse() { return GetUsingMode() == UsingMode::Eclipse; }
// The Eclipse front end is a GUI of its own: what a GUI keeps (the logs) it keeps too.
bool IfUsingModeIsGUI() {
  const UsingMode mode = GetUsingMode();
  return mode == UsingMode::Gui || mode == UsingMode::Ide || mode == UsingMode::Eclipse;
}
bool IfUsingModeIsInteractive() { return GetUsingMode() != UsingMode::Batch; }
