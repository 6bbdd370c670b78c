/* Physical units as small classes in a namespace: member typedefs for the raw value, a nested
   class defined outside its enclosing class, static member functions as named constructors,
   a conversion operator for reading the raw value, and free operator functions found in the
   namespace of their operands. */
#include <stdint.h>

namespace units {

class Millivolts {
public:
  typedef int32_t raw_type;
  class Range;

  static Millivolts fromVolts(int16_t volts) { return Millivolts((raw_type)volts * 1000); }
  explicit Millivolts(raw_type value) : value_(value) {}
  operator raw_type() const { return value_; }
  raw_type value() const { return value_; }

private:
  raw_type value_;
};

class Millivolts::Range {
public:
  Range(Millivolts low, Millivolts high) : low_(low), high_(high) {}
  bool contains(Millivolts v) const { return low_.value() <= v.value() && v.value() <= high_.value(); }

private:
  Millivolts low_;
  Millivolts high_;
};

inline Millivolts operator+(Millivolts a, Millivolts b) { return Millivolts(a.value() + b.value()); }
inline bool operator<(Millivolts a, Millivolts b) { return a.value() < b.value(); }

}  // namespace units

int main() {
  using units::Millivolts;
  Millivolts rail = Millivolts::fromVolts(3);
  Millivolts ripple(150);
  Millivolts::Range allowed(Millivolts(3000), Millivolts(3300));
  Millivolts measured = rail + ripple;
  Millivolts::raw_type raw = measured;
  return allowed.contains(measured) && ripple < rail && raw == 3150 ? 0 : 1;
}
