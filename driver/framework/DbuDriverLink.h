// What the GUI part (log keepers, time texts) asks of the driver object that feeds it: the
// CPU clock, the cycle counter, the interrupt sources and the switch of the interrupt log.
// The driver object links itself when it is made; without one every question answers 0 or
// nothing, and switches go nowhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An interrupt's log id and name, as the interrupt log names its records; the value is a
// number the driver gives with the name.
struct IdText {
  int32_t id = 0;
  int32_t value = 0;
  std::string text;
};

class DbuDriverLink {
public:
  virtual uint64_t GetClockFrequency() = 0;
  virtual uint64_t GetCycleCounter() = 0;
  virtual void GetAllInterrupts(std::vector<IdText>& list) = 0;
  virtual void SendInterruptLogs(bool on) = 0;

protected:
  ~DbuDriverLink() = default;
};

// The latest linked driver; a driver unlinks only itself.
void LinkDriver(DbuDriverLink* driver);
void UnlinkDriver(DbuDriverLink* driver);

// Hz.
uint64_t DriverClockFrequency();
uint64_t DriverCycleCounter();
void DriverGetAllInterrupts(std::vector<IdText>& list);
// The driver starts (true) or stops producing interrupt log records.
void DriverSendInterruptLogs(bool on);
