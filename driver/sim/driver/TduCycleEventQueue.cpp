// Delta-encoded scheduling, cancelling and delivery of unit cycle events.
#include "driver/sim/driver/TduCycleEventQueue.h"

#include "driver/sim/psp/unit/DpPspUnit.h"

void TduCycleEventQueue::Schedule(uint64_t now, DpPspUnitApi* client, uint32_t data, uint64_t period,
                                  uint64_t due) {
  // A due time in the past wraps to a huge distance: such an event goes to the back and reads
  // as overdue once it reaches the front.
  const uint64_t rel = due - now;
  uint64_t before = 0;
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    const uint64_t through = before + static_cast<uint64_t>(it->remaining);
    if (rel <= through) {
      const int64_t remaining = static_cast<int64_t>(rel - before);
      it->remaining -= remaining;
      events_.insert(it, Event{remaining, period, client, data, nextSerial_++});
      return;
    }
    before = through;
  }
  events_.push_back(Event{static_cast<int64_t>(rel - before), period, client, data, nextSerial_++});
}

void TduCycleEventQueue::Cancel(DpPspUnitApi* client, uint32_t data) {
  for (auto it = events_.begin(); it != events_.end(); ++it) {
    if (it->client != client || it->data != data)
      continue;
    // The successor takes over the removed time so every later due time stays put.
    auto next = std::next(it);
    if (next != events_.end())
      next->remaining += it->remaining;
    events_.erase(it);
    return;
  }
}

void TduCycleEventQueue::Advance(uint64_t elapsed) {
  if (!events_.empty())
    events_.front().remaining -= static_cast<int64_t>(elapsed);
}

void TduCycleEventQueue::Process(uint64_t& counter, uint64_t& elapsed) {
  if (events_.empty() || events_.front().remaining > static_cast<int64_t>(elapsed))
    return;
  const int64_t front = events_.front().remaining;
  const int64_t surplus = front < 0 ? static_cast<int64_t>(elapsed) - front : 0;
  events_.front().remaining = 0;
  while (!events_.empty() && events_.front().remaining == 0) {
    const Event noted = events_.front();
    noted.client->HandleCycleEvent(counter, noted.data);
    elapsed = 0;
    if (events_.empty())
      break;
    // A client that cancelled or moved its event in the callback has said what it wants.
    if (events_.front().serial == noted.serial) {
      if (noted.period != 0)
        Schedule(counter, noted.client, noted.data, noted.period, counter + noted.period);
      events_.pop_front();
    }
  }
  if (!events_.empty())
    events_.front().remaining -= surplus;
}
