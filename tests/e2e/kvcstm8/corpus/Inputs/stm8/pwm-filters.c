/* Signal processing on an 8-bit device: a Q15 biquad low-pass in direct form I with 32-bit
   accumulators and saturation, a power-of-two moving average, a median of three, a
   dead band, PWM duty from a far-memory lookup table with interpolation, calibration in
   EEPROM and the timer compare registers written high byte first. */
#include <stdint.h>
#include <stdbool.h>

/* Turns ADC readings into a PWM duty in an endless loop. Each sample is calibrated, passed through
   a median of three, a low-pass filter and a moving average, then compared with a set point, and
   the excess becomes a percentage looked up in a curve. The filter, average and median history
   keep state between samples, so each must be fed exactly once per reading. */
typedef int16_t q15_t;
/* Half a unit is added away from zero because the cast truncates: 0.0675 gives 2211.84 and is
   stored as 2212. */
#define Q15(x) ((q15_t)((x) * 32768.0 + ((x) >= 0 ? 0.5 : -0.5)))
#define Q15_MAX 32767
/* Written as a subtraction because 32768 does not fit a 16-bit int and would make the constant a
   long. */
#define Q15_MIN (-32767 - 1)

__no_init volatile uint8_t TIM1_CCR1H @ 0x5265;
__no_init volatile uint8_t TIM1_CCR1L @ 0x5266;
__no_init volatile uint8_t ADC_DRH @ 0x5404;
__no_init volatile uint8_t ADC_DRL @ 0x5405;

struct biquad {
  q15_t b0, b1, b2, a1, a2;  /* a1 and a2 stored negated and halved */
  q15_t x1, x2, y1, y2;
};

static q15_t saturate(int32_t value)
{
  if (value > Q15_MAX)
    return Q15_MAX;
  if (value < Q15_MIN)
    return Q15_MIN;
  return (q15_t)value;
}

static q15_t biquad_step(struct biquad *f, q15_t x)
{
  int32_t acc = (int32_t)f->b0 * x;
  acc += (int32_t)f->b1 * f->x1;
  acc += (int32_t)f->b2 * f->x2;
  /* Doubling undoes the halved storage, which lets a coefficient such as 1.1414 fit in Q15 as
     0.5707. */
  acc += 2L * ((int32_t)f->a1 * f->y1);
  acc += 2L * ((int32_t)f->a2 * f->y2);
  /* Adding half of the final unit before the shift rounds instead of truncating. */
  q15_t y = saturate((acc + (1L << 14)) >> 15);
  /* The older value must be moved before the newer one is overwritten. */
  f->x2 = f->x1;
  f->x1 = x;
  f->y2 = f->y1;
  f->y1 = y;
  return y;
}

#define AVERAGE_SHIFT 3
struct average {
  uint16_t samples[1u << AVERAGE_SHIFT];
  uint32_t sum;
  uint8_t next;
};

static uint16_t average_add(struct average *a, uint16_t sample)
{
  /* The sum always equals the total of the stored samples, so the struct must start zeroed. The
     outgoing sample is subtracted before its slot is reused. */
  a->sum -= a->samples[a->next];
  a->samples[a->next] = sample;
  a->sum += sample;
  a->next = (uint8_t)((a->next + 1u) & ((1u << AVERAGE_SHIFT) - 1u));
  return (uint16_t)(a->sum >> AVERAGE_SHIFT);
}

static int16_t median3(int16_t a, int16_t b, int16_t c)
{
  if (a > b) {
    int16_t t = a;
    a = b;
    b = t;
  }
  /* With a <= b, capping b at c leaves the median as the larger of the two: 5, 1, 3 becomes a = 1,
     b = 3 and returns 3. */
  if (b > c)
    b = c;
  return a > b ? a : b;
}

static int16_t dead_band(int16_t value, int16_t width)
{
  /* The width is subtracted so the output rises from 0 without a jump: 10 with width 8 gives 2. */
  if (value > width)
    return (int16_t)(value - width);
  if (value < -width)
    return (int16_t)(value + width);
  return 0;
}

/* Duty in 1/1024 for 0..100 % in steps of 12.5 %, gamma-corrected. */
static __far const uint16_t duty_curve[9] = { 0, 4, 18, 45, 88, 152, 240, 353, 1023 };

static uint16_t duty_for(uint8_t percent)
{
  /* This also keeps index + 1 inside the table, since 99 gives index 7. */
  if (percent >= 100)
    return duty_curve[8];
  uint16_t scaled = (uint16_t)percent * 8u;
  uint8_t index = (uint8_t)(scaled / 100u);
  uint8_t fraction = (uint8_t)(scaled % 100u);
  /* The product needs 32 bits: 99 percent gives 670 * 92 = 61640. For 30 percent, index 2 and
     fraction 40 give 18 + 27 * 40 / 100 = 28. */
  int32_t low = duty_curve[index], high = duty_curve[index + 1];
  return (uint16_t)(low + (high - low) * fraction / 100);
}

struct calibration { int16_t offset; uint16_t gain_q12; uint8_t valid; };
static __eeprom __no_init struct calibration calibration;

static uint16_t read_adc(void)
{
  /* Separate statements fix the order of the two register reads. */
  uint8_t high = ADC_DRH;
  uint8_t low = ADC_DRL;
  return (uint16_t)((uint16_t)high << 2 | (low & 3u));
}

static int16_t calibrated(uint16_t raw)
{
  struct calibration c = calibration;
  if (!c.valid)
    return (int16_t)raw;
  /* A gain of 4096 means 1.0: raw 500, offset 12 and gain 6144 give 768. */
  int32_t value = ((int32_t)raw + c.offset) * c.gain_q12;
  return (int16_t)(value >> 12);
}

static void set_duty(uint16_t duty)
{
  /* The high byte goes first because the timer holds back the update until the low byte is
     written. */
  TIM1_CCR1H = (uint8_t)(duty >> 8);
  TIM1_CCR1L = (uint8_t)duty;
}

void store_calibration(int16_t offset, uint16_t gain)
{
  calibration.offset = offset;
  calibration.gain_q12 = gain;
  /* Set last, so a first store does not mark unfinished values as valid. */
  calibration.valid = 1;
}

int main(void)
{
  static struct biquad lowpass = { Q15(0.0675), Q15(0.135), Q15(0.0675), Q15(0.5707), Q15(-0.1838) };
  static struct average average;
  int16_t history[3] = { 0, 0, 0 };
  uint8_t slot = 0;
  for (;;) {
    int16_t sample = calibrated(read_adc());
    history[slot] = sample;
    slot = (uint8_t)(slot == 2 ? 0 : slot + 1);
    int16_t filtered = biquad_step(&lowpass, (q15_t)(median3(history[0], history[1], history[2]) << 4));
    /* Negative output is cut to 0, as the cast would turn it into a large unsigned value. */
    uint16_t smooth = average_add(&average, (uint16_t)(filtered < 0 ? 0 : filtered));
    /* A smooth value of 17600 becomes 550, is 50 over the set point and leaves 42 after the dead
       band. */
    int16_t error = dead_band((int16_t)(smooth >> 5) - 500, 8);
    uint8_t percent = (uint8_t)(error < 0 ? 0 : error > 100 ? 100 : error);
    set_duty(duty_for(percent));
  }
}
