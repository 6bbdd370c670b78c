/* Event counters kept in EEPROM with wear levelling: the counter slots form an EEPROM array of
   records that a class rotates through, the active slot's index and a dirty flag live in the
   tiny memory for short access, the factory limits are an aggregate const object in EEPROM
   read through a reference, a RAM mirror is flushed only when a value changed, and an
   interrupt routine placed on its vector by a pragma counts events through a static member. */
#include <stdint.h>

struct Slot {
  uint16_t sequence;
  uint16_t count;
  uint8_t check;
};

struct Limits {
  uint16_t maximum;
  uint8_t slots;
  uint8_t flushEvery;
};

__eeprom __no_init Slot slots[4];
__eeprom __no_init Limits factoryLimits;

__tiny uint8_t activeSlot;
__tiny uint8_t dirty;
__tiny uint8_t writes;

class Counter {
public:
  static void load() {
    uint16_t best = 0;
    activeSlot = 0;
    for (uint8_t i = 0; i < limits().slots; ++i)
      if (valid(slots[i]) && slots[i].sequence >= best) {
        best = slots[i].sequence;
        activeSlot = i;
      }
    mirror_ = valid(slots[activeSlot]) ? slots[activeSlot].count : 0;
    sequence_ = best;
    dirty = 0;
  }
  static void event() {
    if (mirror_ < limits().maximum) {
      ++mirror_;
      if (++dirty >= limits().flushEvery)
        flush();
    }
  }
  static void flush() {
    if (dirty == 0)
      return;
    activeSlot = (uint8_t)((activeSlot + 1) % limits().slots);
    Slot __eeprom &slot = slots[activeSlot];
    slot.sequence = ++sequence_;
    slot.count = mirror_;
    slot.check = checksum(sequence_, mirror_);
    ++writes;
    dirty = 0;
  }
  static uint16_t value() { return mirror_; }

private:
  static const Limits __eeprom &limits() { return factoryLimits; }
  static uint8_t checksum(uint16_t sequence, uint16_t count) {
    return (uint8_t)~((sequence & 0xFF) + (sequence >> 8) + (count & 0xFF) + (count >> 8));
  }
  static bool valid(const Slot __eeprom &slot) { return slot.check == checksum(slot.sequence, slot.count); }

  static uint16_t mirror_;
  static uint16_t sequence_;
};

uint16_t Counter::mirror_ = 0;
uint16_t Counter::sequence_ = 0;

#pragma vector = 6
__interrupt void external_event(void) { Counter::event(); }

int main() {
  for (uint8_t i = 0; i < 4; ++i) {
    slots[i].sequence = 0;
    slots[i].count = 0;
    slots[i].check = 0;
  }
  Counter::load();
  if (Counter::value() != 0 || activeSlot != 0)
    return 1;

  for (uint8_t i = 0; i < 20; ++i)
    Counter::event();
  if (writes != 2 || dirty != 4 || activeSlot != 2)
    return 2;
  Counter::flush();
  Counter::flush();
  if (writes != 3 || slots[3].count != 20 || slots[3].sequence != 3)
    return 3;

  Counter::load();
  if (Counter::value() != 20 || activeSlot != 3)
    return 4;
  Counter::event();
  Counter::flush();
  return activeSlot == 0 && slots[0].count == 21 && writes == 4 ? 0 : 5;
}
