/* A battery charger: chemistries derive from a profile base whose virtual functions decide the
   phase changes (lithium cells switch from constant current to constant voltage and stop on a
   falling current, nickel cells stop on a voltage drop), constant profile objects describe the
   packs, the charger's state machine runs on millivolt and milliamp readings, limits are
   overloaded for signed and unsigned values, and faults are counted in a static member. */
#include <stdint.h>

inline uint16_t clampTo(uint16_t v, uint16_t low, uint16_t high) { return v < low ? low : v > high ? high : v; }
inline int16_t clampTo(int16_t v, int16_t low, int16_t high) { return v < low ? low : v > high ? high : v; }

struct PackLimits {
  uint16_t cellMillivolts;
  uint16_t chargeMilliamps;
  uint8_t cells;
  int8_t maxCelsius;
};

class Chemistry {
public:
  explicit Chemistry(const PackLimits &limits) : limits_(limits) {}
  virtual ~Chemistry() {}
  const PackLimits &limits() const { return limits_; }
  uint16_t packMillivolts() const { return (uint16_t)(limits_.cellMillivolts * limits_.cells); }

  virtual bool switchToVoltage(uint16_t millivolts) const = 0;
  virtual bool finished(uint16_t millivolts, uint16_t milliamps, uint16_t peakMillivolts) const = 0;
  virtual const char *name() const = 0;

private:
  const PackLimits &limits_;
};

class LithiumIon : public Chemistry {
public:
  explicit LithiumIon(const PackLimits &limits) : Chemistry(limits) {}
  virtual bool switchToVoltage(uint16_t millivolts) const { return millivolts >= packMillivolts(); }
  virtual bool finished(uint16_t, uint16_t milliamps, uint16_t) const {
    return milliamps < limits().chargeMilliamps / 10;
  }
  virtual const char *name() const { return "Li-ion"; }
};

class NickelMetal : public Chemistry {
public:
  explicit NickelMetal(const PackLimits &limits, uint8_t dropMillivolts = 10)
      : Chemistry(limits), drop_(dropMillivolts) {}
  virtual bool switchToVoltage(uint16_t) const { return false; }
  virtual bool finished(uint16_t millivolts, uint16_t, uint16_t peakMillivolts) const {
    return peakMillivolts > millivolts && peakMillivolts - millivolts >= (uint16_t)drop_ * limits().cells;
  }
  virtual const char *name() const { return "NiMH"; }

private:
  uint8_t drop_;
};

static const PackLimits twoCellLithium = {4200, 1000, 2, 45};
static const PackLimits fourCellNickel = {1450, 800, 4, 50};

class Charger {
public:
  enum Phase { idle, constantCurrent, constantVoltage, complete, fault };

  Charger() : chemistry_(0), phase_(idle), setMilliamps_(0), setMillivolts_(0), peak_(0) {}

  void start(const Chemistry &chemistry) {
    chemistry_ = &chemistry;
    phase_ = constantCurrent;
    setMilliamps_ = chemistry.limits().chargeMilliamps;
    setMillivolts_ = (uint16_t)(chemistry.packMillivolts() + 100);
    peak_ = 0;
  }

  Phase update(uint16_t millivolts, uint16_t milliamps, int8_t celsius) {
    if (phase_ == idle || phase_ == complete || phase_ == fault)
      return phase_;
    if (celsius > chemistry_->limits().maxCelsius || millivolts > setMillivolts_ + 200) {
      ++faults;
      phase_ = fault;
      setMilliamps_ = 0;
      return phase_;
    }
    if (millivolts > peak_)
      peak_ = millivolts;
    if (phase_ == constantCurrent && chemistry_->switchToVoltage(millivolts)) {
      phase_ = constantVoltage;
      setMillivolts_ = chemistry_->packMillivolts();
    }
    if (chemistry_->finished(millivolts, milliamps, peak_)) {
      phase_ = complete;
      setMilliamps_ = 0;
    }
    setMilliamps_ = clampTo(setMilliamps_, (uint16_t)0, chemistry_->limits().chargeMilliamps);
    return phase_;
  }

  uint16_t current() const { return setMilliamps_; }
  static uint8_t faults;

private:
  const Chemistry *chemistry_;
  Phase phase_;
  uint16_t setMilliamps_;
  uint16_t setMillivolts_;
  uint16_t peak_;
};

uint8_t Charger::faults = 0;

/* A crude cell model: the voltage climbs while the current flows, the current tapers near the top. */
Charger::Phase simulate(Charger &charger, const Chemistry &chemistry, uint16_t startMillivolts, int8_t celsius) {
  charger.start(chemistry);
  uint16_t mv = startMillivolts;
  uint16_t ma = chemistry.limits().chargeMilliamps;
  Charger::Phase phase = Charger::constantCurrent;
  for (uint16_t step = 0; step < 500 && phase != Charger::complete && phase != Charger::fault; ++step) {
    phase = charger.update(mv, ma, celsius);
    if (phase == Charger::constantVoltage)
      ma = (uint16_t)(ma - ma / 8);
    else if (mv < chemistry.packMillivolts() + 40)
      mv = (uint16_t)(mv + 5);
    else
      mv = (uint16_t)(mv - 3);
  }
  return phase;
}

int main() {
  LithiumIon lithium(twoCellLithium);
  NickelMetal nickel(fourCellNickel);
  Charger charger;
  int result = 0;
  if (simulate(charger, lithium, 7000, 25) != Charger::complete)
    result |= 1;
  if (simulate(charger, nickel, 5200, 25) != Charger::complete)
    result |= 2;
  if (simulate(charger, lithium, 7000, 60) != Charger::fault || Charger::faults != 1)
    result |= 4;
  const Chemistry &chosen = lithium;
  if (chosen.name()[0] != 'L' || clampTo((int16_t)-5, (int16_t)0, (int16_t)10) != 0)
    result |= 8;
  return result;
}
