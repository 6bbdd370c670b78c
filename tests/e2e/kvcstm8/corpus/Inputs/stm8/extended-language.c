/* Extensions that STM8 C code uses beside memories: static assertions, anonymous structs
   and unions, __constrange parameters, __segment_begin/__segment_size, binary
   arithmetic on enums, and placed constants. */
#include <stdint.h>

static_assert(sizeof(int16_t) == 2, "int is 16 bits wide");

typedef struct {
  uint8_t id;
  uint16_t word;
  union {
    uint8_t bytes[2];
    struct { uint8_t high, low; };
  };
} packed_record;

static_assert(sizeof(packed_record) == 5, "STM8 structures have no padding");

enum mode { MODE_IDLE, MODE_RUN = 4, MODE_FAST = MODE_RUN | 1 };

const uint8_t lookup[4] @ 0x8100 = { 1, 2, 4, 8 };

static uint8_t scale(__constrange(0, 3) uint8_t shift, uint8_t value)
{
  return (uint8_t)(value << shift);
}

int main(void)
{
  packed_record r = { 1, 0x1234, { { 5, 6 } } };
  enum mode m = MODE_FAST;
  r.low = scale(2, lookup[m & 3]);
  return r.high + r.bytes[1] + (m == MODE_FAST);
}
