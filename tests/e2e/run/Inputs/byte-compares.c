/* Bytes compared where they lie: through pointers, at short (__tiny) and long static
   addresses, in the frame near and beyond the byte offset; against zero and against a byte in
   A, signed and unsigned, equal and ordered. The operands come through volatile variables so
   that nothing is known before the run. main counts the checks that hold (12). */
static const char text_a[] = "compare", text_b[] = "compass";
static const char *volatile a_at = text_a, *volatile b_at = text_b;
__tiny unsigned char tiny_byte;
unsigned char near_byte;
signed char near_signed;
volatile unsigned char seed = 0x90;

static int compare_text(const char *a, const char *b) {
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return (unsigned char)*a - (unsigned char)*b;
}

static unsigned count_below(const unsigned char *p, unsigned char limit, unsigned n) {
  unsigned count = 0;
  for (; n; --n, ++p)
    if (*p < limit) ++count;
  return count;
}

static unsigned count_signed_above(const signed char *p, signed char limit, unsigned n) {
  unsigned count = 0;
  for (; n; --n, ++p)
    if (limit < *p) ++count;
  return count;
}

static unsigned zeros(const unsigned char *p, unsigned n) {
  unsigned count = 0;
  for (; n; --n)
    if (!*p++) ++count;
  return count;
}

static int frame_bytes(unsigned char x) {
  volatile unsigned char small[4];
  volatile unsigned char large[300];
  int held = 0;
  small[2] = x;
  large[290] = (unsigned char)(x + 1);
  held += small[2] == x;
  held += large[290] != 0;
  held += (unsigned char)(x + 2) > large[290];
  return held;
}

int main(void) {
  static unsigned char mixed[8] = {0, 5, 0x7F, 0x80, 0, 0xFF, 3, 0};
  int held = 0;
  const unsigned char x = seed;
  const char *a = a_at, *b = b_at;
  tiny_byte = x;
  near_byte = (unsigned char)(x - 1);
  near_signed = (signed char)x;
  held += compare_text(a, b) == 'r' - 's';
  held += compare_text(a, a) == 0;
  held += count_below(mixed, 0x80, 8) == 6;
  held += count_signed_above((const signed char *)mixed, -1, 8) == 6;
  held += zeros(mixed, 8) == 3;
  held += tiny_byte != 0 && x == tiny_byte;
  held += near_byte < x;
  held += near_signed < 0;
  held += x > near_byte && !(x < tiny_byte);
  held += frame_bytes(x);
  return held;
}
