// The bench's data log keeper: the core's write log for the few addresses a call watches
// (the EEPROM writers' key register), in the order the program wrote them.
#pragma once

#include "driver/sim/core/TdAccessFeatures.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One byte or word the program wrote to a watched address.
struct RtLoggedWrite {
  uint32_t address = 0;
  uint32_t value = 0;
  uint32_t pc = 0;  // PC as the core reports it during the write

  bool operator==(const RtLoggedWrite&) const = default;
};

class RtWriteLog final : public TdDataLogApi {
public:
  static constexpr size_t kSlots = 4;

  void AddRecord(const TdDataLogRecord& record) override;
  // The first free slot; -1 when all are taken.
  int AddSlot(const TdDataLogRequest& request) override;
  bool RemoveSlot(int slot) override;

  const std::vector<RtLoggedWrite>& Writes() const { return writes_; }
  void Clear() { writes_.clear(); }

private:
  std::array<std::optional<uint32_t>, kSlots> addresses_{};
  std::vector<RtLoggedWrite> writes_;
};
