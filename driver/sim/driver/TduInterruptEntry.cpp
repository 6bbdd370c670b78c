// The computations on one interrupt entry: its next activation on the repeat grid, the
// end of its hold, and its timing as text.
#include "driver/sim/driver/TduInterruptEntry.h"

#include <algorithm>

TduInterruptEntry::TduInterruptEntry(int32_t id, std::shared_ptr<TduInterrupt> source, TduInterruptEntryKind kind,
                                     TduInterruptEntryStatus status, const TduInterruptTiming& timing)
    : source(std::move(source)), timing(timing), id(id), kind(kind), status(status) {
  this->timing.probability = std::min(this->timing.probability, 100u);
  this->timing.variance = std::min(this->timing.variance, 100u);
}

uint64_t TduInterruptEntry::ComputeNext(int64_t offset, uint64_t now) {
  // Unsigned arithmetic wraps on purpose: the grid and the offset are cycle counts.
  const uint64_t first = timing.firstActivation;
  const uint64_t interval = timing.repeatInterval;
  uint64_t next = first;
  if (interval != 0) {
    if (now > first)
      next = first + ((now - first) / interval + 1) * interval;
    next += static_cast<uint64_t>(offset);
    if (next <= now)
      next += interval;
  }
  holdEnd = timing.infiniteHold ? ~0ull : next + timing.holdTime;
  nextActivation = next;
  return next;
}

bool TduInterruptEntry::HoldExpired(uint64_t now) const {
  if (kind == TduInterruptEntryKind::Forced || timing.infiniteHold)
    return false;
  return now > holdEnd;
}

std::string TduInterruptEntry::TimingText() const {
  std::string text = std::to_string(timing.firstActivation);
  if (timing.repeatInterval != 0)
    text += " + n*" + std::to_string(timing.repeatInterval);
  return text;
}

std::string InterruptParameters(const std::string& definition) {
  const size_t blank = definition.find_first_of(" \t");
  if (blank == std::string::npos)
    return {};
  const size_t rest = definition.find_first_not_of(" \t", blank);
  return rest == std::string::npos ? std::string() : definition.substr(rest);
}
