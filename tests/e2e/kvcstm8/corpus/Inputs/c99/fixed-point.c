/* Fixed-point arithmetic without floating point: Q8.8 and Q1.15 types, saturating addition
   and multiplication through 32-bit intermediates, rounding shifts, an integer square root,
   a sine table with linear interpolation and a PI controller with anti-windup. */
#include <stdint.h>

typedef int16_t q8_8;
typedef int16_t q15;

/* Scales by 256 and truncates toward zero: Q8_8(1.5) is 384 and Q8_8(-2.25) is -576. */
#define Q8_8(x) ((q8_8)((x) * 256))
#define Q15_ONE 32767
#define Q15_MIN (-32767 - 1)

static inline int16_t saturate16(int32_t v)
{
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return (int16_t)v;
}

static q8_8 q8_add(q8_8 a, q8_8 b) { return saturate16((int32_t)a + b); }

static q8_8 q8_mul(q8_8 a, q8_8 b)
{
  int32_t product = (int32_t)a * b;
  /* Adds half of the last place before the shift drops 8 bits. For 1.5 * -2.25 the product is
     -221184, and the result -864 is -3.375. */
  product += 1L << 7; /* round to nearest */
  return saturate16(product >> 8);
}

static q8_8 q8_div(q8_8 a, q8_8 b)
{
  /* A zero divisor saturates by the sign of the dividend; 0 / 0 gives the maximum. */
  if (b == 0)
    return a < 0 ? INT16_MIN : INT16_MAX;
  return saturate16(((int32_t)a << 8) / b);
}

static q15 q15_mul(q15 a, q15 b)
{
  /* -1 * -1 is the one product that leaves the range: it would round to 32768, which int16_t
     cannot hold. */
  if (a == Q15_MIN && b == Q15_MIN)
    return Q15_ONE;
  return (q15)(((int32_t)a * b + 0x4000) >> 15);
}

static uint16_t isqrt32(uint32_t n)
{
  uint32_t root = 0;
  /* The highest power of four in 32 bits; bit stays a power of four because it moves two places at
     a time. */
  uint32_t bit = 1UL << 30;
  while (bit > n)
    bit >>= 2;
  while (bit != 0) {
    /* Settles one result bit per pass, with n holding the remainder. An input of 1000000 ends with
       root at 1000. */
    if (n >= root + bit) {
      n -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
    bit >>= 2;
  }
  return (uint16_t)root;
}

/* sin(x) for x in [0, pi/2] in 16 steps, Q1.15. */
static const q15 sine_quarter[17] = {
  0, 3212, 6393, 9512, 12539, 15446, 18204, 20787, 23170,
  25329, 27245, 28898, 30273, 31356, 32137, 32609, 32767,
};

/* angle: 0..1023 for a full turn. */
static q15 sine(uint16_t angle)
{
  uint16_t quadrant = (angle >> 8) & 3u;
  uint16_t within = angle & 0xFFu;
  /* Odd quadrants run the table backwards. within can reach 256 here, which is why the table has a
     17th entry. */
  if (quadrant & 1u)
    within = 256u - within;
  uint16_t index = within >> 4;
  uint16_t fraction = within & 15u;
  q15 low = sine_quarter[index];
  /* Index 16 has no successor, and its fraction is 0, so low serves for both ends. */
  q15 high = index < 16 ? sine_quarter[index + 1] : low;
  q15 value = (q15)(low + (((int32_t)(high - low) * fraction) >> 4));
  return quadrant & 2u ? (q15)-value : value;
}

typedef struct {
  q8_8 kp, ki;
  int32_t integral;
  int32_t integral_limit;
} pi_controller;

static q8_8 pi_step(pi_controller *c, q8_8 setpoint, q8_8 measured)
{
  q8_8 error = q8_add(setpoint, (q8_8)-measured);
  c->integral += error;
  /* Bounds the sum in both directions so that a long-lasting error cannot wind it up. With ki at
     32 and a limit of 4000, the integral term stays within 500. */
  if (c->integral > c->integral_limit) c->integral = c->integral_limit;
  else if (c->integral < -c->integral_limit) c->integral = -c->integral_limit;
  int32_t out = (int32_t)q8_mul(c->kp, error) + (((int32_t)c->ki * c->integral) >> 8);
  return saturate16(out);
}

int main(void)
{
  q8_8 a = Q8_8(1.5), b = Q8_8(-2.25);
  q8_8 p = q8_mul(a, b);
  q8_8 q = q8_div(a, b);
  q15 half = q15_mul(Q15_ONE / 2, Q15_ONE);
  uint16_t r = isqrt32(1000000UL);
  q15 s = sine(128) + sine(640);
  pi_controller pi = { Q8_8(0.5), Q8_8(0.125), 0, 4000 };
  q8_8 out = 0;
  for (int i = 0; i < 10; ++i)
    out = pi_step(&pi, Q8_8(10), out);
  return (p + q + half + (int)r + s + out) & 0x7F;
}
