/* Analog channels calibrated from constants kept in EEPROM: a const table of gain and offset
   records in EEPROM read through a pointer and a reference to EEPROM, a writable EEPROM block
   of trims updated only when a value changes, fast counters in the tiny memory, and a channel
   class whose member functions take the EEPROM record they apply. */
#include <stdint.h>

struct Calibration {
  int16_t offset;
  uint16_t gain; /* Q4.12 */
  uint8_t shift;
};

struct Trims {
  int8_t channel[4];
  uint8_t version;
};

__eeprom __no_init Calibration factory[4];

__eeprom __no_init Trims trims;

__tiny uint8_t conversions;
__tiny uint8_t trimWrites;

class Channel {
public:
  Channel() : index_(0), last_(0) {}
  explicit Channel(uint8_t index) : index_(index), last_(0) {}

  int16_t convert(uint16_t raw, const Calibration __eeprom &calibration) {
    int32_t value = (int32_t)(raw >> calibration.shift) + calibration.offset + trims.channel[index_];
    value = (value * calibration.gain) >> 12;
    ++conversions;
    last_ = (int16_t)value;
    return last_;
  }
  int16_t convert(uint16_t raw) { return convert(raw, factory[index_]); }
  int16_t last() const { return last_; }
  uint8_t index() const { return index_; }

private:
  uint8_t index_;
  int16_t last_;
};

static bool setTrim(uint8_t channel, int8_t value) {
  if (channel >= sizeof trims.channel)
    return false;
  if (trims.channel[channel] != value) {
    trims.channel[channel] = value;
    ++trimWrites;
  }
  return true;
}

static uint16_t totalGain(const Calibration __eeprom *table, uint8_t count) {
  uint16_t total = 0;
  for (const Calibration __eeprom *p = table; p != table + count; ++p)
    total = (uint16_t)(total + (p->gain >> 8));
  return total;
}

int main() {
  Channel channels[4];
  for (uint8_t i = 0; i < 4; ++i)
    channels[i] = Channel(i);

  conversions = 0;
  trimWrites = 0;
  if (channels[0].convert(1012) != 1000 || channels[1].convert(1920) != 1031)
    return 1;
  if (channels[2].convert(4096) != 3840 || channels[3].convert(4000) != 1400)
    return 2;

  setTrim(0, 8);
  setTrim(0, 8);
  if (!setTrim(3, -4) || setTrim(4, 1) || trimWrites != 2)
    return 3;
  if (channels[0].convert(1004) != 1000)
    return 4;

  const Calibration __eeprom &spare = factory[3];
  if (channels[1].convert(4000, spare) != 1400 || channels[1].last() != 1400)
    return 5;
  return totalGain(factory, 4) == 16 + 16 + 15 + 32 && conversions == 6 ? 0 : 6;
}
