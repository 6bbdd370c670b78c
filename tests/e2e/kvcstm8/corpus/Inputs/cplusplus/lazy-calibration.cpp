/* A sensor whose calibration is computed on first use: a mutable cache filled by a const
   member function, a const object of the class, an enumeration of sensor kinds selecting the
   coefficients from a table, and a reference to const passed down to a reporting routine. */
#include <stdint.h>

namespace sensing {

enum Kind { Thermistor, Diode, KindCount };

struct Coefficients {
  int16_t gain;
  int16_t offset;
};

const Coefficients table[KindCount] = {{-12, 2500}, {20, -400}};

class Sensor {
public:
  explicit Sensor(Kind kind) : kind_(kind), cached_(false), gain_(0), offset_(0) {}
  int16_t convert(int16_t raw) const {
    if (!cached_)
      calibrate();
    return (int16_t)(raw * gain_ / 16 + offset_);
  }
  Kind kind() const { return kind_; }

private:
  void calibrate() const {
    gain_ = table[kind_].gain;
    offset_ = table[kind_].offset;
    cached_ = true;
  }
  Kind kind_;
  mutable bool cached_;
  mutable int16_t gain_;
  mutable int16_t offset_;
};

}  // namespace sensing

static int16_t report(const sensing::Sensor &sensor, int16_t raw) { return sensor.convert(raw); }

int main() {
  const sensing::Sensor diode(sensing::Diode);
  sensing::Sensor thermistor(sensing::Thermistor);
  int16_t a = report(diode, 160);
  int16_t b = report(thermistor, 32);
  return a == -200 && b == 2476 ? 0 : 1;
}
