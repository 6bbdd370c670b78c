/* A push-button debouncer and mode selector: an enum of states, a class whose member function
   steps the machine with a switch, const objects holding the thresholds, a const reference to
   the settings, and a free function overloaded for a single step and a run of samples. */
#include <stdint.h>

struct DebounceSettings {
  uint8_t pressTicks;
  uint8_t releaseTicks;
};

const DebounceSettings defaultSettings = {4, 8};

class Button {
public:
  enum State { Released, MaybePressed, Pressed, MaybeReleased };

  explicit Button(const DebounceSettings &settings) : settings_(settings), state_(Released), count_(0) {}

  State state() const { return state_; }

  bool step(bool level) {
    switch (state_) {
    case Released:
      if (level) {
        state_ = MaybePressed;
        count_ = 0;
      }
      break;
    case MaybePressed:
      if (!level)
        state_ = Released;
      else if (++count_ >= settings_.pressTicks) {
        state_ = Pressed;
        return true;
      }
      break;
    case Pressed:
      if (!level) {
        state_ = MaybeReleased;
        count_ = 0;
      }
      break;
    case MaybeReleased:
      if (level)
        state_ = Pressed;
      else if (++count_ >= settings_.releaseTicks)
        state_ = Released;
      break;
    }
    return false;
  }

private:
  const DebounceSettings &settings_;
  State state_;
  uint8_t count_;
};

uint8_t feed(Button &button, bool level) { return button.step(level) ? 1 : 0; }

uint8_t feed(Button &button, const bool *levels, uint8_t count) {
  uint8_t presses = 0;
  for (uint8_t i = 0; i < count; ++i)
    presses += feed(button, levels[i]);
  return presses;
}

int main() {
  static const bool samples[] = {0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  Button button(defaultSettings);
  return feed(button, samples, sizeof samples) == 2 ? 0 : 1;
}
