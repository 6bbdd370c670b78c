/* A multiplexed seven-segment display: the driver reuses a digit buffer by private
   inheritance and makes two of its members public again with using-declarations, a friend
   class (the refresh engine) reaches the driver's private state, a nested class formats numbers
   into the buffer, the segment patterns are a static const member array defined outside the
   class, and protected members serve a derived driver that adds a decimal point. */
#include <stdint.h>

class DigitBuffer {
public:
  enum { Digits = 4 };
  DigitBuffer() { clear(); }
  void clear() {
    for (uint8_t i = 0; i < Digits; ++i)
      cells_[i] = 0;
  }
  uint8_t cell(uint8_t i) const { return cells_[i]; }
  void setCell(uint8_t i, uint8_t pattern) { cells_[i] = pattern; }

private:
  uint8_t cells_[Digits];
};

class RefreshEngine;

class SegmentDisplay : private DigitBuffer {
public:
  using DigitBuffer::Digits;
  using DigitBuffer::cell;
  using DigitBuffer::clear;

  class Formatter {
  public:
    explicit Formatter(SegmentDisplay &display) : display_(display) {}
    bool number(int16_t value) {
      bool negative = value < 0;
      uint16_t magnitude = negative ? (uint16_t)-value : (uint16_t)value;
      uint8_t limit = negative ? Digits - 1 : Digits;
      display_.clear();
      uint8_t position = Digits;
      do {
        if (Digits - position == limit)
          return false;
        display_.put(--position, (uint8_t)(magnitude % 10));
        magnitude /= 10;
      } while (magnitude != 0);
      if (negative)
        display_.setCell(--position, Minus);
      return true;
    }

  private:
    SegmentDisplay &display_;
  };

  SegmentDisplay() : brightness_(8) {}
  void brightness(uint8_t level) { brightness_ = level > 15 ? 15 : level; }

protected:
  enum { Minus = 0x40, Point = 0x80 };
  void put(uint8_t position, uint8_t digit) { setCell(position, patterns[digit]); }
  void mark(uint8_t position, uint8_t bits) { setCell(position, (uint8_t)(cell(position) | bits)); }

private:
  static const uint8_t patterns[10];
  uint8_t brightness_;
  friend class RefreshEngine;
};

const uint8_t SegmentDisplay::patterns[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

class DecimalDisplay : public SegmentDisplay {
public:
  bool fixed(int16_t hundredths) {
    Formatter format(*this);
    if (!format.number(hundredths))
      return false;
    mark(Digits - 3, Point);
    return true;
  }
};

class RefreshEngine {
public:
  RefreshEngine() : digit_(0), frames_(0) {}
  /* One multiplexing step: the pattern for the digit driven now and its on-time. */
  uint8_t step(const SegmentDisplay &display, uint8_t &onTime) {
    uint8_t pattern = display.cell(digit_);
    onTime = display.brightness_;
    if (++digit_ == SegmentDisplay::Digits) {
      digit_ = 0;
      ++frames_;
    }
    return pattern;
  }
  uint16_t frames() const { return frames_; }

private:
  uint8_t digit_;
  uint16_t frames_;
};

int main() {
  SegmentDisplay display;
  SegmentDisplay::Formatter format(display);
  if (!format.number(1234) || display.cell(0) != 0x06 || display.cell(3) != 0x66)
    return 1;
  if (!format.number(-42) || display.cell(1) != 0x40 || display.cell(3) != 0x5B || display.cell(0) != 0)
    return 2;
  if (format.number(12345) || format.number(-1000))
    return 3;

  DecimalDisplay decimal;
  if (!decimal.fixed(314) || decimal.cell(1) != (0x06 | 0x80) || decimal.cell(2) != 0x06)
    return 4;

  display.brightness(20);
  RefreshEngine engine;
  uint8_t onTime = 0;
  uint8_t lit = 0;
  for (uint8_t i = 0; i < 9; ++i)
    if (engine.step(display, onTime) != 0)
      ++lit;
  return engine.frames() == 2 && onTime == 15 && lit != 0 ? 0 : 5;
}
