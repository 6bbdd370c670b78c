/* A room thermostat: temperatures as a tenth-of-a-degree value class with comparison and
   arithmetic operators, a sensor interface with a thermistor table and a fixed test sensor
   behind it, a hysteresis controller whose schedule of set points is a table of const objects,
   a relay output that counts its switchings in a static member, and overloaded display
   routines with default arguments. */
#include <stdint.h>

// Runs two controllers through a simulated day against one shared relay, then formats a reading
// for the display. Temperatures travel as Tenths, whole tenths of a degree, so no floating point
// is needed. On each step a Controller reads its Sensor, looks up the target for the hour and
// switches the Relay only outside the band around that target. The show() overloads all write into
// one global line and return the next free index, which lets calls be chained.
class Tenths {
public:
  Tenths() : value_(0) {}
  // explicit keeps a bare number from turning into a temperature unnoticed: 19 would mean 1.9
  // degrees here, but 19.0 through degrees().
  explicit Tenths(int16_t tenths) : value_(tenths) {}
  static Tenths degrees(int8_t d) { return Tenths((int16_t)(d * 10)); }
  int16_t value() const { return value_; }
  Tenths operator+(const Tenths &o) const { return Tenths((int16_t)(value_ + o.value_)); }
  Tenths operator-(const Tenths &o) const { return Tenths((int16_t)(value_ - o.value_)); }
  Tenths operator-() const { return Tenths((int16_t)-value_); }
  Tenths &operator+=(const Tenths &o) {
    value_ = (int16_t)(value_ + o.value_);
    return *this;
  }
  bool operator<(const Tenths &o) const { return value_ < o.value_; }
  bool operator>(const Tenths &o) const { return o < *this; }
  bool operator<=(const Tenths &o) const { return !(o < *this); }
  bool operator==(const Tenths &o) const { return value_ == o.value_; }

private:
  int16_t value_;
};

class Sensor {
public:
  virtual ~Sensor() {}
  virtual bool read(Tenths &out) = 0;
  virtual const char *name() const { return "sensor"; }
};

class Thermistor : public Sensor {
public:
  explicit Thermistor(const volatile uint16_t &adc) : adc_(adc) {}
  bool read(Tenths &out) {
    // The volatile value is read once, so the range check and the interpolation use the same
    // sample.
    uint16_t raw = adc_;
    // Readings outside 120 to 940 fail and leave out untouched. The check also guarantees that the
    // search below stops inside the table, which must be sorted by raw.
    if (raw < table[0].raw || raw > table[points - 1].raw) return false;
    uint8_t i = 1;
    while (table[i].raw < raw) ++i;
    const Point &lo = table[i - 1];
    const Point &hi = table[i];
    // The product needs 32 bits: in the first segment it can reach -350 * 190 = -66500. For raw
    // 400 it is -230 * 90 = -20700, and dividing by 210 gives -98, so the result is 450 - 98 =
    // 352, or 35.2 degrees.
    int32_t span = (int32_t)(hi.tenths - lo.tenths) * (int32_t)(raw - lo.raw);
    out = Tenths((int16_t)(lo.tenths + span / (int32_t)(hi.raw - lo.raw)));
    return true;
  }
  const char *name() const { return "ntc"; }

private:
  struct Point {
    uint16_t raw;
    int16_t tenths;
  };
  enum { points = 5 };
  static const Point table[points];
  const volatile uint16_t &adc_;
};

const Thermistor::Point Thermistor::table[Thermistor::points] = {
    {120, 800}, {310, 450}, {520, 220}, {760, 50}, {940, -150}};

class FixedSensor : public Sensor {
public:
  explicit FixedSensor(Tenths t) : t_(t) {}
  bool read(Tenths &out) {
    out = t_;
    return true;
  }

private:
  Tenths t_;
};

class Relay {
public:
  Relay() : on_(false) {}
  void set(bool on) {
    // Only real changes count, and the count is shared by all relays.
    if (on != on_) ++switchings;
    on_ = on;
  }
  bool on() const { return on_; }
  static uint16_t switchings;

private:
  bool on_;
};
uint16_t Relay::switchings = 0;

