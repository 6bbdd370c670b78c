/* An energy meter's tariff logic in the extended language: the tariff table is a const array
   of records in EEPROM, the accumulated registers a writable EEPROM block updated through a
   reference to EEPROM, pulse counters and the active tariff in the tiny memory, a namespace
   with overloaded accessors for the two memories, a class that applies a tariff given by
   reference, and a pulse interrupt placed on its vector. */
#include <stdint.h>

namespace meter {

struct Tariff {
  uint8_t startHour;
  uint16_t pricePerKwh; /* in tenths of a cent */
  uint8_t flags;
};

enum { tariffCount = 3, peakFlag = 0x01 };

__eeprom __no_init Tariff tariffs[tariffCount];

struct Registers {
  uint32_t wattHours[tariffCount];
  uint32_t costTenths;
  uint8_t resets;
};

__eeprom __no_init Registers registers;

__tiny volatile uint8_t pendingPulses;
__tiny uint8_t activeTariff;
__tiny uint8_t hour;

inline uint16_t price(const Tariff __eeprom &t) { return t.pricePerKwh; }
inline uint16_t price(const Tariff &t) { return t.pricePerKwh; }

uint8_t tariffFor(uint8_t h) {
  uint8_t chosen = 0;
  for (uint8_t i = 0; i < tariffCount; ++i)
    if (h >= tariffs[i].startHour)
      chosen = i;
  return chosen;
}

class Accumulator {
public:
  explicit Accumulator(uint16_t pulsesPerWh = 1) : pulsesPerWh_(pulsesPerWh), rest_(0), centsFraction_(0) {}

  void add(uint8_t pulses, const Tariff __eeprom &tariff, uint32_t __eeprom &total) {
    rest_ = (uint16_t)(rest_ + pulses);
    while (rest_ >= pulsesPerWh_) {
      rest_ = (uint16_t)(rest_ - pulsesPerWh_);
      total = total + 1;
      centsFraction_ += price(tariff);
      if (centsFraction_ >= 1000) {
        centsFraction_ -= 1000;
        registers.costTenths = registers.costTenths + 1;
      }
    }
  }

  uint32_t pendingFraction() const { return centsFraction_; }

private:
  uint16_t pulsesPerWh_;
  uint16_t rest_;
  uint32_t centsFraction_;
};

Accumulator accumulator(2);

void poll() {
  uint8_t pulses;
  asm("sim");
  pulses = pendingPulses;
  pendingPulses = 0;
  asm("rim");
  activeTariff = tariffFor(hour);
  accumulator.add(pulses, tariffs[activeTariff], registers.wattHours[activeTariff]);
}

bool peak() { return (tariffs[activeTariff].flags & peakFlag) != 0; }

void reset() {
  for (uint8_t i = 0; i < tariffCount; ++i)
    registers.wattHours[i] = 0;
  registers.costTenths = 0;
  registers.resets = (uint8_t)(registers.resets + 1);
}

} // namespace meter

#pragma vector = 5
__interrupt void pulse_input(void) { ++meter::pendingPulses; }

int main() {
  meter::reset();
  uint8_t peakHours = 0;
  for (meter::hour = 0; meter::hour < 24; ++meter::hour) {
    meter::pendingPulses = (uint8_t)(meter::hour < 7 ? 20 : 60);
    meter::poll();
    if (meter::peak())
      ++peakHours;
  }
  meter::Tariff local = {0, 300, 0};
  return peakHours == 15 && meter::registers.wattHours[1] == 15 * 30 && meter::price(local) == 300 ? 0 : 1;
}
