// Interrupt events into interrupt-log records, and the names behind their log ids.
#include "driver/sim/driver/TduInterruptLogFeed.h"

#include "driver/sim/driver/TduDriverServices.h"
#include "driver/ui/logs/DbuInterruptLogKeeper.h"

void TduInterruptLogFeed::LogEvent(int32_t, const std::string& name, Event event, uint64_t time) {
  if (!enabled_)
    return;
  if (time == kNow)
    time = driver_.GetCycleCounter();
  uint32_t pc = 0;
  if (driver_.IsTargetRunning()) {
    // The program counter is read with the target marked stopped, as any reader must.
    driver_.EndExecution(1);
    pc = driver_.GetPc();
    driver_.BeginExecution();
  } else {
    pc = driver_.GetPc();
  }
  auto [named, added] = names_.try_emplace(name, nextLogId_);
  if (added) {
    ++nextLogId_;
    SetInterruptName(IdText{named->second, 0, name});
  }
  auto* record = new DbuInterruptLog[1];
  record->timeStamp = time;
  record->address = pc;
  record->id = static_cast<uint16_t>(named->second);
  record->flag = static_cast<uint8_t>(kFlagBase + event);
  QueueInterruptFragment(record, 1);
}

void TduInterruptLogFeed::Reset() { ResetInterruptLogKeeper(); }

void TduInterruptLogFeed::NameDefinitions(const TduInterruptList& definitions, std::vector<IdText>& list) {
  definitionCount_ = static_cast<uint32_t>(definitions.Count());
  if (definitionCount_ == 0)
    return;
  names_.clear();
  for (uint32_t n = 0; n < definitionCount_; ++n) {
    list.push_back(IdText{static_cast<int32_t>(n), 0, definitions.GetName(n)});
    names_[definitions.GetName(n)] = static_cast<int32_t>(n);
  }
  names_["<unknown>"] = kUnknownLogId;
}
