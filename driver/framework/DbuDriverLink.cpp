// The linked driver object. Worker threads convert times while the command thread links
// and unlinks, so the link is atomic.
#include "driver/framework/DbuDriverLink.h"

#include <atomic>

namespace {

std::atomic<DbuDriverLink*> linkedDriver{nullptr};

}  // namespace

void LinkDriver(DbuDriverLink* driver) { linkedDriver.store(driver); }

void UnlinkDriver(DbuDriverLink* driver) { linkedDriver.compare_exchange_strong(driver, nullptr); }

uint64_t DriverClockFrequency() {
  DbuDriverLink* driver = linkedDriver.load();
  return driver ? driver->GetClockFrequency() : 0;
}

uint64_t DriverCycleCounter() {
  DbuDriverLink* driver = linkedDriver.load();
  return driver ? driver->GetCycleCounter() : 0;
}

void DriverGetAllInterrupts(std::vector<IdText>& list) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->GetAllInterrupts(list);
}

void DriverSendInterruptLogs(bool on) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->SendInterruptLogs(on);
}
