// The core's data log into the data log keeper.
#include "driver/sim/driver/TduDataLogFeed.h"

#include "driver/framework/DkUserBreakpoints.h"
#include "driver/ui/logs/DbuDataLogKeeper.h"

// Translates the core's log requests and records into keeper calls, with the entry index from
// AddSlot serving as the slot in later records and in RemoveSlot.
void TduDataLogFeed::AddRecord(const TdDataLogRecord& record) {
  auto* records = new DbuDataLog[1];
  records->timeStamp = record.timeStamp;
  records->pc = record.pc;
  records->value = record.value;
  records->addrOffset = record.addressOffset;
  records->id = record.slot;
  records->flag = record.flags;
  QueueDataLogFragment(records, 1);
}

int TduDataLogFeed::AddSlot(const TdDataLogRequest& request) {
  DataLogInfo info;
  info.pcSizeInBytes = static_cast<int32_t>(request.addressSize);
  info.baseAddress = static_cast<uint32_t>(request.address);
  info.zone = static_cast<int32_t>(request.zone);
  info.desc = request.locationText;
  const int32_t entry = AddDataLogEntry(info);
  // The negative index is still returned after the message, so the caller sees the refusal too.
  if (entry < 0)
    KernelLog("Data log '" + request.locationText + "' not started: the data log needs the debugger's windows.");
  return entry;
}

// The sign test must come before the cast, which would turn -1 into index 4294967295.
bool TduDataLogFeed::RemoveSlot(int slot) { return slot >= 0 && RemoveDataLogEntry(static_cast<uint32_t>(slot)); }
