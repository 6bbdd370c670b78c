// The probe driver's object: the common hardware driver in connection mode 0 under the name
// "ST-LINK", with the data and advanced breakpoint categories in every session.
#pragma once

#include "driver/hardware/common/TdStCommonDriver.h"

class TdDriver final : public TdStCommonDriver {
public:
  static constexpr int kConnectionMode = 0;

  TdDriver() : TdStCommonDriver("ST-LINK", kConnectionMode) {}

protected:
  int16_t OnSessionStarted() override;
  void OnSessionStopping() override;
  uint64_t CpuClock() override;
};
