/* Channels of an analogue converter selected by an enumeration with its own operators in a
   namespace (combining, stepping, comparing), beside the built-in arithmetic the enumeration
   keeps for indexing and shifting; a sample class converting to its raw value and to a pointer
   to its calibration record, used by the built-in operators through those conversions; and an
   operator of the namespace found for an argument of a derived class. */
#include <stdint.h>

namespace adc {

enum Channel { Ain0 = 0, Ain1, Ain2, Ain3, ChannelCount };

inline Channel &operator++(Channel &channel) {
  channel = (Channel)((channel + 1) % ChannelCount);
  return channel;
}

enum Mask { None = 0, Bit0 = 1, Bit1 = 2, Bit2 = 4, Bit3 = 8 };

inline Mask operator|(Mask a, Mask b) { return (Mask)((int)a | (int)b); }
inline Mask mask_of(Channel channel) { return (Mask)(1 << channel); }

struct Calibration {
  int16_t offset;
  uint8_t gain;
};

class Sample {
public:
  Sample(uint16_t raw, const Calibration *calibration) : raw_(raw), calibration_(calibration) {}
  operator uint16_t() const { return raw_; }
  operator const Calibration *() const { return calibration_; }

private:
  uint16_t raw_;
  const Calibration *calibration_;
};

struct Reading {
  Channel channel;
  uint16_t value;
};

inline bool operator<(const Reading &a, const Reading &b) { return a.value < b.value; }

} // namespace adc

struct FilteredReading : adc::Reading {
  uint8_t weight;
};

static const adc::Calibration calibrations[adc::ChannelCount] = {{0, 1}, {-2, 1}, {3, 2}, {0, 4}};
static uint16_t raw_values[adc::ChannelCount] = {100, 200, 300, 400};

static int16_t corrected(const adc::Sample &sample) {
  const adc::Calibration *calibration = sample;
  return (int16_t)((sample + calibration->offset) * calibration->gain);
}

int main() {
  adc::Mask selected = adc::None;
  adc::Channel channel = adc::Ain0;
  for (int i = 0; i < 4; ++i, ++channel) {
    if (channel == adc::Ain3)
      break;
    selected = selected | adc::mask_of(channel);
  }
  if (selected != (adc::Bit0 | adc::Bit1 | adc::Bit2) || channel != adc::Ain3)
    return 1;
  if (raw_values[channel - 1] != 300 || (channel << 1) != 6)
    return 2;
  adc::Sample sample(raw_values[adc::Ain2], &calibrations[adc::Ain2]);
  if (corrected(sample) != 606 || sample == 0 || sample > 300u)
    return 3;
  FilteredReading low, high;
  low.channel = adc::Ain0;
  low.value = 10;
  high.channel = adc::Ain1;
  high.value = 20;
  if (!(low < high) || high < low)
    return 4;
  return 0;
}
