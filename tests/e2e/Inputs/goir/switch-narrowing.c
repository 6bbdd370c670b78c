/* Switches whose selectors a target may narrow to a byte, with selector values on both sides
   of each narrowed range: the bits above the low byte send a value to the default or not. */
volatile int port = 100;
volatile int reads = 0;

#pragma inline=never
/* The labels fit an unsigned byte, but the low byte alone cannot decide: 261 is 0x105, shares its
   low byte with 5, and must return 15. */
int small_cases(int x) {
  switch (x) {
    case 0: return 11;
    case 5: return 12;
    case 99: return 13;
    case 200: return 14;
    default: return 15;
  }
}

#pragma inline=never
/* The low 16 bits are not enough either: 65541 is 0x10005 and must return 24, not the 22 of case
   5. */
int wide_cases(long x) {
  switch (x) {
    case 0: return 21;
    case 5: return 22;
    case 200: return 23;
    default: return 24;
  }
}

#pragma inline=never
/* -3 and 253 share the low byte 0xfd; only -3 returns 31, while 253 falls to the default. */
int signed_cases(int x) {
  switch (x) {
    case -3: return 31;
    case 1: return 32;
    case 100: return 33;
    default: return 34;
  }
}

#pragma inline=never
/* In a 32-bit long the first label has the bit pattern of -3, so 253 and 0xfffffd01 match labels
   in their low bytes only and return 44. */
int wide_signed_cases(unsigned long x) {
  switch (x) {
    case 0xfffffffdUL: return 41;
    case 1: return 42;
    case 100: return 43;
    default: return 44;
  }
}

#pragma inline=never
/* No single byte range, signed or unsigned, holds both -3 and 200: 253 and -56 have their low
   bytes and must return 53. */
int mixed_cases(int x) {
  switch (x) {
    case -3: return 51;
    case 200: return 52;
    default: return 53;
  }
}

#pragma inline=never
/* 300 is 0x12c, so 44 (0x2c) must not match it, nor 257 match 1. */
int large_case(int x) {
  switch (x) {
    case 1: return 61;
    case 300: return 62;
    default: return 63;
  }
}

#pragma inline=never
int byte_cases(unsigned char x) {
  switch (x) {
    case 1: return 71;
    case 2: return 72;
    case 3: return 73;
    default: return 74;
  }
}

#pragma inline=never
/* The selector is volatile: one read serves all the label tests. */
int volatile_cases(void) {
  switch (port) {
    case 99: return 81;
    case 100: return 82;
    case 101: return 83;
    default: return 84;
  }
}

#pragma inline=never
int stepping_cases(const int *p) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    /* The pointer moves once per trip whichever case is taken; steps gives 20 + 4000 + 300 = 4320,
       since 258 only shares its low byte with 2. */
    switch (*p++) {
      case 1: sum += 1; break;
      case 2: sum += 20; break;
      case 3: sum += 300; break;
      default: sum += 4000; break;
    }
  }
  return sum;
}

static const int steps[] = {2, 258, 3};
static const int small_values[] = {0, 5, 99, 200, 256, 261, -1, -256, 0x7f05};
static const long wide_values[] = {0, 5, 200, 65541L, 261, -1L, 0x10000c8L, -65536L};
static const int signed_values[] = {-3, 1, 100, 253, -253, 0x1fd, 0xff01, -2, 101};
static const unsigned long wide_signed_values[] = {0xfffffffdUL, 1, 100, 253, 0xfffffffeUL, 0xfffffd01UL, 0x00fffffdUL};
static const int mixed_values[] = {-3, 200, 253, -56, 0};
static const int large_values[] = {1, 300, 44, 257};

int main(void) {
  int sum = 0;
  for (unsigned i = 0; i < sizeof small_values / sizeof small_values[0]; ++i) sum = sum * 3 + small_cases(small_values[i]);
  for (unsigned i = 0; i < sizeof wide_values / sizeof wide_values[0]; ++i) sum = sum * 3 + wide_cases(wide_values[i]);
  for (unsigned i = 0; i < sizeof signed_values / sizeof signed_values[0]; ++i) sum = sum * 3 + signed_cases(signed_values[i]);
  for (unsigned i = 0; i < sizeof wide_signed_values / sizeof wide_signed_values[0]; ++i)
    sum = sum * 3 + wide_signed_cases(wide_signed_values[i]);
  for (unsigned i = 0; i < sizeof mixed_values / sizeof mixed_values[0]; ++i) sum = sum * 3 + mixed_cases(mixed_values[i]);
  for (unsigned i = 0; i < sizeof large_values / sizeof large_values[0]; ++i) sum = sum * 3 + large_case(large_values[i]);
  sum = sum * 3 + byte_cases(2) + byte_cases(9);
  sum = sum * 3 + volatile_cases();
  /* The mask keeps the returned value within 0 to 127. */
  return (sum + stepping_cases(steps)) & 0x7f;
}
