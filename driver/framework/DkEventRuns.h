// Kernel events held for the GUI thread: any thread appends, the GUI thread takes them in
// order, a run of one event at the front as one. Delivering outside the lock lets a
// delivery raise further events.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

class DkEventRuns {
public:
  void Push(uint8_t code);
  // The oldest event, and every equal one right after it, leave the queue; false when
  // the queue was empty.
  bool TakeRun(uint8_t& code);
  bool IsEmpty() const;

private:
  mutable std::mutex lock_;
  std::deque<uint8_t> queue_;
};
