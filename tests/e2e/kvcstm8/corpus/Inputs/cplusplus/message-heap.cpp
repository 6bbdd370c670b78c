/* Messages allocated from fixed pools instead of a heap: a class-specific operator new and
   operator delete hand out blocks of a static pool and count them, a derived message class
   reuses its base's pool through the inherited operators, the global allocation functions are
   defined over a small arena, arrays are made by new[] and given back by delete[], and objects
   are destroyed through a virtual destructor when deleted through a base pointer. */
#include <stddef.h>
#include <stdint.h>

static uint8_t arena[96];
static size_t arenaUsed = 0;
static uint8_t arenaFrees = 0;

/* The arena is never exhausted by this program; a real one would stop the device here. */
void *operator new(size_t size) {
  size = (size + 1u) & ~(size_t)1u;
  void *block = &arena[arenaUsed];
  arenaUsed += size;
  return block;
}
void operator delete(void *block) throw() {
  if (block != 0)
    ++arenaFrees;
}
void *operator new[](size_t size) { return operator new(size); }
void operator delete[](void *block) throw() { operator delete(block); }

class Message {
public:
  enum { PoolSize = 4, BlockSize = 16 };
  explicit Message(uint8_t id) : id_(id) { ++alive_; }
  virtual ~Message() { --alive_; }
  virtual uint8_t priority() const { return 1; }
  uint8_t id() const { return id_; }

  static void *operator new(size_t size) throw() {
    if (size > BlockSize)
      return 0;
    for (uint8_t i = 0; i < PoolSize; ++i)
      if (!used_[i]) {
        used_[i] = true;
        return pool_[i];
      }
    return 0;
  }
  static void operator delete(void *block) throw() {
    for (uint8_t i = 0; i < PoolSize; ++i)
      if (block == pool_[i])
        used_[i] = false;
  }
  static uint8_t alive() { return alive_; }
  static uint8_t free() {
    uint8_t count = 0;
    for (uint8_t i = 0; i < PoolSize; ++i)
      if (!used_[i])
        ++count;
    return count;
  }

private:
  uint8_t id_;
  static uint8_t alive_;
  static bool used_[PoolSize];
  static uint8_t pool_[PoolSize][BlockSize];
};

uint8_t Message::alive_ = 0;
bool Message::used_[Message::PoolSize];
uint8_t Message::pool_[Message::PoolSize][Message::BlockSize];

class Alarm : public Message {
public:
  Alarm(uint8_t id, uint8_t level) : Message(id), level_(level) {}
  virtual uint8_t priority() const { return (uint8_t)(1 + level_); }

private:
  uint8_t level_;
};

struct Sample {
  Sample() : value(0) {}
  int16_t value;
};

int main() {
  Message *queue[4];
  queue[0] = new Message(1);
  queue[1] = new Alarm(2, 3);
  queue[2] = new Message(3);
  queue[3] = new Alarm(4, 1);
  if (Message::free() != 0 || Message::alive() != 4 || new Message(5) != 0)
    return 1;

  uint8_t highest = 0;
  for (uint8_t i = 0; i < 4; ++i)
    if (queue[i]->priority() > queue[highest]->priority())
      highest = i;
  if (queue[highest]->id() != 2)
    return 2;

  delete queue[1];
  delete queue[2];
  if (Message::free() != 2 || Message::alive() != 2 || arenaUsed != 0)
    return 3;

  Sample *samples = new Sample[5];
  int16_t *raw = new int16_t(7);
  if (samples == 0 || samples[4].value != 0 || *raw != 7 || arenaUsed == 0)
    return 4;
  delete[] samples;
  delete raw;
  delete queue[0];
  delete queue[3];
  return arenaFrees == 2 && Message::free() == 4 && Message::alive() == 0 ? 0 : 5;
}
