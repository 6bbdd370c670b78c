// The call-stack log as the stripe draws it: per nesting level, the spans of the
// functions active there and the gaps between them, over a time window.
#include "driver/ui/logs/DbuCallStackLog.h"

#include <algorithm>

namespace {

// Rebuilds the stack at the window's start by following parent links back from the last record
// before it, then replays the records up to the window's end. An entry adds a gap and a span on
// its level, and a return closes the span there. A final pass gives each level an end. The log's
// lock is held throughout, because the walk keeps indexes and references into the records.
struct Frame {
  uint64_t time = 0;
  uint16_t function = 0;
  bool isCall = true;
};

}  // namespace

int DbuCallStackLog::GetCallStacks(uint64_t from, uint64_t to, std::vector<std::vector<CallStackSpan>>& levels,
                                   uint64_t& lastTime) {
  std::lock_guard guard(lock_);
  const int count = std::min(maxDepth_ - minDepth_, kMaxDrawnLevels);
  levels.assign(count, {});
  // GetFunctionName locks the log again, which works because the mutex is recursive.
  const auto span = [this](uint64_t start, uint64_t end, uint16_t function, bool isCall) {
    CallStackSpan made{start, end, {}, false, isCall};
    made.name = GetFunctionName(function, made.named);
    return made;
  };

  // The stack at `from`, innermost frame first.
  std::vector<Frame> frames;
  size_t walk = 0;
  if (const int64_t r = LastAtOrBefore(from); r >= 0) {
    const CallStackRecord& at = records_[r];
    // The number of frames open at that record: depth 3 with a minimum of 0 means three. A call or
    // interrupt is the innermost of them itself, while for a return the innermost is its parent.
    int n = at.depth - minDepth_;
    if (n >= 1) {
      if (at.kind != CallStackRecord::Return) {
        frames.push_back({at.time, at.function, at.kind == CallStackRecord::Call});
        --n;
      }
      for (int32_t p = at.parent; n >= 1 && p >= 0; p = records_[p].parent, --n)
        frames.push_back({records_[p].time, records_[p].function, records_[p].kind == CallStackRecord::Call});
      // Frames whose records are no longer linked become empty ones with time 0 and function 0.
      // They are added last, so the reversal below makes them the outermost.
      frames.resize(frames.size() + std::max(n, 0));
    }
    walk = size_t(r) + 1;
  } else if (!records_.empty()) {
    const CallStackRecord& first = records_.front();
    // With no record before the window, the first one tells how many frames were open before it.
    // With a minimum of 0, a return to depth 2 left three, and a call to depth 2 came on top of
    // one.
    const int n = first.kind == CallStackRecord::Return ? first.depth - minDepth_ + 1 : first.depth - minDepth_ - 1;
    frames.resize(std::max(n, 0));
  }
  std::reverse(frames.begin(), frames.end());
  for (size_t i = 0; i < frames.size() && int(i) < count; ++i)
    levels[i].push_back(span(frames[i].time, 0, frames[i].function, frames[i].isCall));
  // The innermost open level, or -1 for none. It goes on counting past count, so that returns from
  // levels too deep to draw do not close a drawn one.
  int current = static_cast<int>(frames.size()) - 1;

  for (; walk < records_.size() && records_[walk].time < to; ++walk) {
    const CallStackRecord& q = records_[walk];
    if (q.kind == CallStackRecord::Return) {
      if (current < 0)
        continue;
      if (current < count && !levels[current].empty())
        levels[current].back().end = q.time;
      --current;
      continue;
    }
    const int level = current + 1;
    current = level;
    if (level >= count)
      continue;
    std::vector<CallStackSpan>& spans = levels[level];
    // The gap runs from the previous span's end. For the first span on a level it runs from the
    // last return that left the level free, or from 0.
    const uint64_t gapStart = spans.empty() ? TimeOfReturnBefore(walk, q.depth - 1) : spans.back().end;
    spans.push_back({gapStart, q.time, {}, false, true});
    // The return may lie beyond the window, and its time is used all the same. An end of 0 means
    // the frame has no return yet.
    const uint64_t end = q.end >= 0 ? records_[q.end].time : 0;
    spans.push_back(span(q.time, end, q.function, q.kind == CallStackRecord::Call));
  }

  lastTime = records_.empty() ? 0 : records_.back().time;
  for (int d = 0; d < count; ++d) {
    const auto depth = static_cast<int16_t>(minDepth_ + d);
    const uint64_t levelEnd = FindCallAfter(walk, depth);
    std::vector<CallStackSpan>& spans = levels[d];
    if (spans.empty()) {
      // A level without spans still gets one gap, so no level in the answer is empty.
      spans.push_back({TimeOfReturnBefore(walk + 1, depth), levelEnd, {}, false, true});
      continue;
    }
    // A span still open here is drawn up to the last record. One that ended earlier is followed by
    // a gap up to the next call on its level.
    if (spans.back().end == 0)
      spans.back().end = lastTime;
    if (spans.back().end < lastTime)
      spans.push_back({spans.back().end, levelEnd, {}, false, true});
  }
  return count;
}
