/* PWM outputs of a timer: channel options as an enumeration of bit flags combined with an
   overloaded operator|, a channel class computing compare values from a duty cycle in
   per-mille, a timer class owning an array of channels and writing their registers through a
   pointer to a register block, and a ramp that steps the duty of one channel. */
#include <stdint.h>

enum ChannelOption { Enabled = 0x01, ActiveLow = 0x02, Preload = 0x08 };

inline ChannelOption operator|(ChannelOption a, ChannelOption b) { return (ChannelOption)((int)a | (int)b); }

struct TimerBlock {
  volatile uint8_t CR1;
  volatile uint8_t CCMR[4];
  volatile uint8_t CCER1;
  volatile uint8_t CCER2;
  volatile uint8_t ARRH;
  volatile uint8_t ARRL;
  volatile uint8_t CCR[4][2];
};

class PwmChannel {
public:
  PwmChannel() : options_(Enabled), compare_(0) {}
  void configure(ChannelOption options) { options_ = options; }
  void setDuty(uint16_t perMille, uint16_t period) {
    if (perMille > 1000)
      perMille = 1000;
    compare_ = (uint16_t)(((uint32_t)period * perMille) / 1000u);
  }
  uint16_t compare() const { return compare_; }
  bool has(ChannelOption option) const { return (options_ & option) != 0; }

private:
  ChannelOption options_;
  uint16_t compare_;
};

class PwmTimer {
public:
  enum { Channels = 4 };
  PwmTimer(TimerBlock *block, uint16_t period) : block_(block), period_(period) {
    block_->ARRH = (uint8_t)(period >> 8);
    block_->ARRL = (uint8_t)period;
  }
  PwmChannel &channel(uint8_t i) { return channels_[i]; }
  void setDuty(uint8_t i, uint16_t perMille) { channels_[i].setDuty(perMille, period_); }
  void apply() {
    uint8_t ccer1 = 0, ccer2 = 0;
    for (uint8_t i = 0; i < Channels; ++i) {
      const PwmChannel &c = channels_[i];
      block_->CCMR[i] = (uint8_t)(0x60 | (c.has(Preload) ? 0x08 : 0));
      block_->CCR[i][0] = (uint8_t)(c.compare() >> 8);
      block_->CCR[i][1] = (uint8_t)c.compare();
      uint8_t bits = (uint8_t)((c.has(Enabled) ? 1 : 0) | (c.has(ActiveLow) ? 2 : 0));
      if (i < 2)
        ccer1 |= (uint8_t)(bits << (4 * i));
      else
        ccer2 |= (uint8_t)(bits << (4 * (i - 2)));
    }
    block_->CCER1 = ccer1;
    block_->CCER2 = ccer2;
    block_->CR1 |= 0x81;
  }

private:
  TimerBlock *block_;
  uint16_t period_;
  PwmChannel channels_[Channels];
};

static TimerBlock fakeTimer;

int main() {
  PwmTimer timer(&fakeTimer, 2000);
  timer.channel(0).configure(Enabled | Preload);
  timer.channel(1).configure(Enabled | ActiveLow);
  for (uint16_t duty = 0; duty <= 500; duty += 100)
    timer.setDuty(0, duty);
  timer.setDuty(1, 250);
  timer.apply();
  return timer.channel(0).compare() == 1000 && fakeTimer.CCR[1][1] == (uint8_t)500 && fakeTimer.CCER1 == 0x31 ? 0 : 1;
}
