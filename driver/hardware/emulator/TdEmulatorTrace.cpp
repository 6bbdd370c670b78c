// The emulator driver's exchanges for its trace: the display modes, the switch, and the
// fetch of new records, which finds its place again by time once the trace memory is full
// and its record numbers have moved on.
#include "driver/hardware/emulator/TdEmulatorDriver.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/framework/MessageFormat.h"
#include "driver/ui/timeline/DelayedProgress.h"

namespace {

constexpr int kFetchingText = 3006;
constexpr uint32_t kFetchDelaySeconds = 3;

}  // namespace

bool TdDriver::IsTraceAvailable() {
  std::lock_guard<std::recursive_mutex> hold(channelLock_);
  return Wrapper().IsTraceAvailable() && !AnyChannelEnabled();
}

void TdDriver::SetTraceDisplayMode(uint32_t nameIndex, bool on) {
  DpCriticalSectionLock lock(targetLock_);
  DkLogFunctor log(3);
  TdGdiApi::GdiWrapper::MessageCollector collector(Wrapper(), log);
  Wrapper().SetTraceDisplayMode(nameIndex, on);
}

bool TdDriver::EnableTrace(bool on) {
  {
    // The channel lock is released before the target lock is taken, so this path never waits for
    // the target while holding the flags.
    std::lock_guard<std::recursive_mutex> hold(channelLock_);
    if (on && AnyChannelEnabled()) {
      KernelError(MessageFormat(3005).Str());
      return false;
    }
  }
  DpCriticalSectionLock lock(targetLock_);
  DkLogFunctor log(3);
  TdGdiApi::GdiWrapper::MessageCollector collector(Wrapper(), log);
  return Wrapper().EnableTrace(on) == 0;
}

// Gives 0 when no line comes back, which the search below treats as too early. FetchTraceLines
// calls this with targetLock_ already held, so that lock must allow the same thread to enter
// again.
uint64_t TdDriver::GetRecordTime(uint32_t number) {
  std::vector<std::string> lines;
  DpCriticalSectionLock lock(targetLock_);
  Wrapper().ReadTraceLines(lines, 1, number, nullptr);
  return lines.empty() ? 0 : GetLineTime(lines.front());
}

// Halves the range on the premise that times rise with record numbers. With records 1 to 8 at
// times 10 to 80 and time 50, it probes 4, 6 and 5 and returns 5; for time 55 it also ends at 5,
// the last earlier record.
uint32_t TdDriver::FindRecordByTime(uint32_t low, uint32_t high, uint64_t time) {
  uint32_t probe = 0;
  uint64_t probeTime = 0;
  while (probeTime != time && low != high) {
    probe = static_cast<uint32_t>((uint64_t{low} + high) / 2);
    probeTime = GetRecordTime(probe);
    // Adjacent bounds with no record of exactly that time: the probe stays at low.
    if (probe == low && probeTime < time)
      break;
    if (probeTime <= time)
      low = probe;
    else
      high = probe;
  }
  return probe;
}

void TdDriver::FetchTraceLines(std::vector<std::string>& lines, uint32_t& lastRecord, uint64_t& lastTime,
                               bool& continues) {
  DpCriticalSectionLock lock(targetLock_);
  DkLogFunctor log(3);
  TdGdiApi::GdiWrapper::MessageCollector collector(Wrapper(), log);
  uint32_t held = 0, newest = 0;
  // On failure the position and lines stay untouched, so the next fetch resumes from the same
  // place.
  if (Wrapper().GetTraceStatus(held, newest) != 0)
    return;
  continues = lastTime != 0;
  // Numbers shift only once the memory is full. If even record 1 is later than lastTime, the old
  // place is gone and reading restarts at 1. Otherwise, if 1000 new records moved the last one
  // from 131072 to 130072, the search finds it there and the 1000 after it are read.
  if (lastRecord > 0 && held == kTraceMemory) {
    if (GetRecordTime(1) > lastTime) {
      lastRecord = 0;
      continues = false;
    } else if (GetRecordTime(lastRecord) != lastTime) {
      lastRecord = FindRecordByTime(1, kTraceMemory, lastTime);
    }
  }
  if (newest > lastRecord) {
    const uint32_t count = newest - lastRecord;
    DelayedProgress progress(MessageFormat(kFetchingText).Str(), 1, count, kFetchDelaySeconds, 1);
    Wrapper().ReadTraceLines(lines, count, lastRecord + 1,
                             [](uint32_t requested) { DelayedProgress::Update(requested); });
  }
  lastRecord = newest;
  // With no lines read, the earlier time is kept for finding the place next time.
  if (!lines.empty()) lastTime = GetLineTime(lines.back());
}
