/* A menu on a four-button keypad: the navigator's states are member functions reached through a
   pointer to member, key events decoded from a debounced port value by a function object, menu
   items placed with placement new into a static arena, a nested cursor class with prefix and
   postfix increments, a conversion of a setting to its displayed value, a namespace alias for
   the board's registers and an unnamed namespace for the file's own helpers. */
#include <stddef.h>
#include <stdint.h>

inline void *operator new(size_t, void *where) { return where; }
inline void operator delete(void *, void *) {}

namespace board {
namespace registers {
volatile uint8_t keys_in = 0xFF;
volatile uint8_t backlight_out;
}  // namespace registers
}  // namespace board
namespace reg = board::registers;

enum Key { NoKey, Up, Down, Enter, Back };

class Debouncer {
public:
  Debouncer() : stable_(0xFF), last_(0xFF), count_(0) {}
  // Answers the key newly pressed, once the port held its value for three samples.
  Key operator()(uint8_t sample) {
    if (sample != last_) {
      last_ = sample;
      count_ = 0;
      return NoKey;
    }
    if (count_ < 3 && ++count_ == 3) {
      uint8_t pressed = (uint8_t)(stable_ & (sample ^ 0xFF));
      stable_ = sample;
      if (pressed & 0x01) return Up;
      if (pressed & 0x02) return Down;
      if (pressed & 0x04) return Enter;
      if (pressed & 0x08) return Back;
    }
    return NoKey;
  }

private:
  uint8_t stable_, last_, count_;
};

class Setting {
public:
  Setting(const char *label, int16_t value, int16_t low, int16_t high, int16_t scale = 1)
      : label_(label), value_(value), low_(low), high_(high), scale_(scale) {}
  const char *label() const { return label_; }
  Setting &operator++() {
    if (value_ < high_) ++value_;
    return *this;
  }
  Setting &operator--() {
    if (value_ > low_) --value_;
    return *this;
  }
  operator int32_t() const { return (int32_t)value_ * scale_; }

private:
  const char *label_;
  int16_t value_, low_, high_, scale_;
};

class Menu {
public:
  enum { capacity = 4 };
  class Cursor {
  public:
    explicit Cursor(uint8_t count) : at_(0), count_(count) {}
    Cursor &operator++() {
      at_ = (uint8_t)((at_ + 1) % count_);
      return *this;
    }
    Cursor operator++(int) {
      Cursor before = *this;
      ++*this;
      return before;
    }
    Cursor &operator--() {
      at_ = (uint8_t)((at_ + count_ - 1) % count_);
      return *this;
    }
    uint8_t index() const { return at_; }

  private:
    uint8_t at_, count_;
  };

  Menu() : count_(0) {}
  Setting *add(const char *label, int16_t value, int16_t low, int16_t high, int16_t scale = 1) {
    if (count_ == capacity) return 0;
    void *slot = arena_ + count_++ * sizeof(Setting);
    return new (slot) Setting(label, value, low, high, scale);
  }
  Setting &operator[](uint8_t i) { return *reinterpret_cast<Setting *>(arena_ + i * sizeof(Setting)); }
  uint8_t count() const { return count_; }

private:
  union {
    uint8_t arena_[capacity * sizeof(Setting)];
    void *align_;
  };
  uint8_t count_;
};

namespace {
Menu menu;
char shown[17];

void show(const char *label, int32_t value) {
  uint8_t at = 0;
  while (*label && at < 10) shown[at++] = *label++;
  shown[at++] = ' ';
  if (value < 0) {
    shown[at++] = '-';
    value = -value;
  }
  char digits[6];
  uint8_t n = 0;
  do {
    digits[n++] = (char)('0' + value % 10);
    value /= 10;
  } while (value && n < 6);
  while (n && at < 16) shown[at++] = digits[--n];
  shown[at] = 0;
}
}  // namespace

class Navigator {
public:
  Navigator() : state_(&Navigator::browsing), cursor_(menu.count()), idle_(0) {}
  void handle(Key k) {
    if (k == NoKey) {
      if (++idle_ == 200) reg::backlight_out = 0;
      return;
    }
    idle_ = 0;
    reg::backlight_out = 1;
    (this->*state_)(k);
    Setting &s = menu[cursor_.index()];
    show(s.label(), s);
  }

private:
  typedef void (Navigator::*State)(Key);
  void browsing(Key k) {
    switch (k) {
    case Up: --cursor_; break;
    case Down: cursor_++; break;
    case Enter: state_ = &Navigator::editing; break;
    default: break;
    }
  }
  void editing(Key k) {
    Setting &s = menu[cursor_.index()];
    if (k == Up) ++s;
    else if (k == Down) --s;
    else state_ = &Navigator::browsing;
  }
  State state_;
  Menu::Cursor cursor_;
  uint8_t idle_;
};

int main() {
  menu.add("Contrast", 40, 0, 63);
  menu.add("Timeout", 30, 5, 120);
  menu.add("Offset", 0, -20, 20, 10);
  Navigator nav;
  Debouncer debounce;
  for (uint16_t tick = 0; tick < 1000; ++tick) nav.handle(debounce(reg::keys_in));
  return (int)(int32_t)menu[2];
}
