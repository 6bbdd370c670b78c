/* Key debouncing for a panel of buttons: each button is an object with an integrating counter
   and a state enumerator, the panel holds an array of them read from one input port, and a
   press or release is reported once per change through a bit mask the caller clears. */
#include <stdint.h>

class Button {
public:
  enum State { Released, Pressed };
  enum { Threshold = 4 };

  Button() : counter_(0), state_(Released) {}

  /* True when the stable state changed with this sample. */
  bool sample(bool level) {
    if (level) {
      if (counter_ < Threshold)
        ++counter_;
    } else if (counter_ > 0) {
      --counter_;
    }
    State next = state_;
    if (counter_ == Threshold)
      next = Pressed;
    else if (counter_ == 0)
      next = Released;
    bool changed = next != state_;
    state_ = next;
    return changed;
  }

  State state() const { return state_; }
  bool pressed() const { return state_ == Pressed; }

private:
  uint8_t counter_;
  State state_;
};

class Panel {
public:
  enum { Count = 6 };

  Panel() : pressEvents_(0), releaseEvents_(0) {}

  void scan(uint8_t inputs) {
    for (uint8_t i = 0; i < Count; ++i) {
      Button &button = buttons_[i];
      if (button.sample((inputs & (1u << i)) != 0)) {
        uint8_t bit = (uint8_t)(1u << i);
        if (button.pressed())
          pressEvents_ |= bit;
        else
          releaseEvents_ |= bit;
      }
    }
  }

  uint8_t takePresses() {
    uint8_t events = pressEvents_;
    pressEvents_ = 0;
    return events;
  }
  uint8_t takeReleases() {
    uint8_t events = releaseEvents_;
    releaseEvents_ = 0;
    return events;
  }
  const Button &button(uint8_t i) const { return buttons_[i]; }

private:
  Button buttons_[Count];
  uint8_t pressEvents_;
  uint8_t releaseEvents_;
};

Panel panel;

int main() {
  static const uint8_t samples[] = {0x01, 0x01, 0x03, 0x01, 0x03, 0x03, 0x02, 0x02, 0x00, 0x00, 0x00, 0x00};
  uint8_t presses = 0;
  uint8_t releases = 0;
  for (uint8_t i = 0; i < sizeof samples; ++i) {
    panel.scan(samples[i]);
    presses |= panel.takePresses();
    releases |= panel.takeReleases();
  }
  return presses == 0x01 && releases == 0x01 && panel.button(1).state() == Button::Released ? 0 : 1;
}
