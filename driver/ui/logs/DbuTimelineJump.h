// Where a log window's double-click takes the timeline: the current cycle and wall-clock
// timeline windows, each while it exists, asked to select and show a record's time in the
// stripe of the log's kind. GUI thread only.
#pragma once

#include <cstdint>
#include <string>

class DbuTimelineJumpTarget {
public:
  // False when the time lies outside the window's data range.
  virtual bool ShowTimeFor(uint64_t time, const std::string& ownerId) = 0;

protected:
  ~DbuTimelineJumpTarget() = default;
};

// A window becomes the current one of its kind; null, or a window that is not the current
// one, clears nothing else.
void SetCurrentTimeline(bool wallClock, DbuTimelineJumpTarget* window);
void ForgetTimeline(DbuTimelineJumpTarget* window);
// False when there is no such window or it declined.
bool ShowTimeInTimeline(uint64_t time, const std::string& ownerId);
bool ShowTimeInWallTimeline(uint64_t time, const std::string& ownerId);
