// The delayed progress report. The current report is kept per thread: the trace fetch
// reports from the thread that raises the target's events while the GUI thread may
// report an operation of its own.
#include "driver/ui/timeline/DelayedProgress.h"

#include "driver/framework/util/GeClock.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <algorithm>

namespace {

constexpr uint64_t kRefreshMs = 500;
constexpr uint64_t kFullBar = 1000;

thread_local DelayedProgress* current = nullptr;

}  // namespace

DelayedProgress::DelayedProgress(std::string text, uint64_t from, uint64_t to, uint32_t delaySeconds,
                                 uint64_t stepEvery)
    : guiMode_(IfUsingModeIsGUI()),
      lastClock_(GeClockMilliSec()),
      from_(from),
      to_(to),
      stepEvery_(std::max<uint64_t>(stepEvery, 1)),
      delayMs_(uint64_t{delaySeconds} * 1000),
      text_(std::move(text)),
      previous_(current) {
  current = this;
}

DelayedProgress::~DelayedProgress() {
  if (shown_) Record("destroyed");
  current = previous_;
}

bool DelayedProgress::Update(uint64_t position) {
  if (current) current->Step(position);
  return false;
}

void DelayedProgress::Step(uint64_t position) {
  if (!guiMode_ || ++callCount_ < stepEvery_) return;
  callCount_ = 0;
  const uint64_t now = GeClockMilliSec();
  const uint64_t elapsed = now - lastClock_;
  if (!shown_ && elapsed >= delayMs_) {
    shown_ = true;
    lastClock_ = now;
    Record("shown");
    Record("caption \"" + text_ + "\"");
  }
  if (!shown_ || elapsed <= kRefreshMs) return;
  // An empty range counts as done; positions outside it are held to its ends.
  const uint64_t p = std::clamp(position, from_, std::max(from_, to_));
  const uint64_t permille =
      to_ <= from_ ? kFullBar
                   : static_cast<uint64_t>(static_cast<double>(p - from_) / static_cast<double>(to_ - from_) *
                                           static_cast<double>(kFullBar));
  Record("control " + std::to_string(kProgressControl) + " PBM_SETPOS " + std::to_string(permille));
  lastClock_ = now;
}

void DelayedProgress::Record(const std::string& what) const {
  platform::JournalRecord("dialog " + std::to_string(kTemplate) + ": " + what);
}
