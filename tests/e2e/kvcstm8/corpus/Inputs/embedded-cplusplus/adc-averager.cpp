/* A moving average over ADC samples: the window length is a static const member used as the
   array bound, the running sum is kept with the window, a channel class selects its input
   through a register reached by a fixed address, and an array of channels is scanned. */
#include <stdint.h>

#define ADC_CSR (*(volatile uint8_t *)0x5400)
#define ADC_CR1 (*(volatile uint8_t *)0x5401)
#define ADC_DRH (*(volatile uint8_t *)0x5404)
#define ADC_DRL (*(volatile uint8_t *)0x5405)

class MovingAverage {
public:
  static const uint8_t Window = 8;

  MovingAverage() : next_(0), filled_(0), sum_(0) {
    for (uint8_t i = 0; i < Window; ++i)
      samples_[i] = 0;
  }

  uint16_t add(uint16_t sample) {
    sum_ -= samples_[next_];
    samples_[next_] = sample;
    sum_ += sample;
    next_ = (uint8_t)((next_ + 1) % Window);
    if (filled_ < Window)
      ++filled_;
    return average();
  }

  uint16_t average() const { return filled_ ? (uint16_t)(sum_ / filled_) : 0; }

private:
  uint16_t samples_[Window];
  uint8_t next_;
  uint8_t filled_;
  uint32_t sum_;
};

class AdcChannel {
public:
  AdcChannel() : channel_(0) {}
  void attach(uint8_t channel) { channel_ = channel; }
  uint16_t convert() {
    ADC_CSR = (uint8_t)((ADC_CSR & 0xF0) | channel_);
    ADC_CR1 |= 0x01;
    while ((ADC_CSR & 0x80) == 0) {
    }
    ADC_CSR &= 0x7F;
    uint8_t low = ADC_DRL;
    uint8_t high = ADC_DRH;
    return (uint16_t)((high << 8) | low);
  }
  uint16_t sample() { return filter_.add(convert()); }

private:
  uint8_t channel_;
  MovingAverage filter_;
};

AdcChannel channels[3];

int main() {
  for (uint8_t i = 0; i < 3; ++i)
    channels[i].attach((uint8_t)(i + 2));
  uint32_t total = 0;
  for (uint8_t round = 0; round < 16; ++round)
    for (uint8_t i = 0; i < 3; ++i)
      total += channels[i].sample();
  return total > 0xFFFFFFUL ? 1 : 0;
}
