/* A PWM sequencer for a lighting controller: a duty-cycle value class with saturating
   arithmetic operators and a conversion to the timer's compare value, a step iterator with
   prefix and postfix increment and dereference, a sequence indexed by subscript, easing
   curves as function objects chosen through a reference to their base, and a local static
   gamma table built on first use. */
#include <stdint.h>

namespace light {

class Duty {
public:
  Duty(uint8_t percent = 0) : percent_(percent > 100 ? 100 : percent) {}
  uint8_t percent() const { return percent_; }
  operator uint16_t() const { return (uint16_t)(percent_ * 10); } /* compare value, period 1000 */

  Duty &operator+=(int8_t delta) {
    int16_t next = (int16_t)(percent_ + delta);
    percent_ = next < 0 ? 0 : next > 100 ? 100 : (uint8_t)next;
    return *this;
  }
  friend Duty operator+(Duty d, int8_t delta) { return d += delta; }
  friend bool operator<(const Duty &a, const Duty &b) { return a.percent_ < b.percent_; }

private:
  uint8_t percent_;
};

class Sequence {
public:
  enum { maxSteps = 8 };
  Sequence() : length_(0) {}
  bool push(const Duty &d) {
    if (length_ == maxSteps)
      return false;
    steps_[length_++] = d;
    return true;
  }
  const Duty &operator[](uint8_t i) const { return steps_[i % length_]; }
  uint8_t length() const { return length_; }

  class Cursor {
  public:
    Cursor(const Sequence &s, uint8_t at) : s_(&s), at_(at) {}
    const Duty &operator*() const { return (*s_)[at_]; }
    Cursor &operator++() {
      ++at_;
      return *this;
    }
    Cursor operator++(int) {
      Cursor before = *this;
      ++at_;
      return before;
    }
    bool operator!=(const Cursor &o) const { return at_ != o.at_; }

  private:
    const Sequence *s_;
    uint8_t at_;
  };

  Cursor begin() const { return Cursor(*this, 0); }
  Cursor end() const { return Cursor(*this, length_); }

private:
  Duty steps_[maxSteps];
  uint8_t length_;
};

class Easing {
public:
  virtual ~Easing() {}
  virtual uint8_t operator()(uint8_t t) const = 0; /* t and result in 0..100 */
};

class Linear : public Easing {
public:
  virtual uint8_t operator()(uint8_t t) const { return t; }
};

class Quadratic : public Easing {
public:
  virtual uint8_t operator()(uint8_t t) const { return (uint8_t)((uint16_t)t * t / 100); }
};

uint8_t gamma(uint8_t percent) {
  static uint8_t table[101];
  static bool built = false;
  if (!built) {
    for (uint8_t i = 0; i <= 100; ++i)
      table[i] = (uint8_t)((uint16_t)i * i / 100);
    built = true;
  }
  return table[percent > 100 ? 100 : percent];
}

uint16_t compare = 0;

uint16_t play(const Sequence &sequence, const Easing &ease, uint8_t substeps = 4) {
  uint16_t writes = 0;
  Duty previous;
  for (Sequence::Cursor c = sequence.begin(); c != sequence.end(); c++) {
    const Duty &next = *c;
    for (uint8_t k = 1; k <= substeps; ++k) {
      uint8_t t = (uint8_t)(k * 100 / substeps);
      int16_t span = (int16_t)(next.percent() - previous.percent());
      Duty now = previous + (int8_t)(span * ease(t) / 100);
      compare = Duty(gamma(now.percent()));
      ++writes;
    }
    previous = next;
  }
  return writes;
}

} // namespace light

int main() {
  light::Sequence fade;
  fade.push(20);
  fade.push(light::Duty(80));
  fade.push(light::Duty(50) + (int8_t)60);
  fade.push(light::Duty(5));
  light::Quadratic soft;
  light::Linear hard;
  const light::Easing &chosen = fade[2] < fade[1] ? static_cast<const light::Easing &>(hard) : soft;
  uint16_t writes = light::play(fade, chosen);
  writes += light::play(fade, hard, 2);
  return writes == 16 + 8 && light::compare == 0 && fade[6] < fade[5] ? 0 : 1;
}
