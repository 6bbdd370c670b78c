// A run through a driver that counts no instructions (the hardware drivers): one go that
// lasts until the target stops. While it runs, a watcher asks the driver to stop when the
// terminal interrupts the run, and, when the target does not stop within a second, tells
// the driver that the session ends, which ends its run at once.
#include "tools/qvuehost/HostDebugger.h"

#include "tools/qvuehost/HostSignals.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace qvuehost {

namespace {

constexpr auto kWatchTick = std::chrono::milliseconds(10);
constexpr int kTicksBeforeGivingUp = 100;

}  // namespace

Stop Debugger::GoThrough() {
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    int ticks = 0;
    while (!done) {
      std::this_thread::sleep_for(kWatchTick);
      if (!hostInterrupted && !hostTerminated)
        continue;
      if (ticks == 0) {
        entries_.DriverStopExecution();
      } else if (ticks == kTicksBeforeGivingUp) {
        char none[kOptionBuffer] = {};
        entries_.DriverSetOption("zrn_shutting_down", 0, none);
        Error("the target did not stop; the driver was told that the session ends");
      }
      ++ticks;
    }
  });
  int32_t pending = 0;
  const int16_t result = entries_.DriverGo(&pending);
  done = true;
  watcher.join();
  if (hostInterrupted || hostTerminated)
    return Stop::Interrupted;
  if (result != 0 && result != 2) {
    Check("DriverGo", result);
    return Stop::Fault;
  }
  if (pending > 0)
    return Stop::Breakpoint;
  if (result == 2)
    return Stop::UserBreakpoint;
  return AtBreakInstruction() ? Stop::BreakInstruction : Stop::Fault;
}

}  // namespace qvuehost
