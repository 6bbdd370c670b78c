/* A fixed pool of message buffers for an interrupt-driven receiver: a free list threaded
   through the buffers, acquire and release by pointer, a queue of filled buffers in a
   namespace, const_cast for a read-only view handed back for reuse, and a copy helper. */
#include <stddef.h>
#include <stdint.h>

namespace comms {

struct Message {
  Message *next;
  uint8_t length;
  uint8_t payload[14];
};

class Pool {
public:
  enum { Size = 6 };
  Pool() : free_(0), inUse_(0) {
    for (size_t i = 0; i < Size; ++i)
      release(&buffers_[i]);
    inUse_ = 0;
  }
  Message *acquire() {
    Message *m = free_;
    if (m) {
      free_ = m->next;
      m->next = 0;
      ++inUse_;
    }
    return m;
  }
  void release(Message *m) {
    m->next = free_;
    free_ = m;
    if (inUse_)
      --inUse_;
  }
  void release(const Message *m) { release(const_cast<Message *>(m)); }
  uint8_t inUse() const { return inUse_; }

private:
  Message buffers_[Size];
  Message *free_;
  uint8_t inUse_;
};

class Queue {
public:
  Queue() : head_(0), tail_(0) {}
  void push(Message *m) {
    m->next = 0;
    if (tail_)
      tail_->next = m;
    else
      head_ = m;
    tail_ = m;
  }
  const Message *pop() {
    Message *m = head_;
    if (m) {
      head_ = m->next;
      if (!head_)
        tail_ = 0;
    }
    return m;
  }

private:
  Message *head_;
  Message *tail_;
};

}  // namespace comms

static uint8_t copyPayload(const comms::Message &from, uint8_t *to, uint8_t room) {
  uint8_t n = from.length < room ? from.length : room;
  for (uint8_t i = 0; i < n; ++i)
    to[i] = from.payload[i];
  return n;
}

int main() {
  comms::Pool pool;
  comms::Queue received;
  for (uint8_t i = 0; i < 8; ++i) {
    comms::Message *m = pool.acquire();
    if (!m)
      break;
    m->length = i;
    m->payload[0] = (uint8_t)(0x40 + i);
    received.push(m);
  }
  uint8_t sum = 0;
  uint8_t scratch[4];
  while (const comms::Message *m = received.pop()) {
    sum = (uint8_t)(sum + copyPayload(*m, scratch, sizeof scratch));
    pool.release(m);
  }
  return pool.inUse() == 0 && sum == 0 + 1 + 2 + 3 + 4 + 4 ? 0 : 1;
}
