// The linked driver object. Worker threads convert times while the command thread links
// and unlinks, so the link is atomic.
#include "driver/framework/DbuDriverLink.h"

#include "driver/framework/DbuCyclesAndTime.h"

#include <atomic>

namespace {

std::atomic<DbuDriverLink*> linkedDriver{nullptr};

}  // namespace

// Another driver may run at another clock: the cached one is forgotten.
void LinkDriver(DbuDriverLink* driver) {
  linkedDriver.store(driver);
  DbuCyclesAndTime::ClockChanged();
}

void UnlinkDriver(DbuDriverLink* driver) {
  if (linkedDriver.compare_exchange_strong(driver, nullptr))
    DbuCyclesAndTime::ClockChanged();
}

uint64_t GetCpuClock(uint64_t* out) {
  DbuDriverLink* driver = linkedDriver.load();
  const uint64_t hz = driver ? driver->GetClockFrequency() : 0;
  if (out)
    *out = hz;
  return hz;
}

uint64_t DriverCycleCounter() {
  DbuDriverLink* driver = linkedDriver.load();
  return driver ? driver->GetCycleCounter() : 0;
}

bool DriverIsVectorAddress(uint64_t address) {
  DbuDriverLink* driver = linkedDriver.load();
  return driver && driver->IsVectorAddress(address);
}

void DriverGetAllInterrupts(std::vector<IdText>& list) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->GetAllInterrupts(list);
}

void DriverSendInterruptLogs(bool on) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->SendInterruptLogs(on);
}

void DriverSendDataLogs(bool on) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->SendDataLogs(on);
}

void DriverSendEventLogs(bool on) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->SendEventLogs(on);
}

void DriverEnablePcSampling(bool on) {
  if (DbuDriverLink* driver = linkedDriver.load())
    driver->EnablePcSampling(on);
}
