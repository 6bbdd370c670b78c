// The message queue under one lock.
#include "driver/framework/DbuMessageQueue.h"

#include "driver/framework/DbuReports.h"

#include <mutex>
#include <vector>

namespace {

struct Queue {
  std::mutex lock;
  std::vector<std::string> texts;
  bool queueMessages = false;
  bool queueWarnings = false;
  bool warningQueued = false;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void SetQueueMessages(bool on) {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  TheQueue().queueMessages = on;
}

void SetQueueWarnings(bool on) {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  TheQueue().queueWarnings = on;
}

bool QueueMessageIfOn(const std::string& text) {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  if (!TheQueue().queueMessages) return false;
  TheQueue().texts.push_back(text);
  return true;
}

bool QueueWarningIfOn(const std::string& text) {
  std::lock_guard<std::mutex> hold(TheQueue().lock);
  if (!TheQueue().queueWarnings) return false;
  TheQueue().texts.push_back(text);
  TheQueue().warningQueued = true;
  return true;
}

bool FlushQueuedMessages() {
  std::vector<std::string> texts;
  bool warned = false;
  {
    std::lock_guard<std::mutex> hold(TheQueue().lock);
    if (TheQueue().texts.empty()) return false;
    texts.swap(TheQueue().texts);
    warned = TheQueue().warningQueued;
    TheQueue().warningQueued = false;
  }
  // Posted outside the lock: the kernel may report back on this thread.
  for (const std::string& text : texts) PostToDebugLog(1, text);
  return warned;
}
