/* Status flags of a power supply as a value class: a byte wrapped with constructors, operator
   functions for setting, masking, comparing and negating flags (members and non-members),
   a test through a const member function, and flags kept in a global object updated by an
   interrupt-style routine. */
#include <stdint.h>

class Flags {
public:
  enum Bit { OVER_VOLTAGE = 0x01, UNDER_VOLTAGE = 0x02, OVER_CURRENT = 0x04, OVER_TEMP = 0x08 };

  Flags() : bits_(0) {}
  Flags(Bit bit) : bits_((uint8_t)bit) {}

  Flags &operator|=(const Flags &other) {
    bits_ |= other.bits_;
    return *this;
  }
  Flags &operator&=(const Flags &other) {
    bits_ &= other.bits_;
    return *this;
  }
  Flags operator~() const {
    Flags result;
    result.bits_ = (uint8_t)~bits_;
    return result;
  }
  bool operator==(const Flags &other) const { return bits_ == other.bits_; }
  bool operator!() const { return bits_ == 0; }
  bool has(Bit bit) const { return (bits_ & bit) != 0; }
  uint8_t raw() const { return bits_; }

private:
  uint8_t bits_;
};

inline Flags operator|(Flags a, const Flags &b) { return a |= b; }
inline Flags operator&(Flags a, const Flags &b) { return a &= b; }
inline bool operator!=(const Flags &a, const Flags &b) { return !(a == b); }

static Flags faults;
volatile uint16_t adcVolts;
volatile uint16_t adcAmps;

void sampleFaults() {
  Flags now;
  if (adcVolts > 1300)
    now |= Flags::OVER_VOLTAGE;
  if (adcVolts < 900)
    now |= Flags::UNDER_VOLTAGE;
  if (adcAmps > 800)
    now |= Flags::OVER_CURRENT;
  faults |= now;
}

void clearFault(Flags::Bit bit) { faults &= ~Flags(bit); }

int main() {
  sampleFaults();
  const Flags fatal = Flags(Flags::OVER_VOLTAGE) | Flags::OVER_CURRENT;
  if (!(faults & fatal))
    return 0;
  clearFault(Flags::OVER_CURRENT);
  return faults != Flags() ? 1 : 2;
}
