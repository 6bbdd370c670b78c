/* Counters compared with a bound of the other signedness, each from a start near where the
   compare's own type wraps. Each function counts the trips its loop makes; main returns the
   number of the first row that differs from the trips worked out by hand, 0 when all agree. */
unsigned char hits[8];

/* Unsigned int counter, int bound: the compare is unsigned, so from 65533 only 65534 and
   65535 lie below. */
unsigned ui_lt(int n) {
  unsigned t = 0;
  for (unsigned int i = -3; i < n; i++) { hits[i & 7]++; t++; }
  return t;
}

unsigned ui_gt_swapped(int n) {
  unsigned t = 0;
  for (unsigned int i = -3; n > i; i++) { hits[i & 7]++; t++; }
  return t;
}

unsigned ui_le(int n) {
  unsigned t = 0;
  for (unsigned int i = -3; i <= n; i++) { hits[i & 7]++; t++; }
  return t;
}

unsigned ui_ne(int n) {
  unsigned t = 0;
  for (unsigned int i = -3; i != n; i++) { hits[i & 7]++; t++; }
  return t;
}

/* Down counting: 2 > (unsigned)-1 is false. */
unsigned ui_down_gt(int n) {
  unsigned t = 0;
  for (unsigned int i = 2; i > n; i--) { hits[i & 7]++; t++; }
  return t;
}

unsigned ui_down_ge(int n) {
  unsigned t = 0;
  for (unsigned int i = 1; i >= n; i--) { hits[i & 7]++; t++; }
  return t;
}

/* Int counter, an unsigned bound cast to int: the compare is signed. */
unsigned si_lt_cast(unsigned u) {
  unsigned t = 0;
  for (int i = -3; i < (int)u; i++) { hits[i & 7]++; t++; }
  return t;
}

/* Int counter against an unsigned bound: the counter is read as unsigned. */
unsigned si_lt_unsigned(unsigned u) {
  unsigned t = 0;
  for (int i = -3; i < u; i++) { hits[i & 7]++; t++; }
  return t;
}

/* Byte counters: the compare is in int (unsigned char) or unsigned int (signed char). */
unsigned uc_lt(int n) {
  unsigned t = 0;
  for (unsigned char i = 253; i < n; i++) { hits[i & 7]++; t++; }
  return t;
}

unsigned sc_lt_unsigned(unsigned u) {
  unsigned t = 0;
  for (signed char i = -3; i < u; i++) { hits[i & 7]++; t++; }
  return t;
}

/* Both promoted to int, but a compare of bytes may be made in signed char: the bound's cast
   from unsigned char must stay. */
unsigned sc_gt_cast(unsigned char n) {
  unsigned t = 0;
  for (signed char i = -2; i > (signed char)n; i--) { hits[i & 7]++; t++; }
  return t;
}

unsigned ul_lt(long n) {
  unsigned t = 0;
  for (unsigned long i = -3; i < n; i++) { hits[i & 7]++; t++; }
  return t;
}

unsigned sl_lt_cast(unsigned long u) {
  unsigned t = 0;
  for (long i = -3; i < (long)u; i++) { hits[i & 7]++; t++; }
  return t;
}

/* A start known only at run time. */
unsigned ui_from(int s, int n) {
  unsigned t = 0;
  for (unsigned int i = s; i < n; i++) { hits[i & 7]++; t++; }
  return t;
}

static int row;
static int bad;

static void expect(unsigned got, unsigned want) {
  ++row;
  if (got != want && !bad) bad = row;
}

int main(void) {
  expect(ui_lt(8), 0);
  expect(ui_lt(0), 0);
  expect(ui_lt(32767), 0);
  expect(ui_lt(-3), 0);
  expect(ui_lt(-2), 1);
  expect(ui_lt(-1), 2);
  expect(ui_gt_swapped(8), 0);
  expect(ui_gt_swapped(-1), 2);
  expect(ui_le(8), 0);
  expect(ui_le(-4), 0);
  expect(ui_le(-3), 1);
  expect(ui_le(-2), 2);
  expect(ui_ne(-3), 0);
  expect(ui_ne(-1), 2);
  expect(ui_ne(0), 3);
  expect(ui_down_gt(-1), 0);
  expect(ui_down_gt(-32768), 0);
  expect(ui_down_gt(0), 2);
  expect(ui_down_gt(2), 0);
  expect(ui_down_ge(-1), 0);
  expect(ui_down_ge(1), 1);
  expect(ui_down_ge(2), 0);
  expect(si_lt_cast(65535u), 2);
  expect(si_lt_cast(32768u), 0);
  expect(si_lt_cast(8u), 11);
  expect(si_lt_unsigned(8u), 0);
  expect(si_lt_unsigned(65534u), 1);
  expect(si_lt_unsigned(65535u), 2);
  expect(uc_lt(-1), 0);
  expect(uc_lt(253), 0);
  expect(uc_lt(255), 2);
  expect(sc_lt_unsigned(8u), 0);
  expect(sc_lt_unsigned(65535u), 2);
  expect(sc_gt_cast(0), 0);
  expect(sc_gt_cast(1), 0);
  expect(sc_gt_cast(255), 0);
  expect(sc_gt_cast(253), 1);
  expect(sc_gt_cast(252), 2);
  expect(ul_lt(8), 0);
  expect(ul_lt(-2), 1);
  expect(ul_lt(-1), 2);
  expect(sl_lt_cast(0xFFFFFFFFul), 2);
  expect(sl_lt_cast(0x80000000ul), 0);
  expect(sl_lt_cast(8ul), 11);
  expect(ui_from(-3, 8), 0);
  expect(ui_from(-3, -1), 2);
  expect(ui_from(2, 5), 3);
  expect(ui_from(5, 2), 0);
  return bad;
}
