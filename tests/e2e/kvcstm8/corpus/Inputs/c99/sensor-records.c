/* Sensor records and configuration the way firmware lays them out: nested structs with
   designated initializers, unions for raw and decoded views, anonymous members, offsetof,
   arrays of structs passed by pointer, structs returned and assigned by value, a 2-D
   calibration matrix passed to a function, and an error path written with goto. */
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>

typedef enum { UNIT_MILLIVOLT, UNIT_CELSIUS_X10, UNIT_PERCENT } unit_t;

typedef struct {
  uint8_t channel;
  unit_t unit;
  struct { int16_t offset; uint16_t gain_q8; } cal;
  union {
    uint16_t raw;
    struct { uint8_t lo, hi; } bytes;
  };
} sensor_config;

typedef struct {
  uint32_t timestamp;
  int16_t value;
  bool valid;
} reading;

static const sensor_config configs[] = {
  [0] = { .channel = 2, .unit = UNIT_MILLIVOLT, .cal = { .gain_q8 = 256 } },
  [2] = { .channel = 5, .unit = UNIT_PERCENT, .cal.offset = -12, .cal.gain_q8 = 300, .raw = 0x1234 },
  [1] = { 4, UNIT_CELSIUS_X10, { -400, 128 }, { 0 } },
};

#define CONFIG_COUNT (sizeof configs / sizeof configs[0])
typedef char offset_check[offsetof(sensor_config, cal) >= 2 ? 1 : -1];

static const int8_t matrix[3][4] = { { 1, 0, 0, 0 }, { 0, 2, 0, 1 }, { -1, 0, 3, 0 } };

static int16_t apply_matrix(const int8_t m[][4], unsigned rows, const int16_t in[4], unsigned row)
{
  int32_t acc = 0;
  if (row >= rows)
    return 0;
  for (unsigned k = 0; k < 4; ++k)
    acc += (int32_t)m[row][k] * in[k];
  return (int16_t)acc;
}

static reading convert(const sensor_config *c, uint16_t raw, uint32_t when)
{
  reading r = { .timestamp = when };
  int32_t scaled = ((int32_t)raw * c->cal.gain_q8) >> 8;
  scaled += c->cal.offset;
  if (scaled < INT16_MIN || scaled > INT16_MAX)
    return r;
  r.value = (int16_t)scaled;
  r.valid = true;
  return r;
}

static int sample_all(reading *out, size_t capacity, uint32_t when)
{
  int status = 0;
  size_t n = 0;
  for (size_t i = 0; i < CONFIG_COUNT; ++i) {
    if (n == capacity) {
      status = -1;
      goto done;
    }
    uint16_t raw = (uint16_t)(configs[i].raw + 100u * i);
    out[n] = convert(&configs[i], raw, when);
    if (!out[n].valid) {
      status = -2;
      goto done;
    }
    ++n;
  }
  status = (int)n;
done:
  return status;
}

int main(void)
{
  reading results[4];
  int count = sample_all(results, sizeof results / sizeof *results, 1000u);
  reading best = results[0];
  for (int i = 1; i < count; ++i)
    if (results[i].value > best.value)
      best = results[i];
  int16_t input[4] = { 10, 20, 30, 40 };
  sensor_config copy = configs[2];
  copy.bytes.hi = 0;
  return count + best.value + apply_matrix(matrix, 3, input, 2) + copy.raw;
}
