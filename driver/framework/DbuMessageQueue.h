// The queue that holds messages and warnings back while the driver initialises
// or downloads. Reports arrive from worker threads too, so the queue and its
// flags are guarded.
#pragma once

#include <string>

void SetQueueMessages(bool on);
void SetQueueWarnings(bool on);
// Posts every queued text at level 1 in queue order and empties the queue;
// answers whether a warning was queued (and clears that), false for an empty queue.
bool FlushQueuedMessages();

// For the reports: append when queueing of the kind is on; false when it is off.
bool QueueMessageIfOn(const std::string& text);
bool QueueWarningIfOn(const std::string& text);
