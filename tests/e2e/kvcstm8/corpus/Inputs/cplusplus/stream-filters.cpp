/* A chain of sample filters: filters derive from a source interface and a resettable
   interface, a using-declaration brings a hidden base overload back, a pure virtual destructor
   is still defined, a derived class returns its own type from a virtual clone-like accessor
   (covariant returns), static member functions serve as plain callbacks in a table, a
   const reference binds a temporary, and private inheritance reuses a counter. */
#include <stdint.h>

class Resettable {
public:
  virtual void reset() = 0;
  // Pure, yet still needs the definition below, because the destructor of a derived class calls
  // it.
  virtual ~Resettable() = 0;
};

Resettable::~Resettable() {}

class Source {
public:
  virtual int16_t next() = 0;
  // Null marks the end of a chain; a filter that wants to be walked through overrides this.
  virtual Source *upstream() { return 0; }
  // Discards skip samples and returns the one after them, so next(2) consumes three. Each goes
  // through the virtual next().
  int16_t next(uint8_t skip) {
    int16_t value = 0;
    for (uint8_t i = 0; i <= skip; ++i)
      value = next();
    return value;
  }
  virtual ~Source() {}
};

class Counter {
protected:
  Counter() : count_(0) {}
  void count() { ++count_; }
  uint16_t counted() const { return count_; }

private:
  uint16_t count_;
};

// Declaring next() here would hide the skipping overload of the base, so the using-declaration
// restores it.
class Ramp : public Source, public Resettable {
public:
  Ramp(int16_t start, int16_t step) : start_(start), step_(step), value_(start) {}
  using Source::next;
  // Returns the value before stepping, so the first sample is start_ itself.
  virtual int16_t next() {
    int16_t v = value_;
    value_ = (int16_t)(value_ + step_);
    return v;
  }
  virtual void reset() { value_ = start_; }

private:
  int16_t start_;
  int16_t step_;
  int16_t value_;
};

class Average : public Source, public Resettable, private Counter {
public:
  explicit Average(Source &input) : input_(input), sum_(0) {}
  using Source::next;
  // Running mean: inputs 0, 10, 20 give 0, 5, 10. Counting comes before the division so that the
  // first divisor is 1, and the sum is 32 bits wide to hold many 16-bit samples.
  virtual int16_t next() {
    sum_ += input_.next();
    count();
    return (int16_t)(sum_ / (int32_t)counted());
  }
  virtual Source *upstream() { return &input_; }
  virtual void reset() { sum_ = 0; }
  uint16_t samples() const { return counted(); }

private:
  Source &input_;
  int32_t sum_;
};

// Leaves upstream() at its null default, so depth() stops here and reports 1 even though there is
// an input.
class Clamp : public Source {
public:
  Clamp(Source &input, int16_t low, int16_t high) : input_(input), low_(low), high_(high) {}
  virtual int16_t next() {
    int16_t v = input_.next();
    return v < low_ ? low_ : v > high_ ? high_ : v;
  }
  virtual Clamp *self() { return this; }

private:
  Source &input_;
  int16_t low_;
  int16_t high_;
};

class Limits {
public:
  struct Range {
    int16_t low;
    int16_t high;
  };
  typedef bool (*Check)(const Range &range, int16_t value);
  static bool inside(const Range &range, int16_t value) { return value >= range.low && value <= range.high; }
  // Negating inside() keeps the two checks complementary; both bounds count as inside.
  static bool outside(const Range &range, int16_t value) { return !inside(range, value); }
  static const Check checks[2];
};

// Index 0 accepts values inside the range, index 1 those outside. The & is optional for a static
// member function.
const Limits::Check Limits::checks[2] = {&Limits::inside, Limits::outside};

static uint8_t resetAll(Resettable *const *items, uint8_t count) {
  for (uint8_t i = 0; i < count; ++i)
    items[i]->reset();
  return count;
}

// Counts the given source too, so the result is at least 1.
static uint8_t depth(Source &source) {
  uint8_t levels = 1;
  for (Source *s = source.upstream(); s != 0; s = s->upstream())
    ++levels;
  return levels;
}

int main() {
  // The filters keep references to their inputs, so each input must be declared before its user
  // and outlive it.
  Ramp ramp(0, 10);
  Average average(ramp);
  Clamp clamp(average, 5, 20);

  if (clamp.next() != 5 || clamp.next() != 5 || clamp.next() != 10)
    return 1;
  // Pulls 30, 40 and 50 straight from the ramp, bypassing the average, whose sample count stays at
  // 3.
  if (ramp.next(2) != 50 || average.samples() != 3)
    return 2;
  if (depth(average) != 2 || depth(clamp) != 1 || clamp.self() != &clamp)
    return 3;

  Resettable *items[2] = {&ramp, &average};
  resetAll(items, 2);
  if (ramp.next() != 0 || average.next() != 10)
    return 4;

  // Binding to the const reference keeps the temporary alive until main ends; its bounds are both
  // zero.
  const Limits::Range &range = Limits::Range();
  Limits::Range window = {-5, 5};
  if (!Limits::checks[0](window, 3) || !Limits::checks[1](window, 6) || !Limits::checks[0](range, 0))
    return 5;
  // Two base views of one object: a reset through the second shows in the next sample read through
  // the first.
  Source &asSource = ramp;
  Resettable &asResettable = ramp;
  asSource.next();
  asResettable.reset();
  return asSource.next() == 0 ? 0 : 6;
}
