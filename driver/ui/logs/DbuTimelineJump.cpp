// The current timeline windows of the log windows' jumps.
#include "driver/ui/logs/DbuTimelineJump.h"

namespace {

// Both pointers are borrowed and null while no window of that kind is current; a window must go
// through ForgetTimeline before it dies, because the jumps call through whatever is stored here.
DbuTimelineJumpTarget* cycleWindow = nullptr;
DbuTimelineJumpTarget* wallWindow = nullptr;

}  // namespace

void SetCurrentTimeline(bool wallClock, DbuTimelineJumpTarget* window) { (wallClock ? wallWindow : cycleWindow) = window; }

void ForgetTimeline(DbuTimelineJumpTarget* window) {
  // A window that was already replaced matches neither slot, so its late call leaves its successor
  // current.
  if (cycleWindow == window)
    cycleWindow = nullptr;
  if (wallWindow == window)
    wallWindow = nullptr;
}

bool ShowTimeInTimeline(uint64_t time, const std::string& ownerId) {
  return cycleWindow && cycleWindow->ShowTimeFor(time, ownerId);
}

bool ShowTimeInWallTimeline(uint64_t time, const std::string& ownerId) {
  return wallWindow && wallWindow->ShowTimeFor(time, ownerId);
}
