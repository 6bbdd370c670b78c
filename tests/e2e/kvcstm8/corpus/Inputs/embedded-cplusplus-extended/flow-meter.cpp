/* A water flow meter: pulses of a turbine counted by a port interrupt into a counter in the
   tiny memory, a calibration curve of segments kept in EEPROM and read through references, a
   volume totaliser class whose total survives resets in EEPROM and is written back only when it
   changed by a whole litre, a leak detector as a derived class of a generic alarm, and a display
   routine overloaded for litres and for flow rates. */
#include <stdint.h>

__no_init volatile uint8_t PC_IDR @ 0x500B;
__no_init volatile uint8_t PC_CR2 @ 0x500E;
__no_init volatile uint8_t EXTI_CR1 @ 0x50A0;
__no_init volatile uint8_t TIM4_SR @ 0x5344;

__tiny volatile uint16_t pulses;
__tiny volatile uint8_t seconds_ticks;

#pragma vector = 7
__interrupt void port_c_edge(void) { ++pulses; }

#pragma vector = 25
__interrupt void tim4_update(void) {
  TIM4_SR = 0;
  ++seconds_ticks;
}

struct Segment {
  uint16_t up_to_hz;       // the segment applies below this pulse rate
  uint16_t pulses_per_l;   // turbine's pulses per litre in the segment
};

__eeprom __no_init Segment curve[4];
__eeprom __no_init uint32_t stored_millilitres;

class Totaliser {
public:
  Totaliser() : millilitres_(stored_millilitres), saved_(millilitres_), remainder_(0) {}
  void add(uint16_t count, uint16_t rate_hz) {
    const Segment __eeprom &s = segment(rate_hz);
    uint32_t scaled = (uint32_t)count * 1000u + remainder_;
    millilitres_ += scaled / s.pulses_per_l;
    remainder_ = (uint16_t)(scaled % s.pulses_per_l);
    if (millilitres_ - saved_ >= 1000) {
      stored_millilitres = millilitres_;
      saved_ = millilitres_;
    }
  }
  uint32_t millilitres() const { return millilitres_; }

private:
  static const Segment __eeprom &segment(uint16_t rate) {
    uint8_t i = 0;
    while (i < 3 && rate >= curve[i].up_to_hz) ++i;
    return curve[i];
  }
  uint32_t millilitres_;
  uint32_t saved_;
  uint16_t remainder_;
};

class Alarm {
public:
  Alarm() : raised_(false), count_(0) {}
  virtual ~Alarm() {}
  void update(uint16_t rate_hz) {
    bool now = condition(rate_hz);
    if (now && !raised_) ++count_;
    raised_ = now;
  }
  bool raised() const { return raised_; }
  uint8_t count() const { return count_; }

protected:
  virtual bool condition(uint16_t rate_hz) = 0;

private:
  bool raised_;
  uint8_t count_;
};

// Flow that never stops for an hour is a leak.
class LeakAlarm : public Alarm {
public:
  LeakAlarm() : running_(0) {}

protected:
  bool condition(uint16_t rate_hz) {
    if (rate_hz == 0) running_ = 0;
    else if (running_ < 3600) ++running_;
    return running_ >= 3600;
  }

private:
  uint16_t running_;
};

class BurstAlarm : public Alarm {
protected:
  bool condition(uint16_t rate_hz) { return rate_hz > 150; }
};

char display[9];

static void show(uint32_t millilitres) {
  uint32_t litres = millilitres / 1000;
  for (int8_t i = 7; i >= 0; --i) {
    display[i] = (char)('0' + litres % 10);
    litres /= 10;
  }
  display[8] = 0;
}

static void show(uint16_t rate_hz, const Segment __eeprom &s) {
  uint32_t ml_per_min = (uint32_t)rate_hz * 60000u / s.pulses_per_l;
  show(ml_per_min);
  display[0] = 'F';
}

int main() {
  PC_CR2 |= 0x10;
  EXTI_CR1 = 0x10;
  Totaliser total;
  LeakAlarm leak;
  BurstAlarm burst;
  Alarm *alarms[] = {&leak, &burst};
  uint16_t last = 0;
  for (;;) {
    if (seconds_ticks == 0) continue;
    seconds_ticks = 0;
    uint16_t now = pulses;
    uint16_t rate = (uint16_t)(now - last);
    last = now;
    total.add(rate, rate);
    for (uint8_t i = 0; i < sizeof alarms / sizeof alarms[0]; ++i) alarms[i]->update(rate);
    if (leak.raised() || burst.raised()) show(rate, curve[3]);
    else show(total.millilitres());
  }
}
