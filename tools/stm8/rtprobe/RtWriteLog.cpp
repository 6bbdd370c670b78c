// The bench's data log keeper: slots by watched address, records in the order they came.
#include "tools/stm8/rtprobe/RtWriteLog.h"

#include <stdexcept>

void RtWriteLog::AddRecord(const TdDataLogRecord& record) {
  if (record.slot >= kSlots || !addresses_[record.slot])
    throw std::logic_error("RtWriteLog: a record of slot " + std::to_string(record.slot) + ", which is not in use");
  writes_.push_back({*addresses_[record.slot], record.value, record.pc});
}

int RtWriteLog::AddSlot(const TdDataLogRequest& request) {
  for (size_t slot = 0; slot < kSlots; ++slot)
    if (!addresses_[slot]) {
      addresses_[slot] = uint32_t(request.address);
      return int(slot);
    }
  return -1;
}

bool RtWriteLog::RemoveSlot(int slot) {
  if (slot < 0 || size_t(slot) >= kSlots || !addresses_[slot]) return false;
  addresses_[slot].reset();
  return true;
}
