/* Scaling of analog readings in the style of C kept in Embedded C++: POD channel records with an
   enumeration nested in the record, a const calibration table, overloaded scaling helpers for
   single readings and for a run of them, inline conversions, a default argument for the
   reference voltage, bool results, and readings handed out through pointers. */
#include <stdint.h>

struct Channel {
  enum Kind { VOLTAGE, CURRENT, TEMPERATURE };
  Kind kind;
  uint8_t input;
  int16_t offset;
  uint16_t gain; /* Q8.8 */
};

static const Channel channels[] = {
    {Channel::VOLTAGE, 3, 0, 0x0140},
    {Channel::CURRENT, 4, -12, 0x0280},
    {Channel::TEMPERATURE, 7, -273, 0x0100},
};

enum { CHANNEL_COUNT = sizeof channels / sizeof channels[0] };

volatile uint16_t ADC_DR;
static uint16_t latest[CHANNEL_COUNT];

inline int32_t toMillivolts(uint16_t raw, uint16_t referenceMv = 3300) { return (int32_t)raw * referenceMv / 1023; }

static int16_t scale(const Channel *channel, uint16_t raw) {
  int32_t value = ((int32_t)toMillivolts(raw) * channel->gain) >> 8;
  return (int16_t)(value + channel->offset);
}

static int16_t scale(const Channel *channel, const uint16_t *raw, uint8_t count) {
  int32_t sum = 0;
  for (uint8_t i = 0; i < count; ++i)
    sum += scale(channel, raw[i]);
  return count != 0 ? (int16_t)(sum / count) : 0;
}

static bool inRange(int16_t value, const Channel *channel) {
  switch (channel->kind) {
  case Channel::VOLTAGE:
    return value > 0 && value < 5000;
  case Channel::CURRENT:
    return value < 2000;
  default:
    return value > -40 && value < 125;
  }
}

static bool sampleAll(int16_t *out) {
  bool ok = true;
  for (uint8_t i = 0; i < CHANNEL_COUNT; ++i) {
    latest[i] = ADC_DR;
    out[i] = scale(&channels[i], &latest[i], 1);
    ok = ok && inRange(out[i], &channels[i]);
  }
  return ok;
}

int main() {
  int16_t values[CHANNEL_COUNT];
  return sampleAll(values) && scale(&channels[0], (uint16_t)512) > 0 ? 0 : 1;
}