struct SetPoint {
  uint8_t hour;
  Tenths target;
};

class Controller {
public:
  Controller(Sensor &sensor, Relay &relay, Tenths hysteresis = Tenths(5))
      : sensor_(sensor), relay_(relay), band_(hysteresis), failures_(0) {}
  void step(uint8_t hour, const SetPoint *schedule, uint8_t entries) {
    Tenths now;
    if (!sensor_.read(now)) {
      // One or two failed reads in a row leave the relay as it was; the third turns it off. A good
      // read resets the count.
      if (++failures_ >= 3) relay_.set(false);
      return;
    }
    failures_ = 0;
    Tenths target = target_at(hour, schedule, entries);
    // Between the two limits, edges included, the relay keeps its state. With target 210 and band
    // 5 it turns on below 205 and off above 215.
    if (now < target - band_) relay_.set(true);
    else if (now > target + band_) relay_.set(false);
  }
  uint8_t failures() const { return failures_; }

private:
  static Tenths target_at(uint8_t hour, const SetPoint *schedule, uint8_t entries) {
    // Hours before the first entry belong to the previous evening, so the search starts from the
    // last one: hour 3 gets the 23 o'clock target. The schedule needs at least one entry and must
    // be in ascending order of hour.
    Tenths t = schedule[entries - 1].target;
    for (uint8_t i = 0; i < entries; ++i)
      if (schedule[i].hour <= hour) t = schedule[i].target;
    return t;
  }
  Sensor &sensor_;
  Relay &relay_;
  Tenths band_;
  uint8_t failures_;
};

char line[12]; // read by the display refresh

static uint8_t show(int16_t v, uint8_t at = 0) {
  if (v < 0) {
    line[at++] = '-';
    v = (int16_t)-v;
  }
  char digits[5];
  uint8_t n = 0;
  do {
    digits[n++] = (char)('0' + v % 10);
    v = (int16_t)(v / 10);
  } while (v != 0);
  while (n) line[at++] = digits[--n];
  line[at] = 0;
  return at;
}

static uint8_t show(const Tenths &t, uint8_t at = 0) {
  int16_t v = t.value();
  bool negative = v < 0;
  if (negative) v = (int16_t)-v;
  // The sign is written here because v / 10 loses it for small values: -5 must show as "-0.5".
  if (negative) line[at++] = '-';
  at = show((int16_t)(v / 10), at);
  line[at++] = '.';
  line[at++] = (char)('0' + v % 10);
  line[at] = 0;
  return at;
}

static uint8_t show(const char *text, uint8_t at = 0) {
  while (*text && at < sizeof line - 1) line[at++] = *text++;
  line[at] = 0;
  return at;
}

volatile uint16_t adc_value = 400;

int main() {
  static const SetPoint schedule[] = {{6, Tenths(210)}, {9, Tenths(170)}, {17, Tenths(215)}, {23, Tenths(160)}};
  const uint8_t entries = sizeof schedule / sizeof schedule[0];
  Thermistor ntc(adc_value);
  FixedSensor fixed(Tenths::degrees(19));
  Relay heater;
  Controller room(ntc, heater);
  Controller test(fixed, heater, Tenths(2));
  // room reads 35.2 degrees and always asks for off, while test may turn the relay on again
  // straight after. This gives 18 switchings over the day.
  for (uint8_t hour = 0; hour < 24; ++hour) {
    room.step(hour, schedule, entries);
    test.step(hour, schedule, entries);
  }
  Tenths reading;
  Sensor &s = ntc;
  // The inner call returns 3 after "ntc", so the line becomes "ntc35.2".
  if (s.read(reading)) show(reading, show(s.name()));
  Tenths sum = -Tenths(15);
  sum += Tenths::degrees(2);
  show(sum.value());
  return heater.on() + Relay::switchings;
}
