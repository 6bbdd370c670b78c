/* A sensor table in the style of C written as C++: POD records with enum fields, a const table
   initialized by braces, overloaded inline helpers chosen by argument type, a default argument
   for the averaging window, reference parameters for results, and a switch over an enum. */
#include <stdint.h>

enum Unit { Celsius, Percent, Millivolt };

struct SensorInfo {
  uint8_t channel;
  Unit unit;
  int16_t offset;
  uint16_t gain;
};

const SensorInfo sensors[] = {
    {0, Celsius, -40, 125},
    {1, Percent, 0, 100},
    {2, Millivolt, 0, 3300},
};

const uint8_t sensorCount = 3;

inline int16_t clampValue(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

inline uint16_t clampValue(uint16_t value, uint16_t high) { return value > high ? high : value; }

static uint16_t samples[3][4];

uint16_t average(uint8_t channel, uint8_t window = 4) {
  uint32_t sum = 0;
  for (uint8_t i = 0; i < window; ++i)
    sum += samples[channel][i];
  return (uint16_t)(sum / window);
}

bool scaled(uint8_t index, int16_t &value) {
  if (index >= sensorCount)
    return false;
  uint16_t raw = clampValue(average(sensors[index].channel), (uint16_t)1023);
  int32_t wide = (int32_t)raw * sensors[index].gain / 1023 + sensors[index].offset;
  value = clampValue((int16_t)wide, (int16_t)-100, (int16_t)5000);
  return true;
}

const char *unitName(Unit unit) {
  switch (unit) {
  case Celsius:
    return "C";
  case Percent:
    return "%";
  case Millivolt:
    return "mV";
  }
  return "?";
}

int main() {
  int16_t value = 0;
  uint8_t good = 0;
  for (uint8_t i = 0; i < sensorCount; ++i)
    if (scaled(i, value) && unitName(sensors[i].unit)[0] != '?')
      ++good;
  return good == sensorCount ? 0 : 1;
}
