/* Guards that restore what they change when their scope ends: an interrupt lock that saves and
   restores the condition codes, a chip-select guard for a peripheral, and a nesting counter;
   early returns, breaks out of loops and nested scopes all leave through the destructors, and a
   transfer over a simulated bus checks that every exit put the state back. */
#include <stdint.h>

static uint8_t conditionCodes = 0x28;
static uint8_t chipSelect = 0xFF;
static uint8_t lockDepth = 0;
static uint8_t maxDepth = 0;

class InterruptLock {
public:
  InterruptLock() : saved_(conditionCodes) {
    conditionCodes |= 0x28;
    if (++lockDepth > maxDepth)
      maxDepth = lockDepth;
  }
  ~InterruptLock() {
    conditionCodes = saved_;
    --lockDepth;
  }

private:
  uint8_t saved_;
  InterruptLock(const InterruptLock &);
  InterruptLock &operator=(const InterruptLock &);
};

class ChipSelect {
public:
  explicit ChipSelect(uint8_t line) : mask_((uint8_t)(1u << line)) { chipSelect &= (uint8_t)~mask_; }
  ~ChipSelect() { chipSelect |= mask_; }
  bool selected() const { return (chipSelect & mask_) == 0; }

private:
  uint8_t mask_;
};

class Bus {
public:
  Bus() : position_(0), failAt_(0xFF) {}
  void failAt(uint8_t position) { failAt_ = position; }
  bool exchange(uint8_t out, uint8_t &in) {
    if (position_ == failAt_)
      return false;
    in = (uint8_t)(out ^ 0x5A);
    ++position_;
    return true;
  }
  uint8_t position() const { return position_; }

private:
  uint8_t position_;
  uint8_t failAt_;
};

static uint8_t counter = 0;

static uint8_t nextSequence() {
  InterruptLock lock;
  return ++counter;
}

static bool transfer(Bus &bus, uint8_t line, const uint8_t *out, uint8_t *in, uint8_t length) {
  InterruptLock lock;
  ChipSelect select(line);
  if (!select.selected())
    return false;
  for (uint8_t i = 0; i < length; ++i) {
    InterruptLock inner;
    if (!bus.exchange(out[i], in[i]))
      return false;
    if (in[i] == 0)
      break;
  }
  nextSequence();
  return true;
}

static uint8_t drain(Bus &bus, uint8_t line) {
  uint8_t count = 0;
  for (;;) {
    ChipSelect select(line);
    uint8_t in;
    {
      InterruptLock lock;
      if (!bus.exchange(0xA5, in))
        break;
    }
    if (++count == 8)
      return count;
  }
  return count;
}

static bool restored() { return lockDepth == 0 && chipSelect == 0xFF && conditionCodes == 0x08; }

int main() {
  conditionCodes = 0x08;
  Bus bus;
  uint8_t out[4] = {1, 2, 0x5A, 4};
  uint8_t in[4] = {0, 0, 0, 0};

  if (!transfer(bus, 2, out, in, 4) || in[0] != 0x5B || in[2] != 0 || bus.position() != 3)
    return 1;
  if (!restored() || maxDepth != 3 || counter != 1)
    return 2;

  bus.failAt(4);
  if (transfer(bus, 3, out, in, 4) || !restored() || counter != 1)
    return 3;

  Bus second;
  second.failAt(5);
  if (drain(second, 1) != 5 || !restored())
    return 4;
  Bus third;
  return drain(third, 0) == 8 && restored() ? 0 : 5;
}
