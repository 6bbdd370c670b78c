// The simulator core's data log, carried to the data log keeper: a core slot becomes a
// keeper entry whose index is the slot (the core keeps at most four), and each logged
// access a one-record fragment. Without a keeper (no user interface) no slot is given and
// the refusal is written to the debug log.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"

class TduDataLogFeed final : public TdDataLogApi {
public:
  void AddRecord(const TdDataLogRecord& record) override;
  int AddSlot(const TdDataLogRequest& request) override;
  bool RemoveSlot(int slot) override;
};
