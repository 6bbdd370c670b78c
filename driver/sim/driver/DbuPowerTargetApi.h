// The face through which the power-probe manager reads a driver's power probes and
// switches its power log. A driver without probe hardware describes fixed probes.
#pragma once

#include <cstdint>
#include <string>

// One probe: a first word, its name and eight further fields, whose meaning is the
// power-probe manager's.
struct DbuPowerProbeInfo {
  uint32_t first = 0;
  std::wstring name;
  uint32_t fields[8] = {};
};

class DbuPowerTargetApi {
public:
  virtual ~DbuPowerTargetApi() = default;
  // False when the driver has no probe of that index.
  virtual bool GetProbeInfo(uint32_t index, DbuPowerProbeInfo& info) = 0;
  virtual bool HasPowerHardware() = 0;
  virtual bool SimulatesPower() = 0;
  virtual bool IsPowerLogPaused() = 0;
  virtual uint32_t PendingPowerSamples() = 0;
  virtual uint32_t PowerSamplePeriod(uint32_t probe, uint32_t setting) = 0;
  virtual void SendPowerLogs(bool on) = 0;
  virtual bool SetPowerProbeMode(uint32_t probe, uint32_t mode) = 0;
};
