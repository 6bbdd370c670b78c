// A battery charger in Embedded C++: charge phases as classes behind one abstract interface,
// a phase table of pointers to the single objects, a measurement value class with operators
// and a conversion to its raw count, a const charge profile chosen by overloaded functions,
// a static member counting phase changes and references passed along the control loop.
#include <stdint.h>

// Simulates charging a battery by running one phase object per tick until overheating ends the
// loop. Charger::tick corrects the cell voltage for temperature, lets the current phase adjust the
// duty and name the next phase, and enters that phase when it differs. Duty and current phase
// belong to each Charger, while the phase objects, with their minute counts, and the change
// counter are shared by all chargers.
class Millivolts {
public:
  explicit Millivolts(int16_t mv = 0) : mv_(mv) {}
  int16_t value() const { return mv_; }
  Millivolts operator+(const Millivolts &o) const { return Millivolts((int16_t)(mv_ + o.mv_)); }
  Millivolts operator-(const Millivolts &o) const { return Millivolts((int16_t)(mv_ - o.mv_)); }
  bool operator<(const Millivolts &o) const { return mv_ < o.mv_; }
  bool operator>=(const Millivolts &o) const { return !(*this < o); }
  Millivolts &operator+=(int16_t d) { mv_ = (int16_t)(mv_ + d); return *this; }

private:
  int16_t mv_;
};

struct Profile {
  Millivolts bulkEnd;
  Millivolts absorb;
  Millivolts floatLevel;
  uint16_t absorbMinutes;
  uint8_t maxCurrent;
};

struct Reading {
  Millivolts cell;
  uint8_t current;
  int8_t celsius;
};

class Phase {
public:
  // The values index the phases table, so both must keep the same order; Count is the table size
  // and not a phase.
  enum Id { Bulk, Absorb, Float, Fault, Count };
  virtual ~Phase() {}
  virtual Id run(const Reading &r, const Profile &p, uint8_t &duty) = 0;
  virtual void enter() { minutes_ = 0; }
  static uint8_t changes;

protected:
  Phase() : minutes_(0) {}
  uint16_t minutes_;
};

uint8_t Phase::changes = 0;

class BulkPhase : public Phase {
public:
  Id run(const Reading &r, const Profile &p, uint8_t &duty) {
    // Raising stops at 250, so a step of 2 reaches 251 at most and cannot wrap the 8-bit duty.
    if (r.current < p.maxCurrent && duty < 250)
      duty += 2;
    else if (duty > 0)
      --duty;
    return r.cell >= p.bulkEnd ? Absorb : Bulk;
  }
};

class AbsorbPhase : public Phase {
public:
  Id run(const Reading &r, const Profile &p, uint8_t &duty) {
    // enter() zeroed the count, so with absorbMinutes at 30 the thirtieth run in this phase
    // answers Float.
    ++minutes_;
    if (p.absorb < r.cell && duty > 0)
      --duty;
    else if (r.cell < p.absorb && duty < 250)
      ++duty;
    return minutes_ >= p.absorbMinutes ? Float : Absorb;
  }
};

class FloatPhase : public Phase {
public:
  Id run(const Reading &r, const Profile &p, uint8_t &duty) {
    duty = r.cell < p.floatLevel ? (uint8_t)(duty + 1) : (uint8_t)(duty ? duty - 1 : 0);
    // Charging restarts only after a drop of more than 300 below the float level: for lithium 3800
    // stays in Float and 3799 goes back to Bulk.
    return (p.floatLevel - r.cell).value() > 300 ? Bulk : Float;
  }
};

class FaultPhase : public Phase {
public:
  Id run(const Reading &, const Profile &, uint8_t &duty) {
    duty = 0;
    // Answering Fault every time makes this phase final.
    return Fault;
  }
};

static BulkPhase bulk;
static AbsorbPhase absorb;
static FloatPhase floating;
static FaultPhase fault;
static Phase *const phases[Phase::Count] = { &bulk, &absorb, &floating, &fault };

static const Profile leadAcid = { Millivolts(2400), Millivolts(2450), Millivolts(2275), 120, 40 };
static const Profile lithium = { Millivolts(4150), Millivolts(4200), Millivolts(4100), 30, 25 };

// The argument's type picks the overload: 'L' is a char, while a cell count needs a uint8_t cast,
// since a plain int would be ambiguous.
const Profile &profileFor(char chemistry) { return chemistry == 'L' ? lithium : leadAcid; }
const Profile &profileFor(uint8_t cells) { return cells > 3 ? leadAcid : lithium; }

inline Millivolts compensate(const Millivolts &v, int8_t celsius) {
  // The net effect is plus 3 mV per degree above 25: at 24 degrees 3900 becomes 3897, at 35 it
  // becomes 3930.
  return v - Millivolts((int16_t)((celsius - 25) * -3));
}

class Charger {
public:
  explicit Charger(const Profile &p) : profile_(p), phase_(Phase::Bulk), duty_(0) { phases[phase_]->enter(); }
  void tick(const Reading &raw) {
    Reading r = raw;
    r.cell = compensate(raw.cell, raw.celsius);
    // Overheating overrides every phase, and run() is skipped on that tick.
    Phase::Id next = raw.celsius > 45 ? Phase::Fault : phases[phase_]->run(r, profile_, duty_);
    if (next != phase_) {
      phase_ = next;
      phases[phase_]->enter();
      ++Phase::changes;
    }
  }
  uint8_t duty() const { return duty_; }
  Phase::Id phase() const { return phase_; }

private:
  // Held by reference, so the profile must outlive the charger.
  const Profile &profile_;
  Phase::Id phase_;
  uint8_t duty_;
};

int main() {
  Charger c(profileFor('L'));
  Reading r = { Millivolts(3900), 10, 24 };
  for (uint16_t minute = 0; minute < 400 && c.phase() != Phase::Fault; ++minute) {
    c.tick(r);
    r.cell += c.duty() > 20 ? 2 : -1;
    // Closes the loop: with a limit of 25, duty climbs to 100 in Bulk and then circles between 99
    // and 101.
    r.current = (uint8_t)(c.duty() / 4);
    // Set after the tick, so the fault comes on the next one.
    if (minute == 350)
      r.celsius = 50;
  }
  Charger other(profileFor((uint8_t)6));
  // The reading is still at 50 degrees, so this charger faults at once with its duty at 0.
  other.tick(r);
  return c.phase() * 10 + Phase::changes + other.duty();
}
