// What the GUI part (log keepers, time texts, trace consumers) asks of the driver object that
// feeds it: the CPU clock, the cycle counter, the interrupt vectors and sources, and the
// switches of the logs. The shared code calls the free functions below, whichever driver
// library it is linked into; the driver object links itself when it is made. Without one
// every question answers 0, false or nothing, and switches go nowhere.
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
  // Hz.
  virtual uint64_t GetClockFrequency() = 0;
  virtual uint64_t GetCycleCounter() = 0;
  virtual bool IsVectorAddress(uint64_t address) = 0;
  virtual void GetAllInterrupts(std::vector<IdText>& list) = 0;
  virtual void SendInterruptLogs(bool on) = 0;
  virtual void SendDataLogs(bool on) = 0;
  virtual void SendEventLogs(bool on) = 0;
  // Starts (true) or stops delivering PC samples; drivers that have none ignore it.
  virtual void EnablePcSampling(bool) {}

protected:
  ~DbuDriverLink() = default;
};

// The latest linked driver; a driver unlinks only itself.
void LinkDriver(DbuDriverLink* driver);
void UnlinkDriver(DbuDriverLink* driver);

// The CPU clock in Hz, also written to `out` when given.
uint64_t GetCpuClock(uint64_t* out = nullptr);
uint64_t DriverCycleCounter();
// Whether the address is an entry of the interrupt vector table.
bool DriverIsVectorAddress(uint64_t address);
void DriverGetAllInterrupts(std::vector<IdText>& list);
// The driver starts (true) or stops producing records of that log.
void DriverSendInterruptLogs(bool on);
void DriverSendDataLogs(bool on);
void DriverSendEventLogs(bool on);
void DriverEnablePcSampling(bool on);
