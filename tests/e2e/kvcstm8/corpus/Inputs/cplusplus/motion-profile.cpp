/* A trapezoidal motion profile for a stepper axis in Q16.16 fixed point: a value class with
   arithmetic and comparison operators (members and friends), results returned by value, a
   conversion from whole steps through a named constructor, the profile's phases as an enum
   driving a state machine, and a planner that returns a plan structure by value. */
#include <stdint.h>

namespace motion {

class Fix {
public:
  Fix() : raw_(0) {}
  static Fix fromInt(int16_t whole) { return Fix((int32_t)whole << 16); }
  static Fix fromRaw(int32_t raw) { return Fix(raw); }
  int32_t raw() const { return raw_; }
  int16_t whole() const { return (int16_t)(raw_ >> 16); }

  Fix operator+(const Fix &other) const { return Fix(raw_ + other.raw_); }
  Fix operator-(const Fix &other) const { return Fix(raw_ - other.raw_); }
  Fix operator-() const { return Fix(-raw_); }
  Fix &operator+=(const Fix &other) {
    raw_ += other.raw_;
    return *this;
  }
  Fix &operator-=(const Fix &other) {
    raw_ -= other.raw_;
    return *this;
  }
  friend Fix operator*(const Fix &a, int16_t b) { return Fix(a.raw_ * b); }
  friend Fix operator/(const Fix &a, int16_t b) { return Fix(a.raw_ / b); }
  friend bool operator<(const Fix &a, const Fix &b) { return a.raw_ < b.raw_; }
  friend bool operator>=(const Fix &a, const Fix &b) { return !(a < b); }
  friend bool operator==(const Fix &a, const Fix &b) { return a.raw_ == b.raw_; }

private:
  explicit Fix(int32_t raw) : raw_(raw) {}
  int32_t raw_;
};

inline Fix min(const Fix &a, const Fix &b) { return a < b ? a : b; }

enum Phase { idle, accelerating, cruising, decelerating, done };

struct Plan {
  Fix accelDistance;
  Fix cruiseDistance;
  Fix peak;
};

Plan plan(const Fix &distance, const Fix &maxSpeed, int16_t accel) {
  Plan p;
  /* Distance to reach the speed: v * v / (2 a), with v kept whole to stay in range. */
  Fix reach = Fix::fromInt((int16_t)(maxSpeed.whole() * maxSpeed.whole() / (2 * accel)));
  Fix half = distance / 2;
  p.accelDistance = min(reach, half);
  p.cruiseDistance = distance - p.accelDistance * 2;
  p.peak = reach < half ? maxSpeed : maxSpeed / 2;
  return p;
}

class Axis {
public:
  Axis(int16_t accel) : phase_(idle), accel_(Fix::fromInt(accel)) {}

  void start(const Fix &distance, const Fix &maxSpeed) {
    plan_ = plan(distance, maxSpeed, accel_.whole());
    travelled_ = Fix();
    speed_ = Fix();
    phase_ = accelerating;
  }

  Phase step() {
    switch (phase_) {
    case accelerating:
      speed_ += accel_;
      if (speed_ >= plan_.peak)
        speed_ = plan_.peak;
      advance();
      if (travelled_ >= plan_.accelDistance)
        phase_ = plan_.cruiseDistance == Fix() ? decelerating : cruising;
      break;
    case cruising:
      advance();
      if (travelled_ >= plan_.accelDistance + plan_.cruiseDistance)
        phase_ = decelerating;
      break;
    case decelerating:
      speed_ -= accel_;
      if (speed_ < accel_)
        speed_ = accel_;
      advance();
      if (travelled_ >= plan_.accelDistance * 2 + plan_.cruiseDistance)
        phase_ = done;
      break;
    default:
      break;
    }
    return phase_;
  }

  Fix position() const { return travelled_; }

private:
  void advance() { travelled_ += speed_ / 16; }

  Phase phase_;
  Fix accel_;
  Fix speed_;
  Fix travelled_;
  Plan plan_;
};

} // namespace motion

int main() {
  motion::Axis axis(2);
  axis.start(motion::Fix::fromInt(40), motion::Fix::fromInt(16));
  uint16_t steps = 0;
  while (axis.step() != motion::done && steps < 2000)
    ++steps;
  motion::Fix over = axis.position() - motion::Fix::fromInt(40);
  return steps < 2000 && over < motion::Fix::fromInt(2) && -over < motion::Fix::fromInt(2) ? 0 : 1;
}
