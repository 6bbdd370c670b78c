/* Constant tables the way STM8 programs keep them: const arrays of bytes, words and structs,
   a table of strings with const pointers, a font bitmap indexed by character, a jump table of
   const function pointers, tables placed in far memory and read through far pointers, and
   lookup by binary search. */
#include <stdint.h>

static const uint8_t gamma8[16] = { 0, 1, 2, 4, 7, 11, 16, 22, 30, 40, 52, 66, 83, 103, 126, 255 };
static const uint16_t baud_divider[] = { 1667, 833, 417, 139, 69 };
static const char *const baud_names[] = { "9600", "19200", "38400", "115200", "230400" };

/* 3x5 digits, one row per byte. */
static const uint8_t font3x5[10][5] = {
  { 7, 5, 5, 5, 7 }, { 2, 6, 2, 2, 7 }, { 7, 1, 7, 4, 7 }, { 7, 1, 7, 1, 7 }, { 5, 5, 7, 1, 1 },
  { 7, 4, 7, 1, 7 }, { 7, 4, 7, 5, 7 }, { 7, 1, 2, 2, 2 }, { 7, 5, 7, 5, 7 }, { 7, 5, 7, 1, 7 },
};

struct note { uint16_t frequency; uint8_t length; };
static const struct note melody[] = { { 440, 4 }, { 494, 4 }, { 523, 8 }, { 0, 2 }, { 587, 8 } };

static __far const uint16_t sine_table[8] = { 0, 12539, 23170, 30273, 32767, 30273, 23170, 12539 };

static uint16_t far_read(const uint16_t __far *table, uint8_t index) { return table[index]; }

typedef uint8_t (*filter_fn)(uint8_t);
static uint8_t pass(uint8_t v) { return v; }
static uint8_t invert(uint8_t v) { return (uint8_t)~v; }
static uint8_t halve(uint8_t v) { return (uint8_t)(v >> 1); }
static const filter_fn filters[] = { pass, invert, halve };

struct range_entry { uint16_t upto; uint8_t code; };
static const struct range_entry ranges[] = {
  { 100, 1 }, { 250, 2 }, { 1000, 3 }, { 4000, 4 }, { 0xFFFF, 5 },
};

static uint8_t classify(uint16_t value)
{
  uint8_t low = 0, high = sizeof ranges / sizeof ranges[0] - 1;
  while (low < high) {
    uint8_t mid = (uint8_t)((low + high) / 2);
    if (value <= ranges[mid].upto)
      high = mid;
    else
      low = (uint8_t)(mid + 1);
  }
  return ranges[low].code;
}

static uint8_t text_length(const char *s)
{
  uint8_t n = 0;
  while (s[n])
    ++n;
  return n;
}

int main(void)
{
  uint16_t sum = 0;
  for (uint8_t i = 0; i < sizeof gamma8; ++i)
    sum += gamma8[i];
  uint8_t pixels = 0;
  for (uint8_t row = 0; row < 5; ++row)
    pixels += font3x5[8][row];
  uint16_t total_length = 0;
  for (const struct note *n = melody; n < melody + sizeof melody / sizeof *melody; ++n)
    total_length += n->length;
  uint8_t name_length = text_length(baud_names[3]);
  uint8_t filtered = filters[2](filters[1](0x0F));
  return (int)((sum + pixels + total_length + name_length + filtered + baud_divider[1] +
                far_read(sine_table, 3) + classify(300)) & 0x7F);
}
