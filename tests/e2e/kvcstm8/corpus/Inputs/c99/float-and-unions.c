/* Floating point on a small target and type punning: float arithmetic and comparisons,
   conversions between float and integers in both directions, a union viewing a float as its
   bits, a moving average filter, a linear calibration with float constants in a table, and
   fixed-point conversion with rounding. */
#include <stdint.h>

typedef union {
  float value;
  uint32_t bits;
  uint8_t bytes[4];
} float_bits;

typedef struct { float gain; float offset; } calibration;

static const calibration channels[3] = { { 1.0f, 0.0f }, { 0.5f, -1.25f }, { 2.5e-3f, 1e2f } };

static float absolute(float x) { return x < 0.0f ? -x : x; }

static float clamp(float x, float low, float high)
{
  if (x < low) return low;
  if (x > high) return high;
  return x;
}

static int16_t to_q8_8(float x)
{
  float scaled = x * 256.0f;
  return (int16_t)(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}

static float from_q8_8(int16_t q) { return (float)q / 256.0f; }

static float average(const float *samples, uint8_t count)
{
  float sum = 0.0f;
  for (uint8_t i = 0; i < count; ++i)
    sum += samples[i];
  return count ? sum / count : 0.0f;
}

static uint8_t exponent_of(float x)
{
  float_bits fb;
  fb.value = x;
  return (uint8_t)((fb.bits >> 23) & 0xFFu);
}

static double scale_double(double d, int n)
{
  while (n-- > 0)
    d *= 2.0;
  return d;
}

int main(void)
{
  float samples[4] = { 1.5f, -2.25f, 3.0f, 0.125f };
  float mean = average(samples, 4);
  float calibrated = channels[1].gain * 1000 + channels[1].offset;
  int16_t q = to_q8_8(clamp(mean, -1.0f, 1.0f));
  long as_long = (long)(calibrated * 3.0f);
  unsigned back = (unsigned)from_q8_8(q);
  float from_int = (float)as_long / 7;
  int compare = absolute(-mean) == mean ? 1 : (mean != mean ? 2 : 3);
  return (int)((exponent_of(from_int) + back + compare + (long)scale_double(0.75, 3)) & 0x7F);
}
