// Stand-ins for the access features until their components exist: a breakpoint table with
// no breakpoints, a memory map and a data coverage that are switched off, and a data log
// that refuses loudly, since a made-up slot would be taken for a real channel.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"

class TdNoDataBreakpoints final : public TdBreakpointChecks {
public:
  bool HasDataBreakpoints() const override { return false; }
  void CheckReadAccess(const TdLocation&, uint32_t) override {}
  void CheckWriteAccess(const TdLocation&, uint32_t) override {}
};

class TdDisabledMemoryMap final : public TdMemoryMapChecks {
public:
  bool IsEnabled() const override { return false; }
  int16_t CheckRead(TdState&, const TdLocation&, uint32_t) override;
  int16_t CheckWrite(TdState&, const TdLocation&, uint32_t) override;
};

class TdDisabledDataCoverage final : public TdDataCoverageApi {
public:
  bool IsActive() const override { return false; }
  void MarkRead(const TdLocation&, uint32_t) override;
  void MarkWrite(const TdLocation&, uint32_t) override;
};

class TdMissingDataLog final : public TdDataLogApi {
public:
  void AddRecord(const TdDataLogRecord&) override;
  int AddSlot(const TdDataLogRequest&) override;
  bool RemoveSlot(int) override;
};
