/* Bit manipulation as device code does it: set, clear, toggle and test macros, field
   extraction with masks and shifts, rotations, population count and parity, bit reversal,
   byte swaps, a bit-field view in a union, and CRC-8 and CRC-16 computed bitwise and by
   table. */
#include <stdint.h>
#include <stddef.h>

#define BIT(n) (1u << (n))
#define SET_BITS(reg, mask) ((reg) |= (mask))
/* The cast narrows the mask to 8 bits, so reg has to be 8 bits wide: a wider one would lose its
   upper bits. */
#define CLEAR_BITS(reg, mask) ((reg) &= (uint8_t)~(mask))
#define TOGGLE_BITS(reg, mask) ((reg) ^= (mask))
#define TEST_BIT(reg, n) (((reg) >> (n)) & 1u)
#define FIELD_GET(v, mask, shift) (((v) & (mask)) >> (shift))
/* Bits of x that fall outside mask are dropped, so neighbouring fields keep their values. */
#define FIELD_SET(v, mask, shift, x) (((v) & ~(mask)) | (((x) << (shift)) & (mask)))

/* Masking both counts keeps a rotation by 0 in range: both shifts are then 0 and v comes back
   unchanged. */
static uint8_t rotl8(uint8_t v, unsigned n) { n &= 7u; return (uint8_t)((v << n) | (v >> ((8u - n) & 7u))); }
static uint16_t rotr16(uint16_t v, unsigned n) { n &= 15u; return (uint16_t)((v >> n) | (v << ((16u - n) & 15u))); }

/* Each pass clears the lowest set bit, so the loop runs once per one bit. */
static unsigned popcount16(uint16_t v)
{
  unsigned count = 0;
  for (; v; v &= (uint16_t)(v - 1u))
    ++count;
  return count;
}

/* Folds the byte onto bit 0 by XOR; an odd number of ones gives 1, as for 0x07. */
static uint8_t parity8(uint8_t v)
{
  v ^= v >> 4;
  v ^= v >> 2;
  v ^= v >> 1;
  return v & 1u;
}

/* Swaps nibbles, then pairs, then single bits: 0x01 becomes 0x10, 0x40 and 0x80. */
static uint8_t reverse8(uint8_t v)
{
  v = (uint8_t)(((v & 0xF0u) >> 4) | ((v & 0x0Fu) << 4));
  v = (uint8_t)(((v & 0xCCu) >> 2) | ((v & 0x33u) << 2));
  v = (uint8_t)(((v & 0xAAu) >> 1) | ((v & 0x55u) << 1));
  return v;
}

static uint16_t swap16(uint16_t v) { return (uint16_t)((v << 8) | (v >> 8)); }
/* The UL masks keep the left shifts in a type of at least 32 bits, even where int has 16. */
static uint32_t swap32(uint32_t v)
{
  return ((v & 0xFFUL) << 24) | ((v & 0xFF00UL) << 8) | ((v >> 8) & 0xFF00UL) | (v >> 24);
}

typedef union {
  uint8_t value;
  struct {
    uint8_t enable : 1;
    uint8_t mode : 2;
    uint8_t prescaler : 3;
    uint8_t : 1;
    uint8_t interrupt : 1;
  } bits;
} control_reg;

/* Works from the top bit down; a length of 0 returns the starting 0xFF. */
static uint8_t crc8(const uint8_t *data, size_t length)
{
  uint8_t crc = 0xFF;
  while (length--) {
    crc ^= *data++;
    for (int i = 0; i < 8; ++i)
      crc = (uint8_t)(crc & 0x80u ? (crc << 1) ^ 0x31u : crc << 1);
  }
  return crc;
}

static uint16_t crc16_table[256];

/* Entry n is the remainder after shifting n through eight steps from the top byte. */
static void crc16_make_table(void)
{
  for (unsigned n = 0; n < 256; ++n) {
    uint16_t c = (uint16_t)(n << 8);
    for (int k = 0; k < 8; ++k)
      c = (uint16_t)(c & 0x8000u ? (c << 1) ^ 0x1021u : c << 1);
    crc16_table[n] = c;
  }
}

/* Needs crc16_make_table to have run. One lookup by the top byte replaces eight single-bit steps. */
static uint16_t crc16(const uint8_t *data, size_t length)
{
  uint16_t crc = 0xFFFF;
  for (size_t i = 0; i < length; ++i)
    crc = (uint16_t)((crc << 8) ^ crc16_table[((crc >> 8) ^ data[i]) & 0xFFu]);
  return crc;
}

int main(void)
{
  uint8_t port = 0;
  /* port goes from 0x09 to 0x08 and then 0x88. */
  SET_BITS(port, BIT(0) | BIT(3));
  CLEAR_BITS(port, BIT(0));
  TOGGLE_BITS(port, BIT(7));
  /* mode is 0x18 >> 3, or 3; word becomes 0xF3FF. */
  unsigned mode = FIELD_GET(0x5Au, 0x18u, 3);
  unsigned word = FIELD_SET(0xFFFFu, 0x0F00u, 8, 3u);

  control_reg ctrl = { 0 };
  ctrl.bits.enable = 1;
  ctrl.bits.prescaler = 5;
  ctrl.bits.mode = TEST_BIT(port, 3) ? 2 : 1;

  static const uint8_t message[] = "123456789";
  crc16_make_table();
  /* The - 1 leaves the string's null out of the checksum. */
  uint16_t c16 = crc16(message, sizeof message - 1);
  uint8_t c8 = crc8(message, sizeof message - 1);

  uint32_t mix = swap32(0x12345678UL) ^ swap16(0xABCDu) ^ rotr16(0x8001u, 1);
  return (int)((port + mode + word + ctrl.value + popcount16(c16) + parity8(c8) + reverse8(0x01) +
                rotl8(0x81, 1) + (mix & 0xFFu)) & 0x7Fu);
}
