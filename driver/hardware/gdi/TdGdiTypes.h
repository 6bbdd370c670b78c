// The plain types of the vendor library binding: memory-map ranges, download segments,
// coverage and profiling ranges, the stop reasons, and the faces the binding needs of the
// driver (its report sink and its target lock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TdGdiApi {

// One range of the library's memory map.
struct MapRange {
  uint64_t first = 0;
  uint64_t last = 0;
  uint32_t attributes = 0;
  bool programBase = false;  // starts at 0x6000 or 0x8000
};

// A contiguous piece of a download image.
struct DownloadSegment {
  uint64_t address = 0;
  std::vector<uint8_t> bytes;
};

namespace CoverageProfiling {
struct Range {
  int kind = 0;  // 0 code, else data
  uint64_t first = 0;
  uint64_t last = 0;
};
}  // namespace CoverageProfiling

// The driver's run-state codes.
enum StopReason : int {
  kStopRunning = 0,
  kStopSingleStep = 1,
  kStopContinueUntil = 2,
  kStopCodeBreakpoint = 3,
  kStopDataBreakpoint = 4,
  kStopCycleLimit = 5,
  kStopTimeLimit = 6,
  kStopInstructionLimit = 7,
  kStopUser = 8,
  kStopExternalEvent = 9,
  kStopChipReset = 10,
  kStopAdvancedBreakpoint = 11,
  kStopExternalBreak = 12,
  kStopUnexplained = 13,
  kStopStatusFailed = 14,
  kStopUnknownStatus = 15,
};

// Takes the texts of failures (the common driver posts them to the debug log).
class ReportFunctor {
public:
  virtual ~ReportFunctor() = default;
  virtual void operator()(const std::string& text) = 0;
};

// The driver's target lock as the library's callback sees it: the callback lets go of it
// while the driver's resolver runs, when the calling thread holds it exactly once.
class DriverLock {
public:
  virtual ~DriverLock() = default;
  virtual int HeldByCallingThread() const = 0;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

}  // namespace TdGdiApi
