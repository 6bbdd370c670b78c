/* Button and timer events passed to a main loop: an event class with a kind enumerator and a
   payload, a queue class holding an array of events that is built by their default
   constructor, push and pop through references, an inheritance step that adds a drop count
   to the queue, and a dispatcher switching over the kind. */
#include <stdint.h>

class Event {
public:
  enum Kind { NONE, BUTTON, TICK, TIMEOUT };
  Event() : kind_(NONE), data_(0) {}
  Event(Kind kind, uint8_t data) : kind_(kind), data_(data) {}
  Kind kind() const { return kind_; }
  uint8_t data() const { return data_; }

private:
  Kind kind_;
  uint8_t data_;
};

class EventQueue {
public:
  EventQueue() : head_(0), count_(0) {}
  bool push(const Event &event) {
    if (count_ == SIZE)
      return false;
    slots_[(uint8_t)(head_ + count_) % SIZE] = event;
    ++count_;
    return true;
  }
  bool pop(Event &event) {
    if (count_ == 0)
      return false;
    event = slots_[head_];
    head_ = (uint8_t)((head_ + 1) % SIZE);
    --count_;
    return true;
  }

protected:
  enum { SIZE = 8 };
  Event slots_[SIZE];
  uint8_t head_;
  uint8_t count_;
};

class CountingQueue : public EventQueue {
public:
  CountingQueue() : dropped_(0) {}
  void post(Event::Kind kind, uint8_t data) {
    if (!push(Event(kind, data)))
      ++dropped_;
  }
  uint8_t dropped() const { return dropped_; }

private:
  uint8_t dropped_;
};

static CountingQueue events;
static uint8_t buttonsPressed;
static uint16_t ticks;

static void dispatch(const Event &event) {
  switch (event.kind()) {
  case Event::BUTTON:
    buttonsPressed |= (uint8_t)(1u << event.data());
    break;
  case Event::TICK:
    ticks += event.data();
    break;
  default:
    break;
  }
}

int main() {
  for (uint8_t i = 0; i < 10; ++i)
    events.post(i & 1 ? Event::TICK : Event::BUTTON, i);
  Event event;
  while (events.pop(event))
    dispatch(event);
  return events.dropped() == 2 ? 0 : 1;
}
