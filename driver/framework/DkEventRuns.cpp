#include "driver/framework/DkEventRuns.h"

void DkEventRuns::Push(uint8_t code) {
  std::lock_guard<std::mutex> held(lock_);
  queue_.push_back(code);
}

bool DkEventRuns::TakeRun(uint8_t& code) {
  std::lock_guard<std::mutex> held(lock_);
  if (queue_.empty())
    return false;
  code = queue_.front();
  while (!queue_.empty() && queue_.front() == code)
    queue_.pop_front();
  return true;
}

bool DkEventRuns::IsEmpty() const {
  std::lock_guard<std::mutex> held(lock_);
  return queue_.empty();
}
