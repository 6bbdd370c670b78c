/* A registry of message handlers for a field bus node: handlers derive from an abstract base
   with a virtual destructor, register themselves by identifier in a registry reached through a
   function-local static, are made with new and removed with delete through the base, the
   registry's slots are an array allocated with new[] and given back with delete[], and the
   dispatcher counts unknown identifiers in a static member. */
#include <stddef.h>
#include <stdint.h>

namespace bus {

class Handler {
public:
  explicit Handler(uint8_t id) : id_(id), calls_(0) {}
  virtual ~Handler() {}
  uint8_t id() const { return id_; }
  uint16_t calls() const { return calls_; }

  uint8_t handle(const uint8_t *data, uint8_t length) {
    ++calls_;
    return process(data, length);
  }

protected:
  virtual uint8_t process(const uint8_t *data, uint8_t length) = 0;

private:
  uint8_t id_;
  uint16_t calls_;
};

class Registry {
public:
  static Registry &instance() {
    static Registry registry(4);
    return registry;
  }

  bool add(Handler *handler) {
    if (find(handler->id()) != NULL || count_ == capacity_)
      return false;
    slots_[count_++] = handler;
    return true;
  }

  Handler *find(uint8_t id) const {
    for (uint8_t i = 0; i < count_; ++i)
      if (slots_[i]->id() == id)
        return slots_[i];
    return NULL;
  }

  void clear() {
    while (count_ != 0)
      delete slots_[--count_];
  }

  uint8_t size() const { return count_; }
  static uint16_t unknown;

  ~Registry() {
    clear();
    delete[] slots_;
  }

private:
  explicit Registry(uint8_t capacity)
      : slots_(new Handler *[capacity]), capacity_(capacity), count_(0) {}
  Registry(const Registry &);
  Registry &operator=(const Registry &);

  Handler **slots_;
  uint8_t capacity_;
  uint8_t count_;
};

uint16_t Registry::unknown = 0;

uint8_t dispatch(uint8_t id, const uint8_t *data, uint8_t length) {
  Handler *handler = Registry::instance().find(id);
  if (handler == NULL) {
    ++Registry::unknown;
    return 0xFF;
  }
  return handler->handle(data, length);
}

} // namespace bus

class EchoHandler : public bus::Handler {
public:
  EchoHandler() : bus::Handler(1) {}

protected:
  virtual uint8_t process(const uint8_t *, uint8_t length) { return length; }
};

class SumHandler : public bus::Handler {
public:
  explicit SumHandler(uint8_t id, uint8_t seed = 0) : bus::Handler(id), seed_(seed) {}

protected:
  virtual uint8_t process(const uint8_t *data, uint8_t length) {
    uint8_t sum = seed_;
    for (uint8_t i = 0; i < length; ++i)
      sum = (uint8_t)(sum + data[i]);
    return sum;
  }

private:
  uint8_t seed_;
};

static int destroyed = 0;

class CountingHandler : public SumHandler {
public:
  CountingHandler() : SumHandler(3, 0x80) {}
  virtual ~CountingHandler() { ++destroyed; }
};

int main() {
  bus::Registry &registry = bus::Registry::instance();
  registry.add(new EchoHandler);
  registry.add(new SumHandler(2));
  registry.add(new CountingHandler);
  bus::Handler *duplicate = new SumHandler(2, 9);
  if (registry.add(duplicate))
    return 1;
  delete duplicate;

  static const uint8_t frame[3] = {1, 2, 3};
  uint8_t result = 0;
  result = (uint8_t)(result + bus::dispatch(1, frame, sizeof frame));
  result = (uint8_t)(result + bus::dispatch(2, frame, sizeof frame));
  result = (uint8_t)(result + bus::dispatch(3, frame, 2));
  bus::dispatch(7, frame, 1);
  registry.clear();
  return result == 3 + 6 + 0x83 && bus::Registry::unknown == 1 && destroyed == 1 ? 0 : 1;
}
