// The timer service of peripheral simulation: units ask to be called back when the cycle
// counter reaches a value, once or periodically. Each event stores its time relative to the
// event before it, so advancing time touches only the front.
#pragma once

#include <cstdint>
#include <list>

class DpPspUnitApi;

class TduCycleEventQueue {
public:
  void Schedule(uint64_t now, DpPspUnitApi* client, uint32_t data, uint64_t period, uint64_t due);
  void Cancel(DpPspUnitApi* client, uint32_t data);
  void Advance(uint64_t elapsed);
  // Delivers the events due within elapsed cycles of counter; clears elapsed when one fired,
  // so the caller's Advance only takes off cycles added after this call.
  void Process(uint64_t& counter, uint64_t& elapsed);
  void Clear() { events_.clear(); }

  std::size_t Size() const { return events_.size(); }
  // Cycles until the front event is due; negative when it is overdue. 0 when empty.
  int64_t FrontRemaining() const { return events_.empty() ? 0 : events_.front().remaining; }

private:
  struct Event {
    int64_t remaining;
    uint64_t period;
    DpPspUnitApi* client;
    uint32_t data;
    // Tells a delivered event from an identical one its client scheduled while handling it.
    uint64_t serial;
  };

  std::list<Event> events_;
  uint64_t nextSerial_ = 0;
};
