/* An event bus for a small controller: listeners of two interfaces (button events and timer
   ticks) that one class implements, mixins for a name and a statistics counter that both have a
   reset routine (the class picks one by a using-declaration and calls the other qualified), a
   static table of subscriptions by event kind, dispatch through pointers to member functions
   stored with their objects, and a queue of events copied by value. */
#include <stdint.h>

namespace events {

// Kinds comes last so that it equals the number of real kinds and can size the bus's arrays.
enum Kind { ButtonDown, ButtonUp, Tick, Kinds };

struct Event {
  Kind kind;
  uint8_t source;
  uint16_t data;
};

class ButtonListener {
public:
  virtual void pressed(uint8_t button) = 0;
  virtual void released(uint8_t button, uint16_t held_ms) = 0;

protected:
  // Protected and non-virtual, so outside code cannot delete a listener through this interface.
  ~ButtonListener() {}
};

class TickListener {
public:
  virtual void tick(uint16_t now) = 0;

protected:
  ~TickListener() {}
};

class Named {
public:
  explicit Named(const char *name) : name_(name), renamed_(0) {}
  const char *name() const { return name_; }
  void reset() { renamed_ = 0; }
  uint8_t renamed() const { return renamed_; }

private:
  const char *name_;
  uint8_t renamed_;
};

class Counted {
public:
  Counted() : events_(0) {}
  void count() { ++events_; }
  void reset() { events_ = 0; }
  uint16_t events() const { return events_; }

private:
  uint16_t events_;
};

class Queue {
public:
  enum { capacity = 8 };
  Queue() : head_(0), count_(0) {}
  bool put(const Event &e) {
    if (count_ == capacity) return false;
    // The write position follows from head_ and the count before the increment: head_ 6 with 4
    // queued stores at index 2.
    items_[(head_ + count_++) % capacity] = e;
    return true;
  }
  bool get(Event &e) {
    if (count_ == 0) return false;
    e = items_[head_];
    head_ = (uint8_t)((head_ + 1) % capacity);
    --count_;
    return true;
  }

private:
  Event items_[capacity];
  uint8_t head_, count_;
};

class Bus {
public:
  typedef void (Bus::*Deliver)(void *target, const Event &e);
  Bus() {
    for (uint8_t k = 0; k < Kinds; ++k) used_[k] = 0;
  }
  // The implicit conversion to void * keeps the address of the interface subobject, and
  // to_button() must cast back to that same type. The bus stores only this pointer, so the
  // listener has to outlive its deliveries.
  bool subscribe(ButtonListener &l) {
    return add(ButtonDown, &l, &Bus::to_button) && add(ButtonUp, &l, &Bus::to_button);
  }
  bool subscribe(TickListener &l) { return add(Tick, &l, &Bus::to_tick); }
  bool post(Kind kind, uint8_t source, uint16_t data) {
    Event e = {kind, source, data};
    return queue_.put(e);
  }
  // Runs until the queue is empty, so an event posted by a listener during delivery is handled in
  // the same call. The result counts listener calls, not events.
  uint8_t dispatch() {
    Event e;
    uint8_t delivered = 0;
    while (queue_.get(e))
      for (uint8_t i = 0; i < used_[e.kind]; ++i) {
        Subscription &s = table_[e.kind][i];
        (this->*s.deliver)(s.target, e);
        ++delivered;
      }
    return delivered;
  }

private:
  struct Subscription {
    void *target;
    Deliver deliver;
  };
  enum { per_kind = 3 };
  bool add(Kind kind, void *target, Deliver deliver) {
    if (used_[kind] == per_kind) return false;
    Subscription s = {target, deliver};
    table_[kind][used_[kind]++] = s;
    return true;
  }
  void to_button(void *target, const Event &e) {
    ButtonListener *l = static_cast<ButtonListener *>(target);
    if (e.kind == ButtonDown) l->pressed(e.source);
    else l->released(e.source, e.data);
  }
  void to_tick(void *target, const Event &e) { static_cast<TickListener *>(target)->tick(e.data); }

  Subscription table_[Kinds][per_kind];
  uint8_t used_[Kinds];
  Queue queue_;
};

}  // namespace events

class Backlight : public events::ButtonListener, public events::TickListener, public events::Named,
                  public events::Counted {
public:
  Backlight() : Named("backlight"), level_(0), off_at_(0) {}
  using events::Counted::reset;
  // The using-declaration makes plain reset() mean the counter's; without it the name would be
  // ambiguous between the two mixins.
  void clear() {
    reset();
    Named::reset();
    level_ = 0;
  }
  void pressed(uint8_t) {
    count();
    level_ = 100;
  }
  void released(uint8_t, uint16_t held_ms) {
    count();
    // Holding for more than 2000 ms stores 0xFFFF, which tick() treats as never dim. Otherwise
    // 5000 is compared directly with the tick's time; it is not a delay from the release.
    off_at_ = (uint16_t)(held_ms > 2000 ? 0xFFFF : 5000);
  }
  void tick(uint16_t now) {
    if (off_at_ != 0xFFFF && now >= off_at_ && level_ > 0) level_ = (uint8_t)(level_ - 10);
  }
  uint8_t level() const { return level_; }

private:
  uint8_t level_;
  uint16_t off_at_;
};

int main() {
  events::Bus bus;
  Backlight light;
  // The cast picks the overload, as Backlight converts equally well to both interfaces.
  bus.subscribe(static_cast<events::ButtonListener &>(light));
  bus.subscribe(static_cast<events::TickListener &>(light));
  bus.post(events::ButtonDown, 1, 0);
  bus.post(events::ButtonUp, 1, 300);
  // Two button events are already queued, so six of these ten ticks fit and post() returns false
  // for the rest. Dispatch then makes eight calls and dims the level from 100 to 40.
  for (uint16_t t = 5000; t < 5100; t = (uint16_t)(t + 10)) bus.post(events::Tick, 0, t);
  uint8_t delivered = bus.dispatch();
  delivered = (uint8_t)(delivered + bus.dispatch());
  uint16_t seen = light.events();
  light.clear();
  // Two counted button events plus eight deliveries give 10, since clear() has zeroed the level.
  return seen + light.level() + light.renamed() + delivered;
}
